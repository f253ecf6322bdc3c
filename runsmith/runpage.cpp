// The " Run" page of the main window: the engines, the solver pages with their input
// filters, and the launch of the engine-run controller.
#include "runsmith/mainform.h"

#include "platform/runwatch.h"
#include "platform/spawn.h"
#include "runsmith/rsbind.h"
#include "runsmith/rsdialog.h"
#include "translate/runrec.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>

namespace {

const char CONTROLLER[] = "cordo";

// One row of a solver page: its label, its field and the text the field starts with.
struct SOLVER_FIELD
{
	Fl_Input **field;
	const char *label;
	const char *text;
	bool real;
	bool filtered; // the field's changes run its filter
};

Fl_Group *Solver_Page(const char *name, const std::vector<SOLVER_FIELD> &fields)
{
	Fl_Group *page = new Fl_Group(180, 125, 330, 265, name);
	int y = 135;
	for (const SOLVER_FIELD &row : fields)
	{
		*row.field = new Fl_Input(430, y, 70, 24, row.label);
		(*row.field)->labelsize(12);
		(*row.field)->value(row.text);
		y += 28;
	}
	return page;
}

Fl_Round_Button **Radio_Group(const char *title, int y, const char *first, const char *second, Fl_Round_Button **into)
{
	Fl_Group *group = new Fl_Group(190, y, 310, 56, title);
	group->box(FL_ENGRAVED_BOX);
	group->align(FL_ALIGN_TOP_LEFT);
	into[0] = new Fl_Round_Button(198, y + 4, 290, 24, first);
	into[1] = new Fl_Round_Button(198, y + 28, 290, 24, second);
	for (int i = 0; i < 2; ++i)
		into[i]->type(FL_RADIO_BUTTON);
	into[0]->setonly();
	group->end();
	return into;
}

// The fields of the solver pages in the order of their filters: PCG, SIP, SOR, KTR.
std::vector<SOLVER_FIELD> Solver_Fields(TExportAppForm &f, int page)
{
	switch (page)
	{
	case 0:
		return {{&f.Max_Outer_Iter, "Maximum number of outer iterations:", "50", false, true},
			{&f.Max_Inner_Iter, "Maximum number of inner iterations:", "25", false, true},
			{&f.Head_Change, "Head change criterion for convergence", "0.01", true, true},
			{&f.Residual, "Residual criterion for convergence", "0.01", true, true},
			{&f.DampingFactor, "Damping factor", "1", true, false},
			{&f.Print_Interval, "Printout interval", "10", false, false}};
	case 1:
		return {{&f.SIP_Max_Iter, "Maximum number of iteration", "200", false, true},
			{&f.SIP_Iter_Param, "Number of iteration parameters", "5", false, true},
			{&f.SIP_Acceleration_Factor, "Aceleration factor", "1", true, true},
			{&f.SIP_Head_Change, "Head Change criterion for convergence", "0.01", true, true},
			{&f.SIP_Print_Interval, "Printout interval", "10", false, true},
			{&f.SIP_Seed, "User defined seed", "0.01", true, true}};
	case 2:
		return {{&f.SOR_Max_Iter, "Maximum number of iterations:", "50", false, true},
			{&f.SOR_Acceration, "Acceleration factor:", "1", true, true},
			{&f.SOR_Head_Change, "Head change criterion for convergency:", "0.01", true, true},
			{&f.SOR_Print_Interval, "Print interval:", "10", false, true}};
	default:
		return {{&f.KTR_Max_Outer_Iter, "Maximum number of outer iterations:", "50", false, true},
			{&f.KTR_Max_Inner_Iter, "Maximum number of inner iterations:", "10", false, true},
			{&f.KTR_Head_Change, "Head change criterion for convergence:", "0.01", true, true},
			{&f.KTR_Residual, "Residual criterion for convergence:", "0.001", true, true},
			{&f.KTR_Damping_Factor, "Damping factor for outer iteration:", "1", true, true},
			{&f.KTR_Rel_Residual, "Relative residual criterion:", "0", true, true}};
	}
}

// A field's number; a text that is none (a criterion left at "1.5e") gives 0 and, the first
// time, the conversion error in `fault`.
int Int_Of(const Fl_Input *field, std::string *fault = nullptr)
{
	int value = 0;
	if (!Rs_To_Int(field->value(), &value) && fault && fault->empty())
		*fault = Rs_Int_Error(field->value());
	return value;
}

double Real_Of(const Fl_Input *field, std::string *fault = nullptr)
{
	double value = 0.0;
	if (!Rs_To_Real(field->value(), &value) && fault && fault->empty())
		*fault = Rs_Real_Error(field->value());
	return value;
}

void Show_Int(Fl_Input *field, int value)
{
	field->value(std::to_string(value).c_str());
}

void Show_Real(Fl_Input *field, double value)
{
	char text[40];
	std::snprintf(text, sizeof text, "%.10g", value);
	field->value(text);
}

// The parameter of the data set's solvers that a field of a solver page shows.
struct SOLVER_VALUE
{
	Fl_Input *field;
	int *integer;
	double *real;
};

std::vector<SOLVER_VALUE> Solver_Values(const TExportAppForm &f, RS_SOLVERS &v, int page)
{
	switch (page)
	{
	case 0:
		return {{f.Max_Outer_Iter, &v.pcg.MXITER, nullptr}, {f.Max_Inner_Iter, &v.pcg.ITER1, nullptr},
			{f.Head_Change, nullptr, &v.pcg.HCLOSE}, {f.Residual, nullptr, &v.pcg.RCLOSE},
			{f.DampingFactor, nullptr, &v.pcg.DAMP}, {f.Print_Interval, &v.pcg.IPRPCG, nullptr}};
	case 1:
		// The seed last: it counts only while the user gives one.
		return {{f.SIP_Max_Iter, &v.sip.MXITER, nullptr}, {f.SIP_Iter_Param, &v.sip.NPARM, nullptr},
			{f.SIP_Acceleration_Factor, nullptr, &v.sip.ACCL}, {f.SIP_Head_Change, nullptr, &v.sip.HCLOSE},
			{f.SIP_Print_Interval, &v.sip.IPRSIP, nullptr}, {f.SIP_Seed, nullptr, &v.sip.WSEED}};
	case 2:
		return {{f.SOR_Max_Iter, &v.sor.MXITER, nullptr}, {f.SOR_Acceration, nullptr, &v.sor.ACCL},
			{f.SOR_Head_Change, nullptr, &v.sor.HCLOSE}, {f.SOR_Print_Interval, &v.sor.IPRSOR, nullptr}};
	default:
		return {{f.KTR_Max_Outer_Iter, &v.ktr.outer_iterations, nullptr},
			{f.KTR_Max_Inner_Iter, &v.ktr.inner_iterations, nullptr}, {f.KTR_Head_Change, nullptr, &v.ktr.head_criterion},
			{f.KTR_Residual, nullptr, &v.ktr.residual_criterion}, {f.KTR_Damping_Factor, nullptr, &v.ktr.damping},
			{f.KTR_Rel_Residual, nullptr, &v.ktr.relative_residual}};
	}
}

void Run_Report(int, void *run)
{
	TExportAppForm::ENGINE_RUN *engine_run = static_cast<TExportAppForm::ENGINE_RUN *>(run);
	engine_run->form->Take_Run_Report(engine_run);
}

void Run_Box_Watch(int, void *form)
{
	static_cast<TExportAppForm *>(form)->Run_Box_Ended();
}

} // namespace

void TExportAppForm::Build_Run_Page()
{
	TabRun = new Fl_Group(5, 85, 510, 355, " Run");
	PnlRun = new Fl_Group(10, 90, 500, 345);
	Fl_Group *engines = new Fl_Group(15, 110, 155, 150, "Engines To Run");
	engines->box(FL_ENGRAVED_BOX);
	engines->align(FL_ALIGN_TOP_LEFT);
	Fl_Check_Button **boxes[] = {&CbxModFlow, &CbxModPath_F, &CbxModPath_B, &CbxZoneBudget, &CbxMT3D};
	const char *const names[] = {"ModFlow", "ModPath(F)", "ModPath(B)", "Zone Budget", "MT3D"};
	for (int i = 0; i < 5; ++i)
		*boxes[i] = new Fl_Check_Button(22, 116 + 28 * i, 140, 24, names[i]);
	CbxModFlow->value(1);
	engines->end();

	PgcSolvers = new Fl_Tabs(180, 100, 330, 290);
	Fl_Group **pages[] = {&TabPCG, &TabSIP, &TabSOR, &TabKTR};
	const char *const page_names[] = {"PCG", "SIP", "SOR", "KTR"};
	for (int page = 0; page < 4; ++page)
	{
		*pages[page] = Solver_Page(page_names[page], Solver_Fields(*this, page));
		if (page == 0)
			Radio_Group("Preconditioning method", 320, "Modified incomplete Cholesky", "Polynomial", Preconditioning);
		if (page == 1)
		{
			// The seed field is the user's only while its box is checked.
			SIP_User_Seed = new Fl_Check_Button(190, 135 + 28 * 5, 200, 24, "User defined seed");
			SIP_User_Seed->labelsize(12);
			SIP_User_Seed->value(1);
			SIP_Seed->label("");
		}
		if (page == 3)
			Radio_Group("Factorization level", 320, "0", "1", FactorizationLevel);
		(*pages[page])->end();
	}
	PgcSolvers->end();
	// The public engines have no KTR solver: the PCG page comes first.
	PgcSolvers->value(TabPCG);

	BtnRun = new Fl_Button(15, 400, 155, 28, "Launch Engines");
	Rs_Bind<&TExportAppForm::BtnRunClick>(BtnRun, this);
	PnlRun->end();
	PnlNothingToRun = new Fl_Box(10, 90, 500, 345, "Nothing to run yet!");
	PnlNothingToRun->box(FL_FLAT_BOX);
	PnlNothingToRun->labelsize(16);
	TabRun->end();
}

void TExportAppForm::CreateValidators()
{
	for (int page = 0; page < 4; ++page)
		for (const SOLVER_FIELD &row : Solver_Fields(*this, page))
		{
			Fl_Input *field = *row.field;
			if (row.real)
			{
				real_validators.emplace_back(new TRealValidate(field));
				if (row.filtered)
				{
					field->when(FL_WHEN_CHANGED);
					field->callback([](Fl_Widget *, void *filter) { static_cast<TRealValidate *>(filter)->Change(); },
						real_validators.back().get());
				}
			}
			else
			{
				int_validators.emplace_back(new TIntValidate(field));
				if (row.filtered)
				{
					field->when(FL_WHEN_CHANGED);
					field->callback([](Fl_Widget *, void *filter) { static_cast<TIntValidate *>(filter)->Change(); },
						int_validators.back().get());
				}
			}
		}
}

RUN_CHOICES TExportAppForm::Run_Choices(std::string *fault) const
{
	RUN_CHOICES choices;
	choices.modflow = CbxModFlow->value();
	choices.modpath_forward = CbxModPath_F->value();
	choices.modpath_backward = CbxModPath_B->value();
	choices.zone_budget = CbxZoneBudget->value();
	choices.mt3d = CbxMT3D->value();
	choices.solver_page = PgcSolvers->value() ? PgcSolvers->value()->label() : "";
	// The pages' values over the data set's parameters that no page shows; a field of the
	// page chosen that holds no number is the fault.
	choices.solvers = data_set_solvers;
	RS_SOLVERS &v = choices.solvers;
	v.pcg.NPCOND = Preconditioning[0]->value() ? 1 : 2;
	// A seed of the user's, or one the engine works out.
	v.sip.IPCALC = SIP_User_Seed->value() ? 0 : 1;
	v.ktr.factorization_level = FactorizationLevel[0]->value() ? 0 : 1;
	const char *const pages[] = {"PCG", "SIP", "SOR", "KTR"};
	for (int page = 0; page < 4; ++page)
	{
		std::string *page_fault = fault && choices.solver_page == pages[page] ? fault : nullptr;
		for (const SOLVER_VALUE &value : Solver_Values(*this, v, page))
		{
			std::string *counted = value.field == SIP_Seed && v.sip.IPCALC ? nullptr : page_fault;
			if (value.integer)
				*value.integer = Int_Of(value.field, counted);
			else
				*value.real = Real_Of(value.field, counted);
		}
	}
	std::string checked = Checked_MT3D();
	const std::pair<const char *, const char *> engines[] = {
		{"MT3D 96", "MT3D96"}, {"MT3D 1.86", "MT3D186"}, {"MT3D 1.50", "MT3D150"}, {"MT3D 1.10", "MT3D110"}};
	choices.mt3d_engine.clear();
	for (const auto &[item, engine] : engines)
		if (checked == item)
			choices.mt3d_engine = engine;
	return choices;
}

void TExportAppForm::Show_Solvers(const RS_SOLVERS &values)
{
	data_set_solvers = values;
	for (int page = 0; page < 4; ++page)
		for (const SOLVER_VALUE &value : Solver_Values(*this, data_set_solvers, page))
			value.integer ? Show_Int(value.field, *value.integer) : Show_Real(value.field, *value.real);
	Preconditioning[values.pcg.NPCOND == 2 ? 1 : 0]->setonly();
	SIP_User_Seed->value(values.sip.IPCALC == 0);
	FactorizationLevel[values.ktr.factorization_level ? 1 : 0]->setonly();
	// The filters start again from what the fields show.
	for (const std::unique_ptr<TIntValidate> &filter : int_validators)
	{
		filter->last_good = filter->edit->value();
		filter->value = Int_Of(filter->edit);
	}
	for (const std::unique_ptr<TRealValidate> &filter : real_validators)
	{
		filter->last_good = filter->edit->value();
		filter->value = Real_Of(filter->edit);
	}
	Fl_Group *const pages[] = {TabPCG, TabSIP, TabSOR, TabKTR};
	const int codes[] = {SOLVER_PCG2, SOLVER_SIP, SOLVER_SOR, SOLVER_KTR};
	for (int page = 0; page < 4; ++page)
		if (codes[page] == values.solver)
			PgcSolvers->value(pages[page]);
	redraw();
}

void TExportAppForm::BtnRunClick()
{
	if (data_set.kind != RS_DATA_SET::BATCH_FILE && data_set.kind != RS_DATA_SET::PROJECT_FILE)
	{
		Rs_Dialogs().Message("Only MODFLOW or Gravelon project can run!");
		return;
	}
	std::string ini = Engine_Run_Ini_Path(data_set.DataFolder, data_set.DataName);
	// A run of the data set going (started here or by another program), or of another data
	// set of its folder, keeps its ini and solver file as they are.
	std::string going_ini;
	if (pid_t going = Gv_Folder_Run_Going(ini, &going_ini))
	{
		Show_Run_Box("Unable to start the engine-run controller: " + Gv_Run_Going_Text(ini, going, going_ini), going,
			going_ini);
		return;
	}
	std::string fault;
	RUN_CHOICES choices = Run_Choices(&fault);
	if (!fault.empty())
	{
		Rs_Dialogs().Error(fault);
		return;
	}
	fault = Write_Engine_Run_Ini(ini, program_folder, choices);
	// The engine reads the solver package: it gets what the page shows.
	if (fault.empty() && !data_set.NameFile.empty())
		fault = Rs_Write_Solver(data_set.NameFile, choices.solvers, Solver_Id(choices.solver_page));
	// An engine the controller would not find stops the run before anything runs.
	if (fault.empty())
		fault = Missing_Engine(program_folder, ini);
	if (!fault.empty())
	{
		Rs_Dialogs().Message(fault);
		return;
	}
	std::unique_ptr<ENGINE_RUN> run(new ENGINE_RUN{this, std::make_unique<ENGINE_RUN_WATCH>(), ini});
	std::string error;
	if (!run->watch->Start(program_folder + CONTROLLER, ini, data_set.DataFolder, &error))
	{
		Rs_Dialogs().Message("Unable to start the engine-run controller: " + error);
		return;
	}
	// The report arrives through the event loop; the window stays usable meanwhile.
	Fl::add_fd(run->watch->Descriptor(), FL_READ, Run_Report, run.get());
	runs.push_back(std::move(run));
}

void TExportAppForm::Take_Run_Report(ENGINE_RUN *run)
{
	int descriptor = run->watch->Descriptor();
	int code = run->watch->Poll();
	if (code == ENGINE_RUN_WATCH::RUN_PENDING)
	{
		// A run followed without its pipe is watched by the controller's own descriptor.
		if (run->watch->Descriptor() != descriptor)
		{
			Fl::remove_fd(descriptor);
			Fl::add_fd(run->watch->Descriptor(), FL_READ, Run_Report, run);
		}
		return;
	}
	Fl::remove_fd(descriptor);
	std::string outcome = ENGINE_RUN_WATCH::Outcome(code, run->ini);
	// What the box said of the run going is no longer so: the outcome is said in its place.
	const int boxed = run_box_group == run->watch->Process() && Close_Run_Box();
	for (size_t i = 0; i < runs.size(); ++i)
		if (runs[i].get() == run)
			runs.erase(runs.begin() + static_cast<long>(i));
	Reload();
	if (code != 0)
		Rs_Dialogs().Message(outcome);
	else if (boxed)
		Rs_Dialogs().Message("The run of the engines has ended: " + outcome);
}

void TExportAppForm::Show_Run_Box(const std::string &text, pid_t group, const std::string &ini)
{
	Close_Run_Box();
	run_box_group = group;
	run_box_ini = ini;
	// A run of this window's reports its end here; another program's is watched.
	int own = 0;
	for (const std::unique_ptr<ENGINE_RUN> &run : runs)
		own |= run->watch->Process() == group;
	if (!own)
	{
		run_box_process = Gv_Process_Descriptor(group);
		if (run_box_process >= 0)
			Fl::add_fd(run_box_process, FL_READ, Run_Box_Watch, this);
		else if (!Gv_Group_Alive(group))
		{
			// It ended meanwhile.
			Rs_Dialogs().Message(Gv_Run_Ended_Text(ini));
			return;
		}
	}
	run_box.reset(new TRunBox(text));
	run_box->callback([](Fl_Widget *, void *form) { static_cast<TExportAppForm *>(form)->Close_Run_Box(); }, this);
	run_box->position(x() + (w() - run_box->w()) / 2, y() + (h() - run_box->h()) / 2);
	run_box->show();
}

int TExportAppForm::Close_Run_Box()
{
	if (run_box_process >= 0)
	{
		Fl::remove_fd(run_box_process);
		close(run_box_process);
		run_box_process = -1;
	}
	const int open = Run_Box() != nullptr;
	if (run_box)
		run_box->hide();
	run_box_group = 0;
	return open;
}

void TExportAppForm::Run_Box_Ended()
{
	const std::string ini = run_box_ini;
	if (Close_Run_Box())
		Rs_Dialogs().Message(Gv_Run_Ended_Text(ini));
}

void TExportAppForm::Reload()
{
	CloseDataSet();
	LoadDataSet();
}
