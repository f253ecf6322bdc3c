// The visit of the results mode: loading the run's result files into readers and layers
// (the Status window's continuation), the run settings the results need, the RT3D species,
// and on the way back to the main menu the settings files of the layers and the teardown.
#include "results/out_mod.h"

#include "boundaries/obs_list.h"
#include "contour/cn_serv.h"
#include "contour/co_layr.h"
#include "contour/el_lcalc.h"
#include "contour/eqp_layr.h"
#include "contour/mdslice.h"
#include "contour/watertbl.h"
#include "core/cube_def.h"
#include "core/engdat.h"
#include "core/gvassert.h"
#include "kit/ui_hlp.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/tracelog.h"
#include "graphics/draw_man.h"
#include "platform/files.h"
#include "results/dc_layr.h"
#include "results/out_files.h"
#include "results/out_serv.h"
#include "results/wt_layr.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/runend.h"
#include "translate/runset.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/statuswin.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

const char *const SOURCE = "out_load";
const int CONTOUR_TYPE = 95;

// The line comes from the caller's __LINE__; taken in here it would name this helper each time.
void Trace(const std::string &message, int line)
{
	Trace_Log(message.c_str(), SOURCE, line, 1);
}

// Does nothing while no contour services are installed. The load turns it on once and turns it off
// on its way out, either at its end or in Load_Failed.
void Busy(UI_WINDOW_OBJECT *owner, int on)
{
	if (CONTOUR_SERVICES *services = Contour_Services())
		services->Busy(owner, on);
}

// A modal warning: the load waits until the user closed it.
void Modal_Warning(const std::string &text)
{
	UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
	if (!manager)
		return;
	WARNING_WINDOW *window = new WARNING_WINDOW(5, 5, text.c_str());
	manager->Add(window);
	// The window pointer serves just to ask whether the box is still shown. Without a window
	// manager the function has returned above, and the load goes on unwarned.
	manager->Modal_Wait(window, [manager, window] { return !manager->Is_Shown(window); });
}

std::string Mismatch(const char *kind, const char *outcome)
{
	return Gv_Format("Number of Rows/Columns/Layers in .%s file does not match model dimensions!\n\r %s", kind,
		outcome);
}

// A template because the flow and the transport readers are separate types with the same three
// counts. Without a domain nothing fits, so the reader is refused.
template <class READER> int Fits(READER *reader, MODEL_DOMAIN *domain)
{
	return domain && reader->Layers() == domain->Layers() && reader->Rows() == domain->Rows() &&
		   reader->Columns() == domain->Columns();
}

} // namespace

void POST_PROC_MODULE::Close_Status()
{
	// A second call finds the pointer null and does nothing, so both the load and the teardown may
	// call this.
	if (!status_window)
		return;
	if (windowManager && windowManager->Is_Shown(status_window))
		status_window->Post_Close(); // the window manager deletes it as it closes
	else
		delete status_window;
	// Cleared in both cases: the progress callbacks of the readers test this pointer before they
	// add a line.
	status_window = nullptr;
}

// Returns the reader when its file is valid and has the model's dimensions, else null. A refused
// reader stays in `reader`, so a caller that later tests that pointer must reset it. With
// report_missing 0 a missing file passes silently, while wrong dimensions are reported either way.
template <class READER>
READER *POST_PROC_MODULE::Open_Reader(std::unique_ptr<READER> &reader, const char *extension, const char *kind,
	int report_missing)
{
	std::string name = Make_File_Name(extension);
	Trace(Gv_Format("Create new reader(%s)", name.c_str()), __LINE__);
	// The engines name their files in capitals: the name is looked up without regard to case.
	std::string found = Gv_Find_File(name);
	// When the search finds nothing the plain name is used, and Valid() below tells the failure.
	// The callback looks at status_window at the time of each call, so it falls silent once
	// Close_Status has run.
	reader.reset(new READER(found.empty() ? name.c_str() : found.c_str(), 65536, [this](const char *text) {
		if (status_window)
			status_window->Add_Line(text);
	}));
	if (!reader->Valid())
	{
		if (report_missing)
			Modal_Warning(name + " file not found! Run ModFlow first!");
		return nullptr;
	}
	if (!Fits(reader.get(), domain))
	{
		Report_File_Error(Mismatch(kind, report_missing ? "Run MODFLOW first." : "MT3D output disabled.").c_str());
		return nullptr;
	}
	return reader.get();
}

// Called before Add_Layer, while the layer is certain to exist. The extension must be the one
// under which DeInit_Output_Data saves the same layer, or its settings are lost between visits.
void POST_PROC_MODULE::Restore(CONTOUR_LAYER *layer, const char *extension, int colour)
{
	// What the settings file held that was refused is told in a box that outlasts the
	// Status window, which closes when the load is done.
	for (const std::string &text : layer->Restore(Make_File_Name(extension), colour))
		if (windowManager)
			windowManager->Add(Fitting_Warning_Window(5, 5, text.c_str()));
}

// Takes the layer over: when it cannot be added it is deleted here and null comes back. Callers
// must therefore go on with the returned pointer, not with the one they passed. A null layer
// passes through as null.
template <class LAYER> LAYER *POST_PROC_MODULE::Add_Layer(LAYER *layer)
{
	if (!layer)
		return nullptr;
	Trace(Gv_Format("drawing_manager->Add(%s)", layer->Layer_Name()), __LINE__);
	// A name already present is refused: the layer would never be drawn nor taken down.
	int added = 0;
	try
	{
		added = drawing_manager && drawing_manager->Add(layer, 1);
	}
	catch (...)
	{
		// The layer is in no list yet, so it would leak. The exception goes on to
		// Init_Output_Data, which ends the load if memory ran out.
		delete layer;
		throw;
	}
	if (!added)
	{
		delete layer;
		return nullptr;
	}
	return layer;
}

// Ends a load that cannot go on. Whatever was loaded so far stays in the members until the
// teardown, and the Busy call here pairs with the one at the start of Init_Output_Data.
void POST_PROC_MODULE::Load_Failed()
{
	Close_Status();
	Post(MAIN_MENU_BUTTON);
	Busy(owner, 0);
}

// Fills `calculator` through the reference and leaves it null on failure, so that the views can
// test it. The callers pass either flow or concentration data and null for the other. A bad file
// costs just this calculator; the load goes on without it.
void POST_PROC_MODULE::Make_Calculator(OBSERVATION_CALCULATOR *&calculator, void *overlay, MF_DATA *flow,
	MT_DATA *concentration, const char *extension, const char *warning)
{
	// A calculator already present is kept, and without the observations service there is none to
	// make.
	if (calculator || !Result_Services().observations)
		return;
	calculator = Result_Services().observations(owner, domain, overlay, _projector.get(), flow, concentration,
		extension);
	if (!calculator)
		return;
	try
	{
		calculator->Read_Data();
		calculator->Retrieve_Data();
		calculator->Interpolate_Observations();
	}
	catch (const std::bad_alloc &)
	{
		// Not the file's fault: the load as a whole ends, saying so.
		delete calculator;
		calculator = nullptr;
		// std::bad_alloc derives from std::exception, so this handler has to stand before the next
		// one, which would otherwise blame the file for it.
		throw;
	}
	catch (const std::exception &error)
	{
		// The calculator is still alive here, because Failure() is asked for its reason below,
		// before the delete.
		Modal_Warning(warning);
		Trace(error.what(), __LINE__);
		// What was wrong with a file that is there is said with the points' notes.
		std::string why = calculator->Failure();
		// rfind with position 0 can match at the very start alone, so this tests for the prefix
		// "file ". Such a reason is not added to the notes, as the warning above has already
		// spoken of the file.
		if (!why.empty() && why.rfind("file ", 0) != 0)
			calibration_notes.push_back(why);
		delete calculator;
		calculator = nullptr;
	}
	catch (...)
	{
		// Whatever is thrown without being a std::exception carries no text to trace, so the
		// warning is all that is said.
		Modal_Warning(warning);
		delete calculator;
		calculator = nullptr;
	}
	// The head and drawdown files have the same points: their notes are said once.
	if (calculator)
		for (const std::string &note : calculator->Notes())
			if (std::find(calibration_notes.begin(), calibration_notes.end(), note) == calibration_notes.end())
				calibration_notes.push_back(note);
}

// Joins the notes into one box: "a" and "b" become "Calibration results: a. b.". The box is not
// waited for, so the load goes on behind it.
void POST_PROC_MODULE::Show_Calibration_Notes()
{
	if (calibration_notes.empty() || !windowManager)
		return;
	std::string text = "Calibration results:";
	for (const std::string &note : calibration_notes)
		text += " " + note + ".";
	// Emptied once told, or the next visit would repeat them.
	calibration_notes.clear();
	windowManager->Add(new WRAPPED_WARNING_WINDOW(70, text.c_str()));
}

// Called with 1 when the load is complete and with 0 at the end of the teardown. The grid is
// hidden for results and shown again afterwards; the zone budget layer is hidden for results but
// not turned back on here.
void POST_PROC_MODULE::Set_Up_Layers(int results)
{
	if (!drawing_manager)
		return;
	Trace("Set up layers", __LINE__);
	// First and Next move a position kept in the list itself, so code inside the loop must not
	// search or change this list.
	LAYER_LIST *layers = drawing_manager->Layers();
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
	{
		std::string name = layer->Layer_Name();
		if (name == "Grid Overlay")
			layer->Set_Visible(results ? 0 : 1);
		// The zones shade whole cells over the contours and their labels: the input mode that
		// painted them leaves them on, the "Zbud" view shows them while it is current.
		else if (name == "Zone Budget Overlay" && results)
			layer->Set_Visible(0);
		else if ((name == "Conductivity Overlay" || name == "Storage Overlay") && Result_Services().zone_results_drawing)
			Result_Services().zone_results_drawing(layer, results);
	}
	Trace("Set up layers complete", __LINE__);
}

// Loads the run in order of dependence: heads, run settings, water table, the layers built on
// them, then drawdowns, concentrations, species and calibration. Heads and drawdowns are required,
// and failing to open either ends the load. Missing concentration or RT3D files merely switch off
// their output.
void POST_PROC_MODULE::Init_Output_Data()
{
	// Memory that runs out ends the load alone, as a file that cannot be read does: the
	// view goes back to the main menu, which takes down what was loaded.
	try
	{
		GV_MEMORY_JOB job;
		Busy(owner, 1);
		Trace("Init_Output_Data", __LINE__);
		// Every display asks these from its first reading on: a visit starts at the first times,
		// the heads at the first the run was asked to save.
		conc_time_index = head_time_index = ddn_time_index = rt3d_time_index = 1;
		output_times.Clear();
		if (!Open_Reader(head_data, ".hds", "HDS", 1))
			return Load_Failed();
		std::vector<double> head_times;
		for (int i = 1; i <= head_data->Times(); ++i)
			head_times.push_back(head_data->Time(i));
		// The list holds the heads alone until the drawdown file has been read below.
		output_times.Set_File(RUN_OUTPUT_TIMES::HEADS, head_times);
		// Must come before Opening_Head_Time, which searches the asked steps read here, and before
		// the layer types are used further down.
		Get_GVR_Data();
		head_time_index = Opening_Head_Time();
		shown_time = head_data->Times() ? head_data->Time(head_time_index) : 0.0;

		// The source asks for the time index through the callback, so a step to another time needs
		// no new source or water table. The water table gets a bare pointer to it, which is why
		// the teardown releases the water table first.
		head_source.reset(new MF_SLICE_SOURCE(head_data.get(), [this] { return head_time_index; }));
		Trace("new WATER_TABLE", __LINE__);
		_w_table.reset(new WATER_TABLE(domain, head_source.get()));
		_w_table->Read_Data();
		water_table_layer = Add_Layer(new WATER_TABLE_LAYER(_w_table.get(), "Water Table Overlay", 98, 1, 1, 0));

		// Turns the entries into a vector indexed by layer - 1, with 3 for layers skipped between
		// them. Entries for layer 1 of type 0 and layer 3 of type 1 give {0, 3, 1}. Layers beyond
		// the last entry are not in the vector.
		std::vector<int> types;
		for (LAYER_TYPE_ENTRY *entry = layer_types.First(); entry; entry = layer_types.Next())
			if (entry->layer >= 1 && entry->layer <= MAX_LAYERS)
			{
				if (static_cast<int>(types.size()) < entry->layer)
					types.resize(static_cast<size_t>(entry->layer), 3);
				types[static_cast<size_t>(entry->layer - 1)] = entry->type;
			}
		_w_table->Set_Layer_Types(types);

		dry_cells_layer = Add_Layer(new DRY_CELLS_LAYER(_w_table.get(), "Dry Cell Overlay", 100, 1, 1, 0));

		auto *heads = new EQP_CONTOUR_LAYER(owner, domain, _w_table.get(), head_data.get(), "Equipotential Overlay",
			CONTOUR_TYPE, 1, 1, 0);
		// Layers of heads share head_time_index through such callbacks, so changing that one
		// member moves them together.
		heads->Set_Time_Owner([this] { return head_time_index; });
		Restore(heads, ".gve", 1);
		_eqp_contour = Add_Layer(heads);

		// The contours derived from the heads, each with the member that receives it, its settings
		// extension and its colour. A service that is not installed, or a maker that returns null,
		// leaves its member as it was.
		const struct
		{
			HEAD_CONTOUR_MAKER maker;
			RESULT_CONTOUR_LAYER<MF_DATA> **member;
			const char *name, *extension;
			int colour;
		} derived[] = {{Result_Services().net_recharge, &_nr_contour, "Net Recharge Overlay", ".gvh", 10},
			{Result_Services().head_difference, &_hg_contour, "Head Difference Overlay", ".gvi", 13},
			{Result_Services().head_flux, &_hf_contour, "Head Flux Overlay", ".gvu", 2},
			{Result_Services().water_table_contour, &_wtbl_contour, "Water Table Contour Overlay", ".gvq", 9}};
		for (const auto &entry : derived)
			if (entry.maker)
				if (RESULT_CONTOUR_LAYER<MF_DATA> *layer =
						entry.maker(owner, domain, head_data.get(), entry.name, CONTOUR_TYPE, 1, 1, 0))
				{
					layer->Set_Time_Owner([this] { return head_time_index; });
					Restore(layer, entry.extension, entry.colour);
					// Set after Restore, so the layer starts hidden whatever its settings file
					// said.
					layer->Set_Visible(0);
					*entry.member = Add_Layer(layer);
				}

		// On failure the head layers are already in the drawing manager; the teardown takes them
		// out again.
		if (!Open_Reader(drawdown_data, ".ddn", "DDN", 1))
			return Load_Failed();
		std::vector<double> drawdown_times;
		for (int j = 1; j <= drawdown_data->Times(); ++j)
			drawdown_times.push_back(drawdown_data->Time(j));
		// This makes the merged list anew, yet head_time_index stays right, because it counts the
		// head file's own times and not the entries of the list.
		output_times.Set_File(RUN_OUTPUT_TIMES::DRAWDOWNS, drawdown_times);
		// The drawdowns wait at the time the heads show, or at the last they hold before it.
		int same = output_times.Same_Time(RUN_OUTPUT_TIMES::HEADS, head_time_index, RUN_OUTPUT_TIMES::DRAWDOWNS);
		// With heads at 10, 20, 30 and drawdowns at 10, 30, opening at head 2 gives same = 0 and
		// drawdown index 1, the time 10. A file without times answers 0, which max raises to 1.
		ddn_time_index = std::max(1, output_times.Index_At(RUN_OUTPUT_TIMES::DRAWDOWNS, shown_time));

		auto *drawdowns =
			new DDN_CONTOUR_LAYER(owner, domain, drawdown_data.get(), "Drawdown Overlay", CONTOUR_TYPE, 1, 1, 0);
		drawdowns->Set_Time_Owner([this] { return ddn_time_index; });
		// Tells whether the drawdown file holds the very time the heads show, not just an earlier
		// one.
		drawdowns->data_present = same != 0;
		Restore(drawdowns, ".gvd", 4);
		_ddn_contour = Add_Layer(drawdowns);

		// After a run that failed before its transport engine did its work (in it, or in an
		// engine before it) the concentration files left are an earlier run's: no view shows
		// them as this run's.
		transport_failure = Failed_Transport_Run();
		if (!transport_failure.empty())
		{
			// An empty conc_data also keeps the concentration calibration below from being set up.
			conc_data.reset();
			Trace("MT3D output refused: " + transport_failure, __LINE__);
		}
		else if (!Open_Reader(conc_data, ".ucn", "UCN", 0))
		{
			if (MAIN_WINDOW *main = dynamic_cast<MAIN_WINDOW *>(owner))
				main->Disable_MT3D_Output();
			// Open_Reader leaves a refused reader in place. Without this reset the test of
			// conc_data further down would take it for usable data.
			conc_data.reset();
		}
		else
		{
			auto *layer = new CNC_CONTOUR_LAYER(owner, domain, _w_table.get(), conc_data.get(), "Concentration Overlay",
				CONTOUR_TYPE, 1, 1, 0);
			layer->Set_Time_Owner([this] { return conc_time_index; });
			Restore(layer, ".gvc", 4);
			layer->Set_Visible(0);
			// From here on the member is used, since a refused layer has been deleted.
			if ((_cnc_contour = Add_Layer(layer)))
			{
				_cnc_contour->Read_Data();
				_cnc_contour->Create_Objects();
				// The Status window closes at the end of the load while the layer lives on, so its
				// calculator must not keep the pointer.
				_cnc_contour->Calculator()->Set_Status_Window(nullptr);
				// Comes last, so that reading and building do not count as a change by the user.
				_cnc_contour->Set_Modified(0);
			}
		}

		// The order of the test matters: after a failed transport run the species files are not
		// even opened.
		if (!transport_failure.empty() || Create_RT3D_Layers() == 0)
		{
			if (MAIN_WINDOW *main = dynamic_cast<MAIN_WINDOW *>(owner))
				main->Disable_RT3D_Output();
			Trace("RT3D output disabled", __LINE__);
		}
		else
			Trace("Create_RT3D_Layers done", __LINE__);

		// Borrowed from the owner: the teardown forgets this pointer and deletes nothing.
		labels_layer = Ask(owner, RET_LABELS_LAYER);

		RESULT_SERVICES &services = Result_Services();
		if (services.velocity)
			if ((_velocity = services.velocity(owner, domain, _w_table.get(), head_source.get(), 1, 1, 0)))
			{
				// Hidden before it is added, so it does not appear until its view asks for it. The
				// member is then set again from Add_Layer, which leaves it null if the layer was
				// refused.
				_velocity->Set_Visible(0);
				_velocity = Add_Layer(_velocity);
			}
		if (services.pathline)
			if ((_pl_layer = services.pathline(owner, domain, 1, 1, 0)))
			{
				_pl_layer->Set_Visible(0);
				_pl_layer = Add_Layer(_pl_layer);
			}
		if (services.calibration)
			if ((_clr_layer = services.calibration(owner, domain, "CalibResid Overlay", RET_HEAD_CALIBRATION, 1, 1, 0)))
			{
				_clr_layer->Set_Visible(0);
				_clr_layer = Add_Layer(_clr_layer);
			}
		calib_overlay = Ask(owner, OBSERVATION_LIST::FLOW_REQUEST);

		GV_ASSERT(drawing_manager != NULL);
		// The three elevation layers belong to the drawing manager and must already be there when
		// results are loaded. They are looked up here and merely forgotten on the way back.
		_top = drawing_manager->Get_Layer(EL_TOP_NAME);
		_bottom = drawing_manager->Get_Layer(EL_BOTTOM_NAME);
		_thickness = drawing_manager->Get_Layer(EL_THICKNESS_NAME);
		GV_ASSERT(_top != NULL);
		GV_ASSERT(_bottom != NULL);
		GV_ASSERT(_thickness != NULL);

		// The two flow calculators share one overlay and differ in their reader and file. They
		// come after both readers have passed their checks, as they are handed the bare pointers.
		Make_Calculator(_cl_calculator, calib_overlay, head_data.get(), nullptr, ".KPL",
			" .KPL invalid or not found! Run ModFlow first!");
		Make_Calculator(_dn_calculator, calib_overlay, drawdown_data.get(), nullptr, ".DVT",
			" .DVT invalid or not found! Run ModFlow first!");
		if (conc_data)
		{
			if (services.calibration)
				if ((_cclr_layer = services.calibration(owner, domain, "Conc.Resid Overlay", RET_CONC_CALIBRATION, 1, 1, 0)))
				{
					_cclr_layer->Set_Visible(0);
					_cclr_layer = Add_Layer(_cclr_layer);
				}
			// Concentration observations have an overlay of their own, apart from calib_overlay.
			void *overlay = Ask(owner, OBSERVATION_LIST::CONCENTRATION_REQUEST);
			Make_Calculator(_co_calculator, overlay, nullptr, conc_data.get(), ".OBS",
				".OBS file invalid or not found! Run MT3D first!");
		}

		Close_Status();
		Set_Up_Layers(1);
		Show_Calibration_Notes();
		// Posted when the layers, calculators and visibility are in place, so that whoever handles
		// it finds the load finished.
		Post(INIT_COMPLETE);
		Trace("Init_Output_Data complete", __LINE__);
		Busy(owner, 0);
	}
	catch (const std::bad_alloc &)
	{
		Trace("Init_Output_Data: not enough memory", __LINE__);
		// Waited for before Load_Failed closes the Status window and turns the view back to the
		// main menu.
		Modal_Warning("The results were not loaded: there is not enough memory.");
		Load_Failed();
	}
}

// Finds the first saved head time whose stress period and time step the output control asked for.
// If the file holds steps 1, 2, 3 of period 1 and just step 3 was asked for, the answer is 3. With
// no match, or no asked steps at all, it is 1.
int POST_PROC_MODULE::Opening_Head_Time() const
{
	for (int t = 1; head_data && t <= head_data->Times(); ++t)
		if (asked_head_steps.count({head_data->Stress_Period(t), head_data->Time_Step(t)}))
			return t;
	return 1;
}

// An empty text means there is no failure to report, and the caller then goes on to open the
// concentration files. A project without a path gives the same answer.
std::string POST_PROC_MODULE::Failed_Transport_Run() const
{
	const std::string project = Project_Path();
	if (project.empty())
		return "";
	return Results_Not_Of_Last_Run(Engine_Run_Ini(project), ENGINE_TABLE::TRANSPORT, program_folder);
}

void POST_PROC_MODULE::Get_GVR_Data()
{
	Trace("Get_GVR_Data", __LINE__);
	// The lists are emptied before the file is looked for, so a project without a .GVR file does
	// not go on with the records of an earlier visit.
	layer_anisotropy.clear();
	// Holds when the file is missing or cannot be opened.
	run_type = 12098;
	layer_types.Clear();
	asked_head_steps.clear();
	std::string path = Make_File_Name(".GVR");
	std::string found = Gv_Find_File(path);
	FILE *file = found.empty() ? nullptr : std::fopen(found.c_str(), "r");
	if (file)
	{
		// Local to this block, so what is kept has to be copied out; the layer types are copied
		// entry by entry for that reason.
		RUN_SETTINGS settings;
		std::vector<std::string> warnings;
		settings.Read(file, nullptr, &warnings, found);
		std::fclose(file);
		for (const std::string &warning : warnings)
			if (UI_WINDOW_OBJECT::errorSystem)
				UI_WINDOW_OBJECT::errorSystem->Report_Error(windowManager, 1, warning.c_str(), "Warning");
		run_type = settings.run_type;
		rewetting = settings.rewetting;
		// Just the steps with saved heads are kept, as pairs of period and step, for
		// Opening_Head_Time.
		for (OC_RECORD *record = settings.output_control.First(); record; record = settings.output_control.Next())
			if (record->save_heads)
				asked_head_steps.insert({record->stress_period, record->time_step});
		// A count beyond the grid's limit is a damaged file: its records are not taken.
		if (settings.layer_types.Count() <= MAX_LAYERS)
			for (LAYER_TYPE_ENTRY *entry = settings.layer_types.First(); entry; entry = settings.layer_types.Next())
				layer_types.Add(new LAYER_TYPE_ENTRY(*entry));
		// A list that is too long leaves layer_anisotropy empty. A short one is filled up below:
		// {2.0} in a grid of three layers becomes {2.0, 1.0, 1.0}, while an empty one stays empty.
		if (settings.trpy.size() <= static_cast<size_t>(MAX_LAYERS))
			layer_anisotropy = settings.trpy;
		// One factor a layer, as those who read them count on: a layer the file lacks has 1.0.
		if (!layer_anisotropy.empty() && domain && static_cast<int>(layer_anisotropy.size()) < domain->Layers())
			layer_anisotropy.resize(static_cast<size_t>(domain->Layers()), 1.0);
	}
	Trace("Get_GVR_Data complete", __LINE__);
}

// Tries the species files by number and returns how many got a layer; on 0 the caller disables
// RT3D output. The data list, the layer list and rt3d_species run in parallel. If species 2 of 3
// has the wrong dimensions, rt3d_species is {1, 3} and the result is 2.
int POST_PROC_MODULE::Create_RT3D_Layers()
{
	std::string folder = Species_Folder(Project_Path());
	if (folder.empty())
		return 0;
	int accepted = 0;
	for (int n = 1; n <= LAST_SPECIES; ++n)
	{
		std::string name = folder + Species_File_Name(n);
		Trace(Gv_Format("Create new MT_DATA(%s)", name.c_str()), __LINE__);
		std::string found = Gv_Find_File(name);
		// Held by a unique_ptr until it is accepted, so leaving the loop or skipping the species
		// frees the reader.
		auto reader = std::make_unique<MT_DATA>(found.empty() ? name.c_str() : found.c_str(), 65536,
			[this](const char *text) {
				if (status_window)
					status_window->Add_Line(text);
			});
		// The first number without a valid file ends the search, so species behind a gap are not
		// looked for.
		if (!reader->Valid())
			break;
		if (!Fits(reader.get(), domain))
		{
			// Reported for species 1 alone; later files that do not fit are skipped without a
			// message.
			if (!accepted && n == 1)
			{
				Report_File_Error(Mismatch("UCN", "RT3D output disabled.").c_str());
				if (MAIN_WINDOW *main = dynamic_cast<MAIN_WINDOW *>(owner))
					main->Disable_RT3D_Output();
			}
			continue;
		}
		// The layer gets the bare pointer, so the entry in rt3d_data_list has to outlast the
		// layer.
		MT_DATA *data = reader.release();
		rt3d_data_list.Add(data);
		Trace("new RT3D_CONTOUR_LAYER", __LINE__);
		// The name carries the species number, which keeps it distinct in the drawing manager; the
		// teardown finds the layer by it.
		std::string layer_name = Gv_Format("RT3D %i", n);
		auto *layer = new CNC_CONTOUR_LAYER(owner, domain, _w_table.get(), data, layer_name.c_str(), CONTOUR_TYPE, 1,
			1, 0);
		layer->Set_Time_Owner([this] { return rt3d_time_index; });
		Restore(layer, Species_Suffix(n).c_str(), 4);
		layer->Set_Visible(0);
		rt3d_layer_list.Add(layer);
		rt3d_species.push_back(n);
		if (!Add_Layer(layer))
		{
			// Refused by the drawing manager (and deleted): the species goes with its layer.
			rt3d_layer_list.Go_Last();
			// The entries just added are the last of each list. They must go from the three of
			// them alike, or the positions would no longer match when the settings are saved.
			rt3d_layer_list.Remove();
			rt3d_data_list.Go_Last();
			rt3d_data_list.Remove();
			rt3d_species.pop_back();
			continue;
		}
		layer->Read_Data();
		layer->Create_Objects();
		layer->Calculator()->Set_Status_Window(nullptr);
		layer->Set_Modified(0);
		++accepted;
	}
	return accepted;
}

// ---------------------------------------------------------------- the way back

void POST_PROC_MODULE::Save_Layer(CONTOUR_LAYER *layer, const std::string &path)
{
	// A layer that was not made or was refused writes nothing, so the settings file already there
	// is left alone.
	if (!layer)
		return;
	Write_Project_File("settings", path, [layer](FILE *file) {
		layer->Save(file);
		return 1;
	});
}

// The second argument is not used. Get_Layer leaves the list positioned at the layer it finds and
// Remove takes out the one at that position, so nothing may come between the two calls.
void POST_PROC_MODULE::Remove_Layer(const char *name, int)
{
	if (!drawing_manager || !name)
		return;
	// Found by its name, deleted through its link: the list stays whole.
	if (drawing_manager->Get_Layer(name))
		drawing_manager->Layers()->Remove();
}

// Saves the settings first, then removes layers, calculators and readers in that order, because
// the earlier ones hold pointers into the later ones. It also runs after a load that broke off, so
// the steps have to cope with null members.
void POST_PROC_MODULE::DeInit_Output_Data()
{
	Trace("DeInit_Output_Data", __LINE__);
	layer_anisotropy.clear();
	Save_Layer(_eqp_contour, Make_File_Name(".gve"));
	Save_Layer(_nr_contour, Make_File_Name(".gvh"));
	Save_Layer(_wtbl_contour, Make_File_Name(".gvq"));
	Save_Layer(_ddn_contour, Make_File_Name(".gvd"));
	Save_Layer(_cnc_contour, Make_File_Name(".gvc"));
	// Each species keeps the file of its own number, also when an earlier one was skipped.
	size_t position = 0;
	// The position counts along with the layers to find the species number: with species {1, 3},
	// the second layer is saved under ".rt3", not ".rt2".
	for (CNC_CONTOUR_LAYER *layer = rt3d_layer_list.First(); layer; layer = rt3d_layer_list.Next(), ++position)
	{
		Trace(Gv_Format("rt3d_layer(=%p)->Save", static_cast<void *>(layer)), __LINE__);
		if (position < rt3d_species.size())
			Save_Layer(layer, Make_File_Name(Species_Suffix(rt3d_species[position]).c_str()));
	}
	// The velocity layer is written by its own service instead of Save_Layer, and is skipped when
	// that service is absent.
	if (_velocity && Result_Services().velocity_save)
		Write_Project_File("settings", Make_File_Name(".gvv"),
			[this](FILE *file) {
				Result_Services().velocity_save(_velocity, file);
				return 1;
			});
	Save_Layer(_hg_contour, Make_File_Name(".gvi"));
	Save_Layer(_hf_contour, Make_File_Name(".gvu"));

	// The member is tested before removing by name. When a layer was refused because its name was
	// taken, the member is null, and the other layer of that name must stay.
	if (_eqp_contour)
		Remove_Layer("Equipotential Overlay", 1);
	if (_nr_contour)
		Remove_Layer("Net Recharge Overlay", 1);
	if (_wtbl_contour)
		Remove_Layer("Water Table Contour Overlay", 1);
	if (_ddn_contour)
		Remove_Layer("Drawdown Overlay", 1);
	if (_hf_contour)
		Remove_Layer("Head Flux Overlay", 1);
	if (_hg_contour)
		Remove_Layer("Head Difference Overlay", 1);
	if (_cnc_contour)
		Remove_Layer("Concentration Overlay", 1);
	// The removals deleted these layers, so the pointers are cleared before anything can follow
	// them.
	_eqp_contour = nullptr;
	_nr_contour = _wtbl_contour = _hf_contour = _hg_contour = nullptr;
	_ddn_contour = nullptr;
	_cnc_contour = nullptr;
	for (CNC_CONTOUR_LAYER *layer = rt3d_layer_list.First(); layer; layer = rt3d_layer_list.Next())
	{
		// A copy, because the name belongs to the layer that the next call deletes.
		std::string name = layer->Layer_Name();
		Remove_Layer(name.c_str(), 1);
	}
	rt3d_layer_list.Clear();
	// After the layers have gone, since they read from these readers.
	rt3d_data_list.Clear();
	rt3d_species.clear();

	// Layers without a settings file to write here, or already saved above, again removed just
	// where this visit has the member set.
	const struct
	{
		const char *name;
		void *member;
	} others[] = {{"Velocity Overlay", _velocity}, {"Dry Cell Overlay", dry_cells_layer},
		{"Water Table Overlay", water_table_layer}, {"Pathline Overlay", _pl_layer},
		{"CalibResid Overlay", _clr_layer}, {"Conc.Resid Overlay", _cclr_layer}};
	for (const auto &other : others)
		if (other.member)
			Remove_Layer(other.name, 0);
	_velocity = _pl_layer = _clr_layer = _cclr_layer = nullptr;
	dry_cells_layer = nullptr;
	water_table_layer = nullptr;

	// The flow calibration overlay is not this module's to remove; it stays and just loses its
	// selection.
	if (drawing_manager && Result_Services().clear_selection)
		if (DRAWING_LAYER *overlay = drawing_manager->Get_Layer("Flow Calibration Overlay"))
			Result_Services().clear_selection(overlay);

	// The calculators were given the readers' and projector's bare pointers, so they go before the
	// readers are released.
	delete _cl_calculator;
	delete _dn_calculator;
	delete _co_calculator;
	_cl_calculator = _dn_calculator = _co_calculator = nullptr;

	head_data.reset();
	drawdown_data.reset();
	output_times.Clear();
	conc_data.reset();
	// The water table goes before head_source, from which it takes its heads.
	_w_table.reset();
	head_source.reset();
	labels_layer = nullptr;
	_top = _bottom = _thickness = nullptr;
	// Usually closed already by the load; this covers a visit that ended before that.
	Close_Status();
	Set_Up_Layers(0);
	Trace("DeInit_Output_Data complete", __LINE__);
}
