#include "import/mfcheck.h"

#include "core/gvassert.h"
#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "import/fsm_bas.h"
#include "import/fsm_evp.h"
#include "import/fsm_ghb.h"
#include "import/fsm_rch.h"
#include "import/fsm_wel.h"
#include "shell/projfile.h"
#include "translate/bas_tran.h"
#include "translate/bcf2tran.h"
#include "translate/headsrc.h"
#include "translate/packages.h"
#include "translate/rundata.h"
#include "translate/runset.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

SCRATCH_FOLDER::SCRATCH_FOLDER()
{
	std::string pattern = Gv_Temp_File("gvcheckXXXXXX");
	if (mkdtemp(pattern.data()))
		path = pattern;
}

SCRATCH_FOLDER::~SCRATCH_FOLDER()
{
	std::error_code ignored;
	if (!path.empty())
		std::filesystem::remove_all(path, ignored);
}

bool Engine_Differs(double a, double b)
{
	return static_cast<float>(a) != static_cast<float>(b);
}

bool Value_Differs(double a, double b)
{
	return a != b;
}

void FLOW_DATA_SET::Keep_Basic(BAS_FSM &bas)
{
	NLAY = bas.model->Layers();
	NROW = bas.model->Rows();
	NCOL = bas.model->Columns();
	ibound = std::move(bas.ibound_read);
	heads = std::move(bas.heads_read);
	HNOFLO = bas.HNOFLO;
	PERLEN.clear();
	NSTP.clear();
	TSMULT.clear();
	DLLIST<STRESS_PERIOD> &periods = bas.Stress_Periods();
	for (STRESS_PERIOD *period = periods.First(); period; period = periods.Next())
	{
		PERLEN.push_back(period->Stop() - period->Start());
		NSTP.push_back(period->Time_Steps());
		TSMULT.push_back(period->Multiplier());
	}
}

ARRAY_SINK FLOW_DATA_SET::Sink()
{
	return [this](const char *name, int layer, const REAL_MATRIX &values) {
		arrays[std::make_pair(std::string(name), layer)].assign(values.Values().begin(), values.Values().end());
	};
}

void FLOW_DATA_SET::Keep_Flow(const BCF_FSM &bcf)
{
	read = 1;
	ISS = bcf.ISS;
	IWDFLG = bcf.IWDFLG;
	IWETIT = bcf.IWETIT;
	IHDWET = bcf.IHDWET;
	HDRY = bcf.HDRY;
	WETFCT = bcf.WETFCT;
	LAYCON = bcf.LAYCON;
	TRPY = bcf.anisotropy;
	DELR = bcf.delr_read;
	DELC = bcf.delc_read;
}

const std::vector<double> *FLOW_DATA_SET::Array(const std::string &name, int layer) const
{
	auto found = arrays.find(std::make_pair(name, layer));
	return found == arrays.end() ? nullptr : &found->second;
}

namespace {

bool Same_Records(const std::vector<LIST_RECORD> &a, const std::vector<LIST_RECORD> &b)
{
	return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LIST_RECORD &x, const LIST_RECORD &y) {
		return std::equal(std::begin(x.fields), std::end(x.fields), std::begin(y.fields)) &&
		       std::equal(std::begin(x.values), std::end(x.values), std::begin(y.values));
	});
}

// Period `period` (from 1) of a package's kept values: those given, or where none are, the
// period before's; a period like the one before shares its values.
template <class T, class SAME>
void Keep_Period(std::vector<std::shared_ptr<const std::vector<T>>> &kept, int period, const std::vector<T> *values,
                 SAME same)
{
	if (period < 1)
		return;
	const size_t at = static_cast<size_t>(period) - 1;
	if (kept.size() <= at)
		kept.resize(at + 1);
	const std::shared_ptr<const std::vector<T>> before = at > 0 ? kept[at - 1] : nullptr;
	if (!values || (before && same(*before, *values)))
		kept[at] = before;
	else
		kept[at] = std::make_shared<const std::vector<T>>(*values);
}

} // namespace

void FLOW_DATA_SET::Watch(LIST_FSM &reader, const std::string &type)
{
	packages.insert(type);
	auto &kept = lists[type];
	kept.clear();
	reader.sink = [&kept](int group, const std::vector<LIST_RECORD> &records) {
		Keep_Period(kept, group, &records, Same_Records);
	};
}

namespace {

PERIOD_ARRAY_SINK Array_Sink(std::map<std::string, std::vector<std::shared_ptr<const std::vector<double>>>> &arrays,
                             std::function<void()> option)
{
	return [&arrays, option](const char *name, int period, const REAL_MATRIX *values) {
		option();
		std::vector<double> copy;
		if (values)
			copy.assign(values->Values().begin(), values->Values().end());
		Keep_Period(arrays[name], period, values ? &copy : nullptr,
		            [](const std::vector<double> &a, const std::vector<double> &b) { return a == b; });
	};
}

} // namespace

void FLOW_DATA_SET::Watch(RCH_FSM &reader)
{
	packages.insert("RCH");
	period_arrays.erase("RECH");
	reader.sink = Array_Sink(period_arrays, [this, &reader] { NRCHOP = reader.NRCHOP; });
}

void FLOW_DATA_SET::Watch(EVP_FSM &reader)
{
	packages.insert("EVT");
	for (const char *name : {"SURF", "EVTR", "EXDP"})
		period_arrays.erase(name);
	reader.sink = Array_Sink(period_arrays, [this, &reader] { NEVTOP = reader.NEVTOP; });
}

std::vector<char> FLOW_DATA_SET::Used_Cells(int layer) const
{
	const size_t cells = static_cast<size_t>(NCOL) * static_cast<size_t>(NROW);
	std::vector<char> used(cells, 0);
	if (layer < 0 || static_cast<size_t>(layer) >= ibound.size() || ibound[static_cast<size_t>(layer)].size() != cells)
		return used;
	const std::vector<signed char> &bound = ibound[static_cast<size_t>(layer)];
	const std::vector<double> *wetdry = IWDFLG ? Array("_wetdry", layer) : nullptr;
	if (wetdry && wetdry->size() != cells)
		wetdry = nullptr;
	for (size_t at = 0; at < cells; ++at)
		used[at] = bound[at] != 0 || (wetdry && (*wetdry)[at] != 0.0);
	return used;
}

namespace {

// A stress package file read into the set; 0 with the reader's text.
int Read_Stress_File(const STRESS_FILE &file, IMPORT_MODEL_DOMAIN &model, DLLIST<STRESS_PERIOD> &periods, int free,
                     FLOW_DATA_SET &set, std::string &error)
{
	MODEL_UNITS units;
	PROPERTY_LIST zones; // the readers' zones, not kept
	const char *path = file.path.c_str();
	std::unique_ptr<FSM> reader;
	if (file.type == "WEL")
	{
		auto *wel = new WEL_FSM(path, &model, &periods, &units);
		reader.reset(wel);
		set.Watch(*wel, file.type);
	}
	else if (file.type == "DRN" || file.type == "RIV" || file.type == "GHB")
	{
		BOUNDARY_FSM *list = file.type == "DRN"   ? static_cast<BOUNDARY_FSM *>(new DRN_FSM(path, &model, &periods))
		                     : file.type == "RIV" ? static_cast<BOUNDARY_FSM *>(new RVR_FSM(path, &model, &periods))
		                                          : static_cast<BOUNDARY_FSM *>(new GHB_FSM(path, &model, &periods));
		reader.reset(list);
		set.Watch(*list, file.type);
	}
	else if (file.type == "RCH")
	{
		auto *rch = new RCH_FSM(path, &model, &zones, &units, &periods);
		reader.reset(rch);
		set.Watch(*rch);
	}
	else if (file.type == "EVT")
	{
		auto *evt = new EVP_FSM(path, &model, &zones, &units, &periods);
		reader.reset(evt);
		set.Watch(*evt);
	}
	else
	{
		error = "No reader reads a package of type " + file.type;
		return 0;
	}
	reader->Set_Free_Format(free);
	if (!reader->Run())
	{
		error = reader->Get_Error_Message();
		return 0;
	}
	return 1;
}

} // namespace

int Read_Flow_Data_Set(const std::string &bas_path, const std::string &bcf_path, FLOW_DATA_SET &set,
                       std::string &error, const std::vector<STRESS_FILE> &packages)
{
	IMPORT_MODEL_DOMAIN scratch;
	try
	{
		BAS_FSM bas(bas_path.c_str(), &scratch);
		if (!bas.Run())
		{
			error = bas.Get_Error_Message();
			return 0;
		}
		set.Keep_Basic(bas);
		BCF_FSM bcf(bcf_path.c_str(), &scratch);
		bcf.Set_Free_Format(bas.Free_Format());
		bcf.sink = set.Sink();
		if (!bcf.Run())
		{
			error = bcf.Get_Error_Message();
			return 0;
		}
		set.Keep_Flow(bcf);
		for (const STRESS_FILE &file : packages)
			if (!Read_Stress_File(file, scratch, bas.Stress_Periods(), bas.Free_Format(), set, error))
				return 0;
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		return 0;
	}
	return 1;
}

std::string Number_List(const std::vector<int> &numbers)
{
	std::string text;
	for (size_t i = 0; i < numbers.size(); ++i)
		text += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
	return text;
}

namespace {

// The cells of one kind of array that differ, over its layers, the first of them and the
// largest change.
struct CHANGES
{
	static constexpr size_t FIRST = 3;
	int cells = 0;
	std::vector<int> layers; // MODFLOW layers, from 1, in order
	std::vector<std::array<int, 3>> first; // layer, row and column from 1, the first in reading order
	double worst = -1.0;     // relative change of the largest
	int layer = 0, row = 0, column = 0;
	double was = 0.0, now = 0.0;

	void Add(int L, int r, int c, double a, double b)
	{
		++cells;
		if (layers.empty() || layers.back() != L + 1)
			layers.push_back(L + 1);
		const std::array<int, 3> place = {L + 1, r + 1, c + 1};
		first.insert(std::upper_bound(first.begin(), first.end(), place), place);
		if (first.size() > FIRST)
			first.pop_back();
		double scale = std::max(std::fabs(a), std::fabs(b));
		double change = scale > 0.0 ? std::fabs(a - b) / scale : 0.0;
		if (change > worst)
		{
			worst = change;
			layer = L + 1;
			row = r + 1;
			column = c + 1;
			was = a;
			now = b;
		}
	}
};

// A value as "%g" writes it, in the fewest digits that say which number it is.
std::string Value_Text(double value)
{
	char text[48];
	return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr);
}

std::string Cells(int n)
{
	return n == 1 ? "1 cell" : std::to_string(n) + " cells";
}

// A cell by its MODFLOW layer, row and column, from 1; a layer of 0 is a cell of an array
// of the top layer's cells, named by its row and column.
std::string Place_Text(const std::array<int, 3> &place)
{
	return place[0] ? Gv_Format("layer %d, row %d, column %d", place[0], place[1], place[2])
	                : Gv_Format("row %d, column %d", place[1], place[2]);
}

// The first of the cells that changed, where there are several: " (the first: ...)".
std::string First_Places(const std::vector<std::array<int, 3>> &first, int cells)
{
	if (cells < 2)
		return "";
	std::string text;
	for (const std::array<int, 3> &place : first)
		text += (text.empty() ? "" : "; ") + Place_Text(place);
	return (cells > static_cast<int>(first.size()) ? " (the first: " : " (") + text + ")";
}

// The line of an array kind whose cells changed: how many, the first of them where there
// are several, and the largest change.
std::string Array_Line(const char *what, const CHANGES &changes)
{
	return Gv_Format("%s of layer%s %s: the project writes another value at %s%s; the largest change, at "
	                 "%s: %s in the data set, %s from the project.",
	                 what, changes.layers.size() > 1 ? "s" : "", Number_List(changes.layers).c_str(),
	                 Cells(changes.cells).c_str(), First_Places(changes.first, changes.cells).c_str(),
	                 Place_Text({changes.layer, changes.row, changes.column}).c_str(),
	                 Value_Text(changes.was).c_str(), Value_Text(changes.now).c_str());
}

// The cells of one kind of stress value that differ over the stress periods, each counted
// once, the periods they differ in, the first of them and the largest change.
struct PERIOD_CHANGES
{
	std::set<std::array<int, 3>> places; // as Place_Text names them
	std::set<int> periods;               // the data set's, from 1
	double worst = -1.0;
	int period = 0;
	std::array<int, 3> at = {};
	double was = 0.0, now = 0.0;

	void Add(int stress_period, const std::array<int, 3> &place, double a, double b)
	{
		places.insert(place);
		periods.insert(stress_period);
		const double scale = std::max(std::fabs(a), std::fabs(b));
		const double change = scale > 0.0 ? std::fabs(a - b) / scale : 0.0;
		if (change > worst)
		{
			worst = change;
			period = stress_period;
			at = place;
			was = a;
			now = b;
		}
	}
	std::string Line(const char *what) const
	{
		std::vector<std::array<int, 3>> first;
		for (auto place = places.begin(); place != places.end() && first.size() < CHANGES::FIRST; ++place)
			first.push_back(*place);
		const int cells = static_cast<int>(places.size());
		return Gv_Format("%s of stress period%s %s: the project writes another value at %s%s; the largest change, at "
		                 "stress period %d, %s: %s in the data set, %s from the project.",
		                 what, periods.size() > 1 ? "s" : "",
		                 Number_List(std::vector<int>(periods.begin(), periods.end())).c_str(), Cells(cells).c_str(),
		                 First_Places(first, cells).c_str(), period, Place_Text(at).c_str(),
		                 Value_Text(was).c_str(), Value_Text(now).c_str());
	}
};

// The names the engine's listing gives the arrays, in file order.
struct ARRAY_NAME
{
	const char *name;
	const char *what;
};
const ARRAY_NAME LAYER_ARRAYS[] = {
	{"_sf1", "Primary storage (SF1)"},  {"_tran", "Transmissivity (TRAN)"}, {"_hy", "Hydraulic conductivity (HY)"},
	{"_bot", "Bottom (BOT)"},           {"_vcont", "Leakance (VCONT)"},     {"_sf2", "Secondary storage (SF2)"},
	{"_top", "Top (TOP)"},
};

// The elements of a vector that differ: "DELR: ... at column 3 ...".
void Compare_Vector(const char *what, const char *element, const std::vector<double> &a, const std::vector<double> &b,
                    std::vector<std::string> &lines)
{
	int count = 0, at = 0;
	double worst = -1.0;
	for (size_t i = 0; i < a.size() && i < b.size(); ++i)
		if (Value_Differs(a[i], b[i]))
		{
			++count;
			double change = std::fabs(a[i] - b[i]) / std::max(std::fabs(a[i]), std::fabs(b[i]));
			if (change > worst)
			{
				worst = change;
				at = static_cast<int>(i);
			}
		}
	if (count)
		lines.push_back(Gv_Format("%s: the project writes another value for %d %s%s; the largest change, at "
		                          "%s %d: %s in the data set, %s from the project.",
		                          what, count, element, count == 1 ? "" : "s", element, at + 1,
		                          Value_Text(a[static_cast<size_t>(at)]).c_str(),
		                          Value_Text(b[static_cast<size_t>(at)]).c_str()));
}

void Compare_Value(const char *what, double a, double b, std::vector<std::string> &lines)
{
	if (Value_Differs(a, b))
		lines.push_back(Gv_Format("%s: %s from the project where the data set has %s.", what, Value_Text(b).c_str(),
		                          Value_Text(a).c_str()));
}

// The data set's stress period (0 the first) that holds the middle of each of the
// project's periods, -1 where none does; a steady run's one period is the data set's first.
std::vector<int> Period_Map(const FLOW_DATA_SET &d, const FLOW_DATA_SET &p)
{
	std::vector<int> map(p.PERLEN.size(), -1);
	if (d.ISS || p.ISS)
	{
		if (!map.empty() && !d.PERLEN.empty())
			map[0] = 0;
		return map;
	}
	double start = 0.0;
	for (size_t j = 0; j < p.PERLEN.size(); ++j)
	{
		const double middle = start + p.PERLEN[j] / 2.0;
		start += p.PERLEN[j];
		double from = 0.0;
		for (size_t i = 0; i < d.PERLEN.size() && map[j] < 0; ++i)
		{
			const double to = from + d.PERLEN[i];
			if (middle >= from && middle < to)
				map[j] = static_cast<int>(i);
			from = to;
		}
	}
	return map;
}

// The values of a period kept, or null.
template <class T>
const T *Period_Of(const std::map<std::string, std::vector<std::shared_ptr<const T>>> &kept, const std::string &name,
                   size_t period)
{
	auto found = kept.find(name);
	return found != kept.end() && period < found->second.size() ? found->second[period].get() : nullptr;
}

// The list packages by the names the engine's listing gives their values, in record order.
struct LIST_KIND
{
	const char *type;
	int values;
	const char *what[3];
	// A cell given another number of records; null where the engine takes the sum of the
	// cell's records (a well's rate).
	const char *records;
};
const LIST_KIND LIST_KINDS[] = {
	{"WEL", 1, {"Well rates (WEL Q)"}, nullptr},
	{"DRN", 2, {"Drain elevations (DRN Elevation)", "Drain conductances (DRN Cond)"}, "Number of drain records in a cell (DRN)"},
	{"RIV",
	 3,
	 {"River stages (RIV Stage)", "River conductances (RIV Cond)", "River bottoms (RIV Rbot)"},
	 "Number of river records in a cell (RIV)"},
	{"GHB",
	 2,
	 {"General-head boundary heads (GHB Bhead)", "General-head boundary conductances (GHB Cond)"},
	 "Number of general-head boundary records in a cell (GHB)"},
};

void Compare_Lists(const FLOW_DATA_SET &d, const FLOW_DATA_SET &p, const std::vector<int> &map,
                   std::vector<std::string> &lines)
{
	typedef std::array<int, 3> PLACE;
	typedef std::vector<const LIST_RECORD *> RECORDS;
	for (const LIST_KIND &kind : LIST_KINDS)
	{
		if (!d.packages.count(kind.type))
			continue;
		PERIOD_CHANGES values[3], records;
		for (size_t j = 0; j < map.size(); ++j)
		{
			if (map[j] < 0)
				continue;
			const size_t i = static_cast<size_t>(map[j]);
			const int period = map[j] + 1;
			// Each cell's records on either side, in file order; a record outside the grid is
			// not the project's (the import names it).
			std::map<PLACE, std::pair<RECORDS, RECORDS>> cells;
			auto gather = [&](const std::vector<LIST_RECORD> *list, int project) {
				if (list)
					for (const LIST_RECORD &r : *list)
						if (r.fields[0] >= 1 && r.fields[0] <= d.NLAY && r.fields[1] >= 1 && r.fields[1] <= d.NROW &&
						    r.fields[2] >= 1 && r.fields[2] <= d.NCOL)
						{
							auto &side = cells[{r.fields[0], r.fields[1], r.fields[2]}];
							(project ? side.second : side.first).push_back(&r);
						}
			};
			gather(Period_Of(d.lists, kind.type, i), 0);
			gather(Period_Of(p.lists, kind.type, j), 1);
			for (const auto &[place, both] : cells)
			{
				const RECORDS &a = both.first, &b = both.second;
				if (!kind.records)
				{
					double sum_a = 0.0, sum_b = 0.0;
					for (const LIST_RECORD *r : a)
						sum_a += r->values[0];
					for (const LIST_RECORD *r : b)
						sum_b += r->values[0];
					if (Value_Differs(sum_a, sum_b))
						values[0].Add(period, place, sum_a, sum_b);
					continue;
				}
				if (a.size() != b.size())
				{
					records.Add(period, place, static_cast<double>(a.size()), static_cast<double>(b.size()));
					continue;
				}
				for (size_t k = 0; k < a.size(); ++k)
					for (int v = 0; v < kind.values; ++v)
						if (Value_Differs(a[k]->values[v], b[k]->values[v]))
							values[v].Add(period, place, a[k]->values[v], b[k]->values[v]);
			}
		}
		if (!records.places.empty())
			lines.push_back(records.Line(kind.records));
		for (int v = 0; v < kind.values; ++v)
			if (!values[v].places.empty())
				lines.push_back(values[v].Line(kind.what[v]));
	}
}

// The arrays of the top layer's cells of each stress period, by the package that gives them.
struct PERIOD_ARRAY_KIND
{
	const char *name;
	const char *package;
	const char *what;
	const char *note; // why the project writes them otherwise, where it means to
};
const PERIOD_ARRAY_KIND PERIOD_ARRAY_KINDS[] = {
	{"RECH", "RCH", "Recharge (RECH)", ""},
	{"SURF", "EVT", "Evapotranspiration surface (SURF)",
	 " The project's evapotranspiration surface is the top of its top layer."},
	{"EVTR", "EVT", "Maximum evapotranspiration rate (EVTR)", ""},
	{"EXDP", "EVT", "Extinction depth (EXDP)", ""},
};

void Compare_Period_Arrays(const FLOW_DATA_SET &d, const FLOW_DATA_SET &p, const std::vector<int> &map,
                           std::vector<std::string> &lines)
{
	const size_t rows = static_cast<size_t>(d.NROW), cells = static_cast<size_t>(d.NCOL) * rows;
	for (const PERIOD_ARRAY_KIND &kind : PERIOD_ARRAY_KINDS)
	{
		if (!d.packages.count(kind.package))
			continue;
		PERIOD_CHANGES changes;
		// Periods that share their arrays on both sides differ where the last pair did.
		const std::vector<double> *last_a = nullptr, *last_b = nullptr;
		std::vector<size_t> differing;
		for (size_t j = 0; j < map.size(); ++j)
		{
			if (map[j] < 0)
				continue;
			const std::vector<double> *a = Period_Of(d.period_arrays, kind.name, static_cast<size_t>(map[j]));
			const std::vector<double> *b = Period_Of(p.period_arrays, kind.name, j);
			if (!a || a->size() != cells)
				continue;
			// A package the project does not write gives the engine none: 0 at every cell.
			if (b && b->size() != cells)
				b = nullptr;
			if (a != last_a || b != last_b || !last_a)
			{
				differing.clear();
				for (size_t at = 0; at < cells; ++at)
					if (Value_Differs((*a)[at], b ? (*b)[at] : 0.0))
						differing.push_back(at);
				last_a = a;
				last_b = b;
			}
			for (size_t at : differing)
				changes.Add(map[j] + 1, {0, static_cast<int>(at % rows) + 1, static_cast<int>(at / rows) + 1}, (*a)[at],
				            b ? (*b)[at] : 0.0);
		}
		if (!changes.places.empty())
			lines.push_back(changes.Line(kind.what) + kind.note);
	}
	if (d.packages.count("RCH") && p.packages.count("RCH"))
		Compare_Value("NRCHOP, the cells the recharge reaches", d.NRCHOP, p.NRCHOP, lines);
	if (d.packages.count("EVT") && p.packages.count("EVT"))
		Compare_Value("NEVTOP, the cells the evapotranspiration takes from", d.NEVTOP, p.NEVTOP, lines);
}

} // namespace

std::vector<std::string> Compare_Flow_Data_Sets(const FLOW_DATA_SET &d, const FLOW_DATA_SET &p)
{
	std::vector<std::string> lines;
	if (d.NLAY != p.NLAY || d.NROW != p.NROW || d.NCOL != p.NCOL)
	{
		lines.push_back(Gv_Format("The project's translation has %d layers, %d rows and %d columns where the data set "
		                          "has %d, %d and %d: no array of it compares.",
		                          p.NLAY, p.NROW, p.NCOL, d.NLAY, d.NROW, d.NCOL));
		return lines;
	}
	const size_t rows = static_cast<size_t>(d.NROW);
	std::vector<std::vector<char>> used;
	for (int L = 0; L < d.NLAY; ++L)
		used.push_back(d.Used_Cells(L));
	auto is_used = [&](int L, size_t at) { return L < d.NLAY && used[static_cast<size_t>(L)][at]; };
	auto each_cell = [&](const std::function<void(int L, int c, int r, size_t at)> &f) {
		for (int L = 0; L < d.NLAY; ++L)
			for (int c = 0; c < d.NCOL; ++c)
				for (int r = 0; r < d.NROW; ++r)
					f(L, c, r, static_cast<size_t>(c) * rows + static_cast<size_t>(r));
	};
	auto layer_of = [](const auto &layers, int L) -> decltype(&layers[0]) {
		return static_cast<size_t>(L) < layers.size() && !layers[static_cast<size_t>(L)].empty()
		           ? &layers[static_cast<size_t>(L)]
		           : nullptr;
	};

	// IBOUND: a dry cell that the engine may wet starts as an active dry cell.
	CHANGES ibound, heads;
	each_cell([&](int L, int c, int r, size_t at) {
		const auto *a = layer_of(d.ibound, L), *b = layer_of(p.ibound, L);
		if (!a || !b || (*a)[at] == (*b)[at])
			return;
		if ((*a)[at] == 0 && (*b)[at] == 1 && is_used(L, at))
			return;
		ibound.Add(L, r, c, (*a)[at], (*b)[at]);
	});
	// The starting heads of the cells the data set's engine starts from, and apart those of
	// its inactive cells, which the project may write otherwise.
	CHANGES inactive_heads;
	each_cell([&](int L, int c, int r, size_t at) {
		const auto *i = layer_of(d.ibound, L);
		const auto *a = layer_of(d.heads, L), *b = layer_of(p.heads, L);
		if (i && a && b && Value_Differs((*a)[at], (*b)[at]))
			((*i)[at] != 0 ? heads : inactive_heads).Add(L, r, c, (*a)[at], (*b)[at]);
	});
	if (ibound.cells)
		lines.push_back(Array_Line("IBOUND", ibound));
	if (heads.cells)
		lines.push_back(Array_Line("Starting heads (STRT)", heads));
	if (inactive_heads.cells)
		lines.push_back(Array_Line("Starting heads (STRT) of inactive cells", inactive_heads) +
		                " The engine starts no inactive cell from its head.");
	if (!d.read || !p.read)
		return lines;

	// The layer arrays at every cell, whether the engine takes it into the flow or not: what
	// the project writes for an inactive cell is a value of the data set changed too.
	for (const ARRAY_NAME &kind : LAYER_ARRAYS)
	{
		CHANGES changes;
		std::vector<int> missing;
		for (int L = 0; L < d.NLAY; ++L)
		{
			const std::vector<double> *a = d.Array(kind.name, L), *b = p.Array(kind.name, L);
			if (!a)
				continue;
			if (!b || b->size() != a->size())
			{
				missing.push_back(L + 1);
				continue;
			}
			for (int c = 0; c < d.NCOL; ++c)
				for (int r = 0; r < d.NROW; ++r)
				{
					const size_t at = static_cast<size_t>(c) * rows + static_cast<size_t>(r);
					if (Value_Differs((*a)[at], (*b)[at]))
						changes.Add(L, r, c, (*a)[at], (*b)[at]);
				}
		}
		if (changes.cells)
			lines.push_back(Array_Line(kind.what, changes));
		// The project's layers meet; a bottom lowered closes the gap to the layer below.
		if (changes.cells && std::string(kind.name) == "_bot" && changes.now < changes.was)
			lines.back() += " The project's layers meet, each layer's bottom the top of the one below: the gap the "
			                "data set leaves between them (a confining bed, whose leakance VCONT keeps its flow) is "
			                "closed by lowering the upper layer's bottom.";
		if (!missing.empty())
			lines.push_back(Gv_Format("%s of layer%s %s: the project's translation does not write it.", kind.what,
			                          missing.size() > 1 ? "s" : "", Number_List(missing).c_str()));
	}
	Compare_Vector("Anisotropy (TRPY)", "layer", d.TRPY, p.TRPY, lines);
	Compare_Vector("Column widths (DELR)", "column", d.DELR, p.DELR, lines);
	Compare_Vector("Row widths (DELC)", "row", d.DELC, p.DELC, lines);
	if (d.LAYCON != p.LAYCON)
		lines.push_back("Layer types (LAYCON): the project's translation gives the engine others.");
	Compare_Value("ISS", d.ISS, p.ISS, lines);
	// The heads the engine writes where it has none: the project's own markers.
	const bool hnoflo = Value_Differs(d.HNOFLO, p.HNOFLO), hdry = Value_Differs(d.HDRY, p.HDRY);
	if (hnoflo && hdry)
		lines.push_back(Gv_Format("HNOFLO and HDRY, the heads written for inactive cells and for cells that go dry: %s "
		                          "and %s from the project where the data set has %s and %s.",
		                          Value_Text(p.HNOFLO).c_str(), Value_Text(p.HDRY).c_str(),
		                          Value_Text(d.HNOFLO).c_str(), Value_Text(d.HDRY).c_str()));
	else if (hnoflo)
		Compare_Value("HNOFLO, the head written for inactive cells", d.HNOFLO, p.HNOFLO, lines);
	else if (hdry)
		Compare_Value("HDRY, the head written for cells that go dry", d.HDRY, p.HDRY, lines);
	// The periods of a run in time, where the project runs as many (the import reports
	// the periods it derives otherwise).
	if (!d.ISS && !p.ISS && d.PERLEN.size() == p.PERLEN.size())
	{
		Compare_Vector("Stress period lengths (PERLEN)", "period", d.PERLEN, p.PERLEN, lines);
		Compare_Vector("Time-step multipliers (TSMULT)", "period", d.TSMULT, p.TSMULT, lines);
		std::vector<int> steps;
		for (size_t i = 0; i < d.NSTP.size(); ++i)
			if (d.NSTP[i] != p.NSTP[i])
				steps.push_back(static_cast<int>(i) + 1);
		if (!steps.empty())
			lines.push_back(Gv_Format("Time steps (NSTP) of period%s %s: the project runs others.",
			                          steps.size() > 1 ? "s" : "", Number_List(steps).c_str()));
	}
	if (d.IWDFLG && p.IWDFLG)
	{
		Compare_Value("WETFCT", d.WETFCT, p.WETFCT, lines);
		Compare_Value("IWETIT", d.IWETIT, p.IWETIT, lines);
		Compare_Value("IHDWET", d.IHDWET, p.IHDWET, lines);
	}
	// What the stress packages give the engine in each period.
	const std::vector<int> map = Period_Map(d, p);
	Compare_Lists(d, p, map, lines);
	Compare_Period_Arrays(d, p, map, lines);
	return lines;
}

std::vector<std::string> Check_Project_Translation(const std::string &project_file, RUN_DATA &data,
                                                   const FLOW_DATA_SET &data_set, std::string &reason)
{
	RUN_SETTINGS run;
	const std::string settings = Project_Companion(project_file, ".GVR");
	if (!std::filesystem::exists(settings) || !run.Load(settings, nullptr))
	{
		reason = "its run settings file " + settings + " cannot be read.";
		return {};
	}
	SCRATCH_FOLDER scratch;
	if (scratch.Path().empty())
	{
		reason = "no folder can be made for its translation in " + Gv_Temp_Folder() + ".";
		return {};
	}
	const std::string &folder = scratch.Path();
	const int NL = data.domain->Layers();
	std::vector<double> trpy = run.trpy;
	trpy.resize(static_cast<size_t>(NL), 1.0);
	const std::string bas_path = folder + "/check.bas", bcf_path = folder + "/check.bcf";
	// The block-centred-flow package on its unit of the project's translation, read from
	// the package file itself.
	int iunit[24] = {};
	iunit[0] = 11;
	HEAD_SOURCE_SET sources;
	std::vector<std::unique_ptr<PACKAGE_TRANSLATOR>> writers;
	writers.emplace_back(new BCF2_TRANSLATOR(data.domain, bcf_path, run.run_type, data.conductivity, data.storage,
	                                         &run.layer_types, &run.rewetting, data.units, 0, trpy.data(), -1, 0));
	auto *bas = new BAS_TRANSLATOR(data.domain, data.units, bas_path, run.run_type, &run.stress_periods,
	                               run.head_option,
	                               run.head_option == HEADS_SURFER_GRIDS ? &run.grid_head_files : &run.ascii_head_files,
	                               &run.layer_heads, iunit, &run.ch_bin, -1, STATUS_LINES(), sources.Sources(), 1);
	bas->Set_Wetting(&run.rewetting, &run.layer_types);
	writers.emplace_back(bas);
	// The stress packages the data set has, written as the project's translation writes them.
	RUN_CONTEXT context(run, data);
	context.model = data.domain;
	context.units = data.units;
	context.run_type = run.run_type;
	context.periods = &run.stress_periods;
	context.trpy = trpy.data();
	context.well_trpy = run.rewetting.anisotropy_mode == 0 ? context.trpy : nullptr;
	context.iunit = iunit;
	const struct
	{
		const char *type;
		int slot;
	} stress[] = {{"WEL", IUNIT_WEL}, {"DRN", IUNIT_DRN}, {"RIV", IUNIT_RIV},
	              {"GHB", IUNIT_GHB}, {"RCH", IUNIT_RCH}, {"EVT", IUNIT_EVT}};
	std::vector<STRESS_FILE> written;
	for (const auto &package : stress)
	{
		const PACKAGE_ROW *row = Slot_Row(package.slot);
		if (!data_set.packages.count(package.type) || !row || !row->maker)
			continue;
		context.file = folder + "/check." + package.type;
		if (PACKAGE_TRANSLATOR *writer = row->maker(context))
		{
			writers.emplace_back(writer);
			written.push_back({package.type, context.file});
		}
	}
	for (const std::unique_ptr<PACKAGE_TRANSLATOR> &writer : writers)
	{
		const int translated = writer->Open() && writer->Translate();
		if (!translated)
			writer->Abandon();
		if (!translated || !writer->Close())
		{
			reason = "its translation stops: " + writer->Error_Text() + ".";
			return {};
		}
	}
	FLOW_DATA_SET project;
	std::string error;
	if (!Read_Flow_Data_Set(bas_path, bcf_path, project, error, written))
	{
		reason = "its translation cannot be read back: " + error + ".";
		return {};
	}
	return Compare_Flow_Data_Sets(data_set, project);
}
