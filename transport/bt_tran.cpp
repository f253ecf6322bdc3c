/*
 * Writes the basic transport input in one pass. Translate puts out headings, grid sizes, unit
 * names and cell widths, then the cell arrays from the top layer down, the output control, the
 * observation points and the stress periods. Some steps leave state for later ones: the zone
 * tables serve the porosity and concentration arrays, Write_Observations collects the invalid
 * points, and Write_Periods adds up simulation_time, so the order of calls matters. A return
 * through Fail stops the writing, whereas Note only records a message and lets it go on.
 */
#include "transport/bt_tran.h"

#include "core/valrange.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/ini.h"
#include "core/numfmt.h"
#include "core/trace.h"
#include "core/unitconv.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "translate/bas_tran.h"
#include "translate/engine.h"
#include "translate/md_data.h"
#include "translate/mt3dset.h"
#include "transport/layertab.h"

#include <cmath>
#include <cstdlib>

namespace {

const int PER_LINE = 10, WIDTH = 11, DECIMALS = 4, UNIT = 100, PRINT = 1;
const char *const NO_TIME = "MT3D basic translation: Simulation time must be > 0";

void Trace(const std::string &text)
{
	CORE_TRACE(text.c_str(), "bt_tran", 8);
}

// The value a number written in a field of ten columns reads back as.
double Printed(double value)
{
	// Write_Step_Lengths adds up these values, not the exact ones, because the engine knows only
	// the printed lengths.
	return std::strtod(Gv_Field_Text(value, 10).c_str(), nullptr);
}

// A constant of a control record in ten columns: "%10.2e" when that reads back as the value,
// else the most digits ten columns hold (at least five), so that no width is rounded away.
std::string Constant_Text(double value)
{
	// 0.25 prints as 2.50e-01 and reads back unchanged, so the short form stays. 123.456 would
	// read back as 123 and takes the longer form.
	std::string text = Gv_Format("%10.2e", value);
	if (std::strtod(text.c_str(), nullptr) != value)
		text = PACKAGE_TRANSLATOR::Real_Text(10, value, 9);
	return text;
}

// The first step of a period's own series of n steps with multiplier m over `length`.
double First_Step(double length, int n, double m)
{
	// The steps form a geometric series whose sum is `length`: for length 70, n = 3 and m = 2 the
	// first step is 70 * (-1) / (1 - 8) = 10, followed by 20 and 40. A multiplier of 1 would
	// divide zero by zero, so it takes equal steps, as does one of 0 or less.
	return m == 1.0 || m <= 0.0 ? length / n : length * (1.0 - m) / (1.0 - std::pow(m, n));
}

} // namespace

MT3D_BT_TRANSLATOR::MT3D_BT_TRANSLATOR(int steady, TRANSPORT_OBSERVATIONS *observations_, MODEL_DOMAIN *model_,
	const std::string &file_name_, LAYER_TYPE_LIST *layer_types_, MT3D_BASIC_SETTINGS *settings_,
	STRESS_PERIOD_LIST *stress_periods_, PROPERTY_LIST *storage_, PROPERTY_LIST *initial_, PROPERTY_LIST *constant_,
	const MODEL_UNITS *units_, const STARTING_CONCENTRATIONS &starting_, INI_FILE *ini_, int mt3d_version_)
	: observations(observations_), layer_types(layer_types_), settings(settings_), stress_periods(stress_periods_),
	  storage(storage_), initial(initial_), constant(constant_), units(units_), starting(starting_), ini(ini_),
	  mt3d_version(mt3d_version_)
{
	model = model_;
	steady_state = steady;
	Set_File_Name(file_name_);
}

MT3D_BT_TRANSLATOR::~MT3D_BT_TRANSLATOR()
{
}

void MT3D_BT_TRANSLATOR::Own_Sources(HEAD_INTERPOLATOR *interpolator, HEAD_GRID_FILE *grid)
{
	// The translator takes over both objects, so the caller must not delete them. The pointers in
	// `starting` are set to the same objects because Write_Starting_Concentrations reads only
	// those.
	own_interpolator.reset(interpolator);
	own_grid.reset(grid);
	starting.interpolator = interpolator;
	starting.grid = grid;
}

void MT3D_BT_TRANSLATOR::Note(const std::string &text)
{
	// The message is kept here and also copied to the caller's list when one has been set.
	notes.push_back(text);
	if (notes_into)
		notes_into->push_back(text);
}

// ---------------------------------------------------------------- cell values

double MT3D_BT_TRANSLATOR::Top(const CELL *cell) const
{
	CELL_BOX box = model->Cell_Box(cell);
	// The box's z is its bottom, so the top is z plus the thickness.
	return box.z + box.dz;
}

double MT3D_BT_TRANSLATOR::Thickness(const CELL *cell) const
{
	return model->Cell_Box(cell).dz;
}

double MT3D_BT_TRANSLATOR::Porosity(const CELL *cell) const
{
	int zone = cell ? cell->S_Ref() : 0;
	// While Translate writes the arrays, the answer comes from the table it built, indexed by zone
	// number with an unused entry 0. With an empty table the property list is searched instead,
	// which is how that table gets its values.
	if (!zone_porosity.empty())
		return zone >= 1 && zone < static_cast<int>(zone_porosity.size()) ? zone_porosity[static_cast<size_t>(zone)] : 0.0;
	const STORAGE_PROPERTY *record =
		storage && zone >= 1 && zone <= storage->Count() ? Storage_Property_At(storage, zone) : nullptr;
	// A zone without a record, or a porosity not set, is no porosity.
	return record && record->Total_Porosity() > 0.0 ? record->Total_Porosity() : 0.0;
}

const CONST_CONC_PROPERTY *MT3D_BT_TRANSLATOR::Constant_Property(const CELL *cell) const
{
	// References beyond the table are refused when the transport files are read.
	int reference = cell ? cell->Cncn_Ref() : 0;
	// Reference 0 means no constant concentration. Reference r stands at list position r + 1, so
	// with a count of 3 only references 1 and 2 are accepted, at positions 2 and 3.
	if (reference <= 0 || !constant || reference >= constant->Count())
		return nullptr;
	return dynamic_cast<const CONST_CONC_PROPERTY *>(constant->Go_To(reference + 1));
}

double MT3D_BT_TRANSLATOR::Zone_Concentration(const CELL *cell) const
{
	int zone = cell ? cell->Init_Ref() : 0;
	// As in Porosity, a filled table answers first; a zone outside it starts at 0.0.
	if (!zone_concentration.empty())
		return zone >= 1 && zone < static_cast<int>(zone_concentration.size())
		           ? zone_concentration[static_cast<size_t>(zone)]
		           : 0.0;
	UNIT_CONVERTER convert(units);
	double value = 0.0;
	// A missing record, or a value of 0 or less, gives 0.0. The table holds converted values, so a
	// reader of it must not convert again.
	if (initial && zone >= 1 && zone <= initial->Count())
		if (auto *record = dynamic_cast<const SINGLE_VALUE_PROPERTY *>(initial->Go_To(zone)))
			value = record->value > 0.0 ? convert.Concentration_To_Internal(record->value) : 0.0;
	return value;
}

// ---------------------------------------------------------------- records

void MT3D_BT_TRANSLATOR::Write_Heading(const std::string &text)
{
	Put(MT3D_BASIC_SETTINGS::Heading_Line(text) + "\n");
}

void MT3D_BT_TRANSLATOR::Write_Widths(const std::vector<double> &widths, const char *label)
{
	int count = static_cast<int>(widths.size());
	std::string constant;
	// Equal widths that can be given as an engine constant need one control record, with the
	// constant where the other form has the multiplier 1.0, and no values after it. The tests on
	// count keep an empty vector from being indexed.
	if (Is_Uniform_Vector(widths.data(), count) &&
	    Engine_Constant(count ? widths[0] : 0.0, Constant_Text(count ? widths[0] : 0.0), constant))
	{
		Put(Gv_Format("%10i", 0) + constant + Array_Format(PER_LINE, "G", WIDTH, DECIMALS, 0) +
		    Gv_Format("%10i %s\n", -1, label));
		return;
	}
	// These are variables because Engine_Vector_Text gets them before the format is built; the
	// format then states whatever width and count they hold after that call.
	int per_line = PER_LINE, width = WIDTH;
	std::string values = Engine_Vector_Text(widths, width, per_line,
	                                        [](double value) { return PACKAGE_TRANSLATOR::Real_Text(WIDTH, value, DECIMALS); });
	Put(Gv_Format("%10i%10.2e%s%10i %s\n", UNIT, 1.0, Array_Format(per_line, "G", width, DECIMALS, 0).c_str(), -1,
	              label) +
	    values + "\n");
}

void MT3D_BT_TRANSLATOR::Write_Layer_Array(int k, const char *label, int number,
	double (MT3D_BT_TRANSLATOR::*value)(const CELL *) const)
{
	const int NC = model->Columns(), NR = model->Rows();
	// One block holds the whole layer, column after column, and `columns` points into it: with 5
	// rows, column 2 and row 3 is element 2 * 5 + 3 = 13. The block must not be resized while
	// those pointers are in use. A position without a cell keeps 0.0.
	std::vector<double> values(static_cast<size_t>(NC) * NR, 0.0);
	std::vector<double *> columns(static_cast<size_t>(NC));
	for (int c = 0; c < NC; ++c)
	{
		columns[c] = values.data() + static_cast<size_t>(c) * NR;
		for (int r = 0; r < NR; ++r)
			if (const CELL *cell = model->Cell(k, c, r))
				columns[c][r] = (this->*value)(cell);
	}
	// The number fills the %i of the label; a label without one, such as that of the top
	// elevation, ignores it.
	Write_Matrix(columns.data(), PER_LINE, "G", WIDTH, DECIMALS, Gv_Format(label, number).c_str(), NC, NR, UNIT, PRINT);
}

void MT3D_BT_TRANSLATOR::Write_Boundary(int k)
{
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	std::string format = "(40I2)";
	// The format text is padded to 20 characters so that the number after it stays in its own
	// columns.
	format.resize(20, ' ');
	Put(Gv_Format("%10i%10i%s%10i icbund for Layer %d\n", 1, 1, format.c_str(), -1, NL - k));
	// A row's text made whole ("%2i" of -1, 0 or 1) and handed over at once.
	std::string row;
	// Rows run from the domain's last to its first, because the engine counts them from the other
	// end.
	for (int r = NR - 1; r >= 0; --r)
	{
		row.clear();
		for (int c = 0; c < NC; ++c)
		{
			const CELL *cell = model->Cell(k, c, r);
			const char *icbund = " 0";
			// A cell must be active both in the flow model and for transport, else it is 0 even if
			// it has a constant concentration. Only then does a constant-concentration reference
			// turn 1 into -1.
			if (cell && cell->Active() && cell->Transport_Active())
				icbund = cell->Cncn_Ref() > 0 ? "-1" : " 1";
			row.append(icbund, 2);
			if ((c + 1) % 40 == 0)
				row += '\n';
		}
		if (NC % 40)
			row += '\n';
		Put(row);
	}
}

int MT3D_BT_TRANSLATOR::Write_Starting_Concentrations(int k)
{
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	std::vector<double> values(static_cast<size_t>(NC) * NR, 0.0);
	std::vector<double *> columns(static_cast<size_t>(NC));
	for (int c = 0; c < NC; ++c)
		columns[c] = values.data() + static_cast<size_t>(c) * NR;
	UNIT_CONVERTER convert(units);
	int source = starting.source;
	// Sources 1 and 2: the layer's file, the top layer's first.
	const IMPORT_FILE_ENTRY *entry = nullptr;
	if ((source == STARTING_FROM_SURFER_GRIDS || source == STARTING_FROM_ASCII_FILES) && starting.files)
	{
		IMPORT_FILE_LIST *files = const_cast<IMPORT_FILE_LIST *>(starting.files);
		// The top layer, k = NL - 1, takes entry 1. If the list is shorter than the layers, the
		// entry stays null and the layer starts at 0.0 apart from its constant-concentration
		// cells.
		entry = NL - k <= files->Count() ? files->Go_To(NL - k) : nullptr;
	}
	int interpolated = 0;
	// Grid files also need the grid reader; text files need only the interpolator.
	if (entry && starting.interpolator && (source == STARTING_FROM_ASCII_FILES || starting.grid))
	{
		HEAD_INTERPOLATOR &idw = *starting.interpolator;
		// One interpolator serves the layers in turn, so samples of an earlier layer must go
		// before new ones are added.
		idw.Clear_Points();
		// The concentrations are taken as the zones' are.
		SAMPLE_CHECK check{&Value_Range(TRANSPORT_ZONE_RANGE), "concentration"};
		int read = source == STARTING_FROM_SURFER_GRIDS
		               ? Add_Grid_Samples(*starting.grid, idw, entry->file_name, &check)
		               : Add_Text_Samples(idw, entry->file_name, nullptr, &check);
		// A refused sample stops the whole translation, unlike a file that cannot be read, which
		// only leaves a note and zeros.
		if (!check.refusal.empty())
		{
			idw.Clear_Points();
			return Fail(Gv_Format("The starting concentrations of layer %d cannot be interpolated: ", NL - k) +
			            check.refusal);
		}
		if (read)
		{
			// The sectors are built once the samples are in, over the full extent of the model.
			idw.Set_Nearest(entry->nearest);
			double x0, x1, y0, y1;
			model->X_Range(x0, x1);
			model->Y_Range(y0, y1);
			idw.Build_Sectors(x0, x1, y0, y1);
			interpolated = 1;
		}
		else
			Note(Gv_Format("The starting concentration file %s of layer %d cannot be read: the layer "
			                          "starts at 0.0",
			                          entry->file_name.c_str(), NL - k));
	}
	std::vector<float> previous;
	if (source == STARTING_FROM_PREVIOUS_RUN)
	{
		MT_DATA reader(starting.previous_run.c_str(), 65536);
		// The earlier results are read into rows, the engine's row 1 first, unlike the column
		// order of `values`. With 3 rows and 10 columns, model column 4 and row 0 is element 2 *
		// 10 + 4 = 24.
		previous.resize(static_cast<size_t>(NC) * NR);
		// The reader counts layers from 0 at the top, so the domain's highest layer asks for index
		// 0.
		if (!reader.Valid() || !reader.Get_XY(previous.data(), NL - 1 - k, starting.output_time))
		{
			// Emptying the vector is what tells the cell loop below to leave the layer at 0.0.
			previous.clear();
			Note(Gv_Format("The concentrations of layer %d cannot be read from %s: the layer starts at "
			                          "0.0",
			                          NL - k, starting.previous_run.c_str()));
		}
	}
	std::vector<double> X(static_cast<size_t>(NC) + 1), Y(static_cast<size_t>(NR) + 1);
	model->Column_Lines(X.data());
	model->Row_Lines(Y.data());
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			const CELL *cell = model->Cell(k, c, r);
			if (!cell)
				continue;
			double value = 0.0;
			if (source == STARTING_FROM_ZONES)
				value = Zone_Concentration(cell);
			else if (interpolated)
				value = convert.Concentration_To_Internal(
					starting.interpolator->Interpolate((X[c] + X[c + 1]) / 2, (Y[r] + Y[r + 1]) / 2));
			else if (!previous.empty())
			{
				// The engine's row 1 is the model's last row.
				value = previous[static_cast<size_t>(NR - 1 - r) * NC + c];
				// Negative concentrations from the earlier run are raised to 0.0 before they are
				// used as a start.
				if (value < 0.0)
					value = 0.0;
			}
			// A constant-concentration cell is held at its scheduled concentration from the
			// start, whatever the other cells start from.
			if (const CONST_CONC_PROPERTY *property = Constant_Property(cell))
				if (const CONST_CONC_PERIOD *first = const_cast<CONST_CONC_PROPERTY *>(property)->First())
					value = convert.Concentration_To_Internal(first->Concentration());
			columns[c][r] = value;
		}
	if (interpolated)
		starting.interpolator->Clear_Points();
	Write_Matrix(columns.data(), PER_LINE, "G", WIDTH, DECIMALS,
		Gv_Format("Starting Conc. (SCONC) - Layer %i", NL - k).c_str(), NC, NR, UNIT, PRINT);
	return 1;
}

void MT3D_BT_TRANSLATOR::Write_Output_Control()
{
	// The value is set here whatever the settings held, and it stays changed in the settings after
	// the translation.
	settings->_cinact = -1.0e30;
	Put(Gv_Field_Text(settings->_cinact, 10));
	Put(Gv_Field_Text(settings->_thkmin, 10));
	New_Line();
	for (int format : {settings->_ifmtcn, settings->_ifmtnp, settings->_ifmtrf, settings->_ifmtdp})
		Write_Int(format, 10);
	Put(settings->_savucn ? "         T" : "         F");
	Put(settings->_savcbm ? "         T" : "         F");
	New_Line();
	// The times listed are the times the engine reads.
	int times = static_cast<int>(settings->_timprs.size());
	// A positive count is replaced by the length of the list, so the number written and the times
	// that follow agree. A count of 0 or less is written as it is, with no times after it.
	int nprs = settings->_nprs > 0 ? times : settings->_nprs;
	Write_Int(nprs, 10);
	New_Line();
	if (nprs > 0)
	{
		// Times the user saved as they do not hold are written as they stand, and said.
		std::string fault = settings->Output_Time_Fault(Time_Unit_Name(units));
		if (!fault.empty())
			Note("The MT3D output times do not hold: " + fault +
				" They are written as they stand; mend them under Output & Time step control.");
		for (int i = 0; i < times; ++i)
		{
			Put(Gv_Field_Text(settings->_timprs[static_cast<size_t>(i)], 10));
			// Eight times fill a line. The single condition breaks once even when the last time is
			// also an eighth one, so 16 times make two lines and no blank one.
			if ((i + 1) % 8 == 0 || i + 1 == times)
				New_Line();
		}
	}
}

int MT3D_BT_TRANSLATOR::Write_Observations()
{
	// The list is rebuilt at every call, and Translate reads it after the periods are written.
	invalid.clear();
	int count = observations ? observations->Count() : 0;
	settings->_nobs = count;
	Write_Int(count, 10);
	Write_Int(settings->_nprobs, 10);
	New_Line();
	const int NL = model->Layers(), NR = model->Rows();
	for (int i = 1; i <= count; ++i)
	{
		std::string name;
		double x = 0.0, y = 0.0, z = 0.0;
		observations->Get(i, name, x, y, z);
		// A point in no cell keeps -1 in all three fields. Its record is still written, so the
		// number of records matches the count above.
		int kobs = -1, iobs = -1, jobs = -1;
		if (CELL *cell = model->Find_Cell(x, y, z))
		{
			// Domain indices start at 0 from the bottom layer and the last engine row, and the
			// engine's at 1 from the other end: with 3 layers, domain layer 2 becomes 1 and layer
			// 0 becomes 3. Columns run the same way in both and only gain 1.
			kobs = NL - cell->Layer();
			iobs = NR - cell->Row();
			jobs = cell->Column() + 1;
		}
		else
		{
			// Inside the columns and rows but in no layer: above the top or below the bottom.
			invalid.push_back(INVALID_OBSERVATION{name, x, y, z, Column_Edge(x, y, z), i});
		}
		Write_Int(kobs, 10);
		Write_Int(iobs, 10);
		Write_Int(jobs, 10);
		New_Line();
	}
	Put(settings->_chkmas ? "T         " : "F         ");
	Write_Int(settings->_nprmas, 10);
	New_Line();
	return invalid.empty();
}

double MT3D_BT_TRANSLATOR::Column_Edge(double x, double y, double z) const
{
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	std::vector<double> X(static_cast<size_t>(NC) + 1), Y(static_cast<size_t>(NR) + 1);
	model->Column_Lines(X.data());
	model->Row_Lines(Y.data());
	int c = 0, r = 0;
	// The search stops at the last column, so an x beyond the grid takes the edge column; the rows
	// work the same way.
	while (c + 1 < NC && x >= X[c + 1])
		++c;
	while (r + 1 < NR && y >= Y[r + 1])
		++r;
	CELL_BOX top = model->Cell_Box_At(NL - 1, c, r), bottom = model->Cell_Box_At(0, c, r);
	// A point above the column's top gets the elevation of that top, any other the bottom of the
	// lowest cell.
	return z > top.z + top.dz ? top.z + top.dz : bottom.z;
}

// ---------------------------------------------------------------- stress periods

std::vector<TIME_INTERVAL> Transport_Period_Spans(STRESS_PERIOD_LIST *periods, double T, int simple)
{
	std::vector<TIME_INTERVAL> spans;
	double running = 0.0;
	for (STRESS_PERIOD *sp = periods ? periods->First() : nullptr; sp; sp = periods->Next())
	{
		// With periods ending at 10, 20 and 30 and T = 25, the plain rule gives 0 to 10, 10 to 20
		// and 20 to 25. The simple rule gives each of them the full T, end to end: 0 to 25, 25 to
		// 50 and 50 to 75.
		if (simple)
		{
			spans.emplace_back(running, running + T);
			running += T;
		}
		else
			spans.emplace_back(sp->Start(), T < sp->Stop() ? T : sp->Stop());
		// The period that reaches T is the last one used. If none reaches it, the spans end with
		// the last period.
		if (!(sp->Stop() < T))
			break;
	}
	return spans;
}

int MT3D_BT_TRANSLATOR::Period_Count() const
{
	// The simple flag changes only the spans' limits, not their number, so 0 serves for either
	// rule.
	return static_cast<int>(Transport_Period_Spans(stress_periods, settings->_perlen, 0).size());
}

MT3D_BT_TRANSLATOR::PERIOD_VALUES MT3D_BT_TRANSLATOR::Period(const STRESS_PERIOD &sp) const
{
	PERIOD_VALUES values;
	double T = settings->_perlen;
	int n = sp.Time_Steps(), simple = Simple_Steady_Rule(steady_state, mt3d_version);
	double m = sp.Multiplier();
	values.tsmult = m;
	// Under the simple rule a period is one step of the full simulation length, whatever its own
	// length and steps are.
	if (simple)
	{
		values.perlen = T;
		values.nstp = 1;
		return values;
	}
	values.cut = T < sp.Stop();
	values.perlen = (values.cut ? T : sp.Stop()) - sp.Start();
	values.nstp = n;
	// A period cut short keeps only the steps needed to reach T. For a period from 0 to 70 with 3
	// steps, multiplier 2 and T = 25, the steps are 10 and 20; their sum of 30 passes 25, so nstp
	// becomes 2.
	if (values.cut && n > 1)
	{
		double step = First_Step(sp.Stop() - sp.Start(), n, m), sum = 0.0;
		int k = 0;
		while (k < n && sp.Start() + sum < T)
		{
			sum += step;
			step *= m > 0.0 ? m : 1.0;
			++k;
		}
		values.nstp = std::max(k, 1);
	}
	// The kept steps no longer form a series that fills the period, so a positive multiplier is
	// negated, which makes Write_Periods list the step lengths. A steady-state run keeps its
	// multiplier.
	if (values.cut && !steady_state)
		values.tsmult = m == 0.0 ? 0.0 : -m;
	return values;
}

int MT3D_BT_TRANSLATOR::Write_Step_Lengths(const STRESS_PERIOD &sp, const PERIOD_VALUES &values)
{
	Trace("Write_Time_Steps_Length");
	double start = sp.Start(), L = values.perlen, T = start + L;
	int n = values.nstp;
	if (n <= 1)
	{
		if (L <= 0.0)
			return Fail(NO_TIME);
		Put(Gv_Field_Text(L, 10));
		New_Line();
		return 1;
	}
	// The period's own series (equal steps for a multiplier the series cannot take); the
	// steps before the one that reaches T as they are, the last one what remains of L,
	// enlarged until the printed lengths add up to L.
	double m = sp.Multiplier() > 0.0 ? sp.Multiplier() : 1.0;
	// The first step comes from the whole period and its full number of steps, so the lengths
	// before the cut match the period's own series. S sums the exact lengths, P the printed ones,
	// and R is what is left of L.
	double A = First_Step(values.cut ? sp.Stop() - start : L, sp.Time_Steps(), m), S = A, P = Printed(A), R = L;
	// Only n - 1 lengths are written here. In the case of 70 cut at 25, the loop writes 10 and
	// leaves R = 25 - 10 = 15 for the last step.
	for (int k = 1; k < n; ++k)
	{
		Put(Gv_Field_Text(A, 10));
		R = L - S;
		A *= m;
		S += A;
		P += Printed(A);
		Trace(Gv_Format("steps %i  perlen %g delta %g  bas_dat->_perlen %g  sp->Start() %g", k, S, A, T, start));
		if (k % 8 == 0)
			New_Line();
	}
	// If the steps already written use up L, there is no positive last step to write and the
	// translation fails.
	if (R <= 0.0)
		return Fail(NO_TIME);
	double X = Printed(R);
	// P already counts the series' own nth step, which is not written, so A is taken off. In the
	// same case 15 + 30 - 20 = 25 needs no change; if rounding leaves the sum short of L, R grows
	// by a millionth at a time until its printed value makes up the difference.
	while (X + P - A < L)
	{
		R *= 1.000001;
		X = Printed(R);
		Trace(Gv_Format("%g", R));
	}
	Trace(Gv_Format("approx_last_step+approx_perlen - delta  %g bas_dat->_perlen-sp->Start():%g", X + P - A, L));
	Put(Gv_Field_Text(R, 10));
	New_Line();
	return 1;
}

int MT3D_BT_TRANSLATOR::Write_Periods()
{
	Trace("Translating Stress periods");
	int NPER = Period_Count();
	// The total is started afresh here; Translate checks it and stores it after this method
	// returns.
	simulation_time = 0.0;
	for (int i = 1; i <= NPER; ++i)
	{
		const STRESS_PERIOD *sp = stress_periods->Go_To(i);
		PERIOD_VALUES values = Period(*sp);
		simulation_time += values.perlen;
		Put(Gv_Field_Text(values.perlen, 10));
		Write_Int(values.nstp, 10);
		Put(Gv_Field_Text(values.tsmult, 10));
		New_Line();
		// The engine reads step lengths for every multiplier of 0 or less.
		if (values.tsmult <= 0.0 && !Write_Step_Lengths(*sp, values))
			return 0;
		Put(Gv_Field_Text(settings->_dt0, 10));
		Write_Int(settings->_mxstrn, 10);
		New_Line();
	}
	Trace("Translating Stress periods done");
	return 1;
}

// ---------------------------------------------------------------- the file

int MT3D_BT_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!model || !settings || !stress_periods || !units)
		return Fail("The basic transport file cannot be written without the model, its units and the run's settings.");
	const int NL = model->Layers(), NC = model->Columns(), NR = model->Rows();
	// The grid sizes are copied into the run's settings as well, so those follow the model at each
	// translation.
	settings->_nlay = NL;
	settings->_nrow = NR;
	settings->_ncol = NC;
	Write_Heading(settings->_headng1);
	Write_Heading(settings->_headng2);
	for (int count : {NL, NR, NC, Period_Count()})
		Write_Int(count, 10);
	New_Line();
	// The engine reads the three names as fields of four characters (3A4).
	for (const char *name : {units->Time_Name(-1), units->Length_Name(), units->Mass_Name()})
		Put(Gv_Format("%-4.4s", name ? name : ""));
	New_Line();
	for (int value : settings->_trnop)
		Put(value > 0 ? "T " : "F ");
	New_Line();
	int written = 0;
	if (layer_types)
		for (LAYER_TYPE_ENTRY *entry = layer_types->First(); entry; entry = layer_types->Next())
		{
			Write_Int(entry->type, 2);
			if (++written == 40 && layer_types->Count() > 40)
				New_Line();
		}
	New_Line();
	std::vector<double> X(static_cast<size_t>(NC) + 1), Y(static_cast<size_t>(NR) + 1);
	model->Column_Lines(X.data());
	model->Row_Lines(Y.data());
	std::vector<double> delr, delc;
	// Column widths run in model order, while the row widths below start at the model's last row,
	// the engine's row 1.
	for (int c = 0; c < NC; ++c)
		delr.push_back(X[c + 1] - X[c]);
	for (int r = NR - 1; r >= 0; --r)
		delc.push_back(Y[r + 1] - Y[r]);
	Write_Widths(delr, "cell column delta");
	Write_Widths(delc, "cell row delta");
	// The zones' values for the arrays below, each as the one-cell lookup gives it.
	std::vector<double> porosities(1, 0.0), concentrations(1, 0.0);
	for (int zone = 1; storage && zone <= storage->Count(); ++zone)
	{
		CELL probe;
		probe.Set_S_Ref(zone);
		porosities.push_back(Porosity(&probe));
	}
	// The limit is the largest zone number that a 16-bit reference can hold; beyond it the cast
	// would change the number.
	for (int zone = 1; initial && zone <= std::min(initial->Count(), 32767); ++zone)
	{
		CELL probe;
		probe.Set_Init_Ref(static_cast<int16_t>(zone));
		concentrations.push_back(Zone_Concentration(&probe));
	}
	// The tables are put in place only once both are complete. Filled directly, they would no
	// longer be empty after the first entry, and the lookups that build them would read the
	// unfinished table instead of the property lists.
	zone_porosity.swap(porosities);
	zone_concentration.swap(concentrations);
	Write_Layer_Array(NL - 1, "Htop/Water table elevation", 0, &MT3D_BT_TRANSLATOR::Top);
	// Layers are named as the engine numbers them, 1 the top one.
	for (int k = NL - 1; k >= 0; --k)
		Write_Layer_Array(k, "Layer Thickness(DZ) - Layer %i", NL - k, &MT3D_BT_TRANSLATOR::Thickness);
	for (int k = NL - 1; k >= 0; --k)
		Write_Layer_Array(k, "Total Porosity (PRSITY) - Layer %i", NL - k, &MT3D_BT_TRANSLATOR::Porosity);
	for (int k = NL - 1; k >= 0; --k)
		Write_Boundary(k);
	for (int k = NL - 1; k >= 0; --k)
		if (!Write_Starting_Concentrations(k))
			return 0;
	// Once emptied, the tables no longer answer for the zones, and later lookups see the current
	// property lists again.
	zone_porosity.clear();
	zone_concentration.clear();
	Write_Output_Control();
	// The result is held back until the end, so misplaced points do not keep the periods from
	// being written or the simulation time from being stored.
	int valid = Write_Observations();
	if (!Write_Periods())
		return 0;
	if (simulation_time <= 0.0)
		return Fail(NO_TIME);
	// The time is stored only when there is an ini file and the version has a section in it.
	if (ini)
		if (const char *section = MT3D_Section(mt3d_version))
			ini->Set_String(section, "Simulation time", Gv_Exact_Text(simulation_time).c_str());
	if (!valid)
	{
		// The message lists every misplaced point with its coordinates, so they can be corrected
		// together.
		std::string text = "Observation points lie above or below the model:";
		for (const INVALID_OBSERVATION &point : invalid)
			text += Gv_Format("\n%s at %g, %g, %g", point.name.c_str(), point.x, point.y, point.z);
		return Fail(text);
	}
	return 1;
}
