#include "import/mfcheck.h"

#include "core/gvassert.h"
#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "import/fsm_bas.h"
#include "shell/projfile.h"
#include "translate/bas_tran.h"
#include "translate/bcf2tran.h"
#include "translate/headsrc.h"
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

int Read_Flow_Data_Set(const std::string &bas_path, const std::string &bcf_path, FLOW_DATA_SET &set,
                       std::string &error)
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
		bcf.sink = set.Sink();
		if (!bcf.Run())
		{
			error = bcf.Get_Error_Message();
			return 0;
		}
		set.Keep_Flow(bcf);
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

// The line of an array kind whose cells changed: how many, the first of them where there
// are several, and the largest change.
std::string Array_Line(const char *what, const CHANGES &changes)
{
	std::string first;
	if (changes.cells > 1)
	{
		for (const std::array<int, 3> &place : changes.first)
			first += Gv_Format("%slayer %d, row %d, column %d", first.empty() ? "" : "; ", place[0], place[1], place[2]);
		first = (changes.cells > static_cast<int>(changes.first.size()) ? " (the first: " : " (") + first + ")";
	}
	return Gv_Format("%s of layer%s %s: the project writes another value at %s%s; the largest change, at "
	                 "layer %d, row %d, column %d: %s in the data set, %s from the project.",
	                 what, changes.layers.size() > 1 ? "s" : "", Number_List(changes.layers).c_str(),
	                 Cells(changes.cells).c_str(), first.c_str(), changes.layer, changes.row, changes.column,
	                 Value_Text(changes.was).c_str(), Value_Text(changes.now).c_str());
}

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
	return lines;
}

std::vector<std::string> Check_Project_Translation(const std::string &project_file, MODEL_DOMAIN &model,
                                                   PROPERTY_LIST &conductivity, PROPERTY_LIST &storage,
                                                   const MODEL_UNITS &units, const FLOW_DATA_SET &data_set,
                                                   std::string &reason)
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
	const int NL = model.Layers();
	std::vector<double> trpy = run.trpy;
	trpy.resize(static_cast<size_t>(NL), 1.0);
	const std::string bas_path = folder + "/check.bas", bcf_path = folder + "/check.bcf";
	// The block-centred-flow package on its unit of the project's translation, read from
	// the package file itself.
	int iunit[24] = {};
	iunit[0] = 11;
	HEAD_SOURCE_SET sources;
	BCF2_TRANSLATOR bcf(&model, bcf_path, run.run_type, &conductivity, &storage, &run.layer_types, &run.rewetting,
	                    &units, 0, trpy.data(), -1, 0);
	BAS_TRANSLATOR bas(&model, &units, bas_path, run.run_type, &run.stress_periods, run.head_option,
	                   run.head_option == HEADS_SURFER_GRIDS ? &run.grid_head_files : &run.ascii_head_files,
	                   &run.layer_heads, iunit, &run.ch_bin, -1, STATUS_LINES(), sources.Sources(), 1);
	bas.Set_Wetting(&run.rewetting, &run.layer_types);
	for (PACKAGE_TRANSLATOR *writer : {static_cast<PACKAGE_TRANSLATOR *>(&bcf), static_cast<PACKAGE_TRANSLATOR *>(&bas)})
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
	if (!Read_Flow_Data_Set(bas_path, bcf_path, project, error))
	{
		reason = "its translation cannot be read back: " + error + ".";
		return {};
	}
	return Compare_Flow_Data_Sets(data_set, project);
}
