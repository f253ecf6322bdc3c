/*
 * Reads and writes the transport model's project files, text files that sit beside the project and
 * differ from it in extension. Write_Transport_File and Read_Transport_File choose between three
 * layouts by kind: settings that read and write themselves, schedules listed cell by cell, and a
 * value for each grid cell, with a property table ahead of it for the zone kinds. Schedule and
 * zone files are read aside and checked to the end before the model is changed, so a damaged one
 * leaves it as it was. The save and load functions run over the kinds and collect a message per
 * failure.
 */
#include "transport/trn_file.h"

#include "core/cell.h"
#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/dispset.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/utf8.h"
#include "core/workstep.h"
#include "properties/propdef.h"
#include "shell/module.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// "line 7 holds "1x.2", which is not a number (what)": the line is counted only when told.
std::string Not_A_Number(FILE *file, const NUMBER_SCAN &scan, const std::string &what)
{
	// An empty refused word means the scan ran out of line. The text built with + lives until
	// Gv_Format returns, being part of the same full expression, so its c_str() stays valid for
	// the call.
	const std::string &word = scan.Refused_Word();
	return Gv_Format("line %ld %s (%s).", Gv_Line_Read(file),
		word.empty() ? "ends before a number"
		             : ("holds \"" + Gv_Excerpt(word, 40) + "\", which is not a number").c_str(),
		what.c_str());
}

// Indexed by the TRANSPORT_ kind, so the order must follow that enumeration; a swap would send one
// kind's data into another's file.
const char *const EXTENSIONS[TRANSPORT_FILE_KINDS] = {".mth", ".mtv", ".mts", ".mtn", ".mti", ".mtt", ".mds", ".mtd",
	".mch", ".mcp"};

int Is_Schedule_File(int kind)
{
	return kind == TRANSPORT_RCH_CONC || kind == TRANSPORT_EVT_CONC || kind == TRANSPORT_SOURCE_CONC;
}

int Is_Zone_File(int kind)
{
	return kind == TRANSPORT_CONST_CONC || kind == TRANSPORT_INITIAL_CONC || kind == TRANSPORT_DISPERSIVITY ||
	       kind == TRANSPORT_CHEM_ZONES;
}

// ---------------------------------------------------------------- schedules

template <class PERIOD> void Write_Schedule(TEXT_OUT &out, DLLIST<PERIOD> *list)
{
	if (!list)
	{
		out.Text("0\n");
		return;
	}
	out.Text(Gv_Format("%i\n", list->Count()).c_str());
	for (const PERIOD *period = list->First(); period; period = list->Next())
		out.Text((Gv_Exact_Words({period->Start(), period->Stop(), period->Get_Value()}) + "\n").c_str());
}

// The cell's schedule of the file's kind, null when it has none.
const void *Schedule_Of(const CELL *cell, int kind)
{
	const CELL_TRANSPORT_DATA &data = cell->mt3d_bnd;
	if (kind == TRANSPORT_RCH_CONC)
		return data.rch_conc_list;
	if (kind == TRANSPORT_EVT_CONC)
		return data.evt_conc_list;
	return data.point_source_list;
}

void Write_Cell_Schedule(TEXT_OUT &out, const CELL *cell, int kind)
{
	const CELL_TRANSPORT_DATA &data = cell->mt3d_bnd;
	if (kind == TRANSPORT_RCH_CONC)
		Write_Schedule(out, data.rch_conc_list);
	else if (kind == TRANSPORT_EVT_CONC)
		Write_Schedule(out, data.evt_conc_list);
	else
		Write_Schedule(out, data.point_source_list);
}

// A schedule read aside: its periods as start, stop, concentration.
struct STAGED_SCHEDULE
{
	CELL *cell;
	std::vector<double> values;
};

template <class PERIOD> DLLIST<PERIOD> *Make_Schedule(const std::vector<double> &values)
{
	DLLIST<PERIOD> *list = new DLLIST<PERIOD>;
	// Three values make a period: six values give two, at i = 0 and i = 3. The test on i + 2
	// leaves out an incomplete group at the end.
	for (size_t i = 0; i + 2 < values.size(); i += 3)
		list->Add(new PERIOD(values[i], values[i + 1], values[i + 2]));
	return list;
}

template <class PERIOD> void Replace_Schedule(DLLIST<PERIOD> *&list, const std::vector<double> &values)
{
	// `list` refers to the cell's own pointer, so the cell gets the new list in place of the
	// deleted one. A cell named twice in a file ends with the later schedule.
	delete list;
	list = Make_Schedule<PERIOD>(values);
}

int Read_Header(FILE *file, const MODEL_DOMAIN *domain, int each_must_match, std::string &why, int &other_grid)
{
	// The same order as Write_Transport_File uses. A return of 0 means an unreadable header;
	// another grid is a return of 1 with `other_grid` set, so callers must test both.
	const char *names[3] = {"layer", "column", "row"};
	const long expected[3] = {domain->Layers(), domain->Columns(), domain->Rows()};
	int differ = 0;
	std::string line;
	for (int i = 0; i < 3; ++i)
	{
		if (!Gv_Read_Line(file, line))
		{
			why = Gv_Format("its %s count is missing.", names[i]);
			return 0;
		}
		NUMBER_SCAN scan(line.c_str());
		long value = scan.Whole_Words().Integer();
		if (scan.Failed())
		{
			why = Not_A_Number(file, scan, Gv_Format("its %s count", names[i]));
			return 0;
		}
		if (value < 0)
		{
			why = Gv_Format("its %s count \"%s\" is not a count.", names[i], Gv_Excerpt(line, 40).c_str());
			return 0;
		}
		if (value != expected[i])
		{
			++differ;
			// Zone files stop at the first difference, as their values are placed purely by
			// position. Schedule files name their cells, so one made for 3 layers, 40 columns and
			// 50 rows is still taken into a grid of 3, 60 and 70: just two counts differ.
			if (each_must_match)
			{
				other_grid = 1;
				return 1;
			}
		}
	}
	// A schedule file is another grid's only when all three counts differ.
	other_grid = differ == 3;
	return 1;
}

int Read_Schedules(FILE *file, TRANSPORT_DATA &data, int kind, std::string &why)
{
	std::string line;
	int other_grid = 0;
	if (!Read_Header(file, data.domain, 0, why, other_grid))
		return TRANSPORT_DAMAGED;
	if (other_grid)
		return TRANSPORT_OTHER_GRID;
	Gv_Read_Line(file, line);
	std::vector<STAGED_SCHEDULE> staged;
	long record = 0;
	while (Gv_Read_Line(file, line))
	{
		if (line.find_first_not_of(" \t\r") == std::string::npos)
			continue;
		++record;
		long index[3];
		for (int i = 0; i < 3; ++i)
		{
			// The layer is on the line the outer loop has already read, so only column and row
			// fetch a new one.
			if (i > 0 && !Gv_Read_Line(file, line))
			{
				why = Gv_Format("schedule %ld ends before its cell's row.", record);
				return TRANSPORT_DAMAGED;
			}
			NUMBER_SCAN scan(line.c_str());
			index[i] = scan.Whole_Words().Integer();
			if (scan.Failed())
			{
				why = Not_A_Number(file, scan, Gv_Format("the cell of schedule %ld", record));
				return TRANSPORT_DAMAGED;
			}
		}
		if (!Gv_Read_Line(file, line))
		{
			why = Gv_Format("schedule %ld has no period count.", record);
			return TRANSPORT_DAMAGED;
		}
		NUMBER_SCAN count_scan(line.c_str());
		long count = std::max(0L, count_scan.Whole_Words().Integer());
		if (count_scan.Failed())
		{
			why = Not_A_Number(file, count_scan, Gv_Format("the period count of schedule %ld", record));
			return TRANSPORT_DAMAGED;
		}
		// Indexes are held below 32768 before the cast to int, so that a huge number cannot wrap
		// round to a real cell.
		STAGED_SCHEDULE schedule;
		// A cell outside the grid takes nothing, but its periods are read past.
		schedule.cell = index[0] >= 0 && index[0] < 32768 && index[1] >= 0 && index[1] < 32768 && index[2] >= 0 &&
		                        index[2] < 32768
		                    ? data.domain->Cell(static_cast<int>(index[0]), static_cast<int>(index[1]),
		                          static_cast<int>(index[2]))
		                    : nullptr;
		for (long p = 0; p < count; ++p)
		{
			if (!Gv_Read_Line(file, line))
			{
				why = Gv_Format("schedule %ld ends after %ld of its %ld periods.", record, p, count);
				return TRANSPORT_DAMAGED;
			}
			NUMBER_SCAN scan(line.c_str());
			scan.Whole_Words();
			double values[3];
			for (double &value : values)
				value = scan.Real();
			if (scan.Failed())
			{
				why = Not_A_Number(file, scan, Gv_Format("period %ld of schedule %ld", p + 1, record));
				return TRANSPORT_DAMAGED;
			}
			// Periods of a cell outside the grid are scanned all the same: a bad number there
			// still makes the file damaged, and leaving the lines unread would lose the start of
			// the next record.
			if (schedule.cell)
				schedule.values.insert(schedule.values.end(), values, values + 3);
		}
		if (schedule.cell)
			staged.push_back(std::move(schedule));
	}
	// Nothing below can refuse the file, so the model changes only now. Cells the file does not
	// name keep the schedules they have.
	for (const STAGED_SCHEDULE &schedule : staged)
	{
		CELL_TRANSPORT_DATA &cell = schedule.cell->mt3d_bnd;
		if (kind == TRANSPORT_RCH_CONC)
			Replace_Schedule(cell.rch_conc_list, schedule.values);
		else if (kind == TRANSPORT_EVT_CONC)
			Replace_Schedule(cell.evt_conc_list, schedule.values);
		else
			Replace_Schedule(cell.point_source_list, schedule.values);
	}
	return TRANSPORT_READ;
}

// ---------------------------------------------------------------- zones

PROPERTY_LIST *Zone_List(const TRANSPORT_DATA &data, int kind)
{
	// TRANSPORT_ACTIVE has no table and would fall through to the chemical list, so callers test
	// the kind first.
	switch (kind)
	{
	case TRANSPORT_CONST_CONC:
		return data.constant;
	case TRANSPORT_INITIAL_CONC:
		return data.initial;
	case TRANSPORT_DISPERSIVITY:
		return data.dispersivity;
	default:
		return data.chemical;
	}
}

int Cell_Value(const CELL *cell, int kind)
{
	switch (kind)
	{
	case TRANSPORT_CONST_CONC:
		// Stored one higher than the cell's reference: reference 0, no property, is written as 1,
		// and reference 2 as 3. Set_Cell_Value takes the 1 off again, so the two must change
		// together.
		return cell->Cncn_Ref() + 1;
	case TRANSPORT_INITIAL_CONC:
		return cell->Init_Ref();
	case TRANSPORT_DISPERSIVITY:
		return cell->Disp_Ref();
	case TRANSPORT_CHEM_ZONES:
		return cell->Chrc_Ref();
	default:
		return cell->Transport_Active() ? 1 : 0;
	}
}

void Set_Cell_Value(CELL *cell, int kind, int value)
{
	switch (kind)
	{
	case TRANSPORT_CONST_CONC:
		cell->Set_Cncn_Ref(static_cast<int16_t>(value - 1));
		break;
	case TRANSPORT_INITIAL_CONC:
		cell->Set_Init_Ref(static_cast<int16_t>(value));
		break;
	case TRANSPORT_DISPERSIVITY:
		cell->Set_Disp_Ref(static_cast<int16_t>(value));
		break;
	case TRANSPORT_CHEM_ZONES:
		cell->Set_Chrc_Ref(static_cast<int16_t>(value));
		break;
	default:
		cell->Set_Transport_Active(value == 1 ? 1 : 0);
		break;
	}
}

// One record of a zone table at the file's position; null when none is readable there.
PROPERTY_DEFINITION *Read_Record(FILE *file, int kind, std::string &why)
{
	// The smart pointer owns the record until it has been read: a failed read frees it and gives
	// null, a good one passes ownership to the caller. Constant concentration alone fills `why`.
	switch (kind)
	{
	case TRANSPORT_CONST_CONC:
	{
		std::unique_ptr<CONST_CONC_PROPERTY> property(new CONST_CONC_PROPERTY);
		return property->Read(file, &why) ? property.release() : nullptr;
	}
	case TRANSPORT_INITIAL_CONC:
	{
		std::unique_ptr<INIT_CONC_PROPERTY> property(new INIT_CONC_PROPERTY(file));
		return property->Read_Failed() ? nullptr : property.release();
	}
	case TRANSPORT_DISPERSIVITY:
	{
		std::unique_ptr<DISPERSIVITY_PROPERTY> property(new DISPERSIVITY_PROPERTY(file));
		return property->Read_Failed() ? nullptr : property.release();
	}
	default:
	{
		std::unique_ptr<CHEMICAL_REACTION_PROPERTY> property(new CHEMICAL_REACTION_PROPERTY(file));
		return property->Read_Failed() ? nullptr : property.release();
	}
	}
}

void Write_Cells(TEXT_OUT &out, const MODEL_DOMAIN *domain, int kind)
{
	for (int k = 0; k < domain->Layers(); ++k)
	{
		// The model's last row is printed first in each layer. Read_Cells and Store_Cells walk the
		// grid in this same order, and the values carry no indexes that would show a mismatch.
		for (int r = domain->Rows() - 1; r >= 0; --r)
		{
			for (int c = 0; c < domain->Columns(); ++c)
			{
				const CELL *cell = domain->Cell(k, c, r);
				out.Integer(cell ? Cell_Value(cell, kind) : 0);
				out.Char(' ');
			}
			out.Char('\n');
		}
		out.Char('\n');
	}
}

// The cell values of every layer, bottom layer first, rows from the last; an ignored line
// after each layer.
int Read_Cells(FILE *file, const MODEL_DOMAIN *domain, int kind, std::vector<int> &values, std::string &why)
{
	const int NL = domain->Layers(), NC = domain->Columns(), NR = domain->Rows();
	values.assign(static_cast<size_t>(NL) * NC * NR, 0);
	// Constant concentration may go one beyond the 16-bit range, because Set_Cell_Value subtracts
	// 1 before narrowing: 32768 becomes 32767, the highest reference a cell can hold.
	const long lowest = kind == TRANSPORT_CONST_CONC ? 1 : (kind == TRANSPORT_ACTIVE ? 0 : INT16_MIN);
	const long highest = kind == TRANSPORT_CONST_CONC ? INT16_MAX + 1L : INT16_MAX;
	std::string line;
	size_t at = 0;
	for (int k = 0; k < NL; ++k)
	{
		for (int r = NR - 1; r >= 0; --r)
		{
			if (!Gv_Read_Line(file, line))
			{
				why = Gv_Format("it ends before row %d of layer %d.", NR - r, NL - k);
				return 0;
			}
			NUMBER_SCAN scan(line.c_str());
			scan.Whole_Words();
			for (int c = 0; c < NC; ++c)
			{
				long value = scan.Integer();
				// A refused word is text that is not a number; a failure without one means the
				// line is too short, which gets its own message.
				if (scan.Failed() && !scan.Refused_Word().empty())
				{
					why = Not_A_Number(file, scan, Gv_Format("column %d of row %d of layer %d", c + 1, NR - r, NL - k));
					return 0;
				}
				if (scan.Failed())
				{
					why = Gv_Format("row %d of layer %d has no value for column %d.", NR - r, NL - k, c + 1);
					return 0;
				}
				if (kind != TRANSPORT_ACTIVE && (value < lowest || value > highest))
				{
					why = Gv_Format("row %d of layer %d holds %ld for column %d.", NR - r, NL - k, value, c + 1);
					return 0;
				}
				// Narrows to int without wrapping. This matters for TRANSPORT_ACTIVE, whose values
				// skip the range test: 70000 becomes 32768 and -7 becomes -1, and Set_Cell_Value
				// takes both as inactive.
				values[at++] = static_cast<int>(std::max(-1L, std::min(value, 1L + INT16_MAX)));
			}
		}
		Gv_Read_Line(file, line);
	}
	return 1;
}

void Store_Cells(const MODEL_DOMAIN *domain, int kind, const std::vector<int> &values)
{
	size_t at = 0;
	for (int k = 0; k < domain->Layers(); ++k)
	{
		// `at` moves on even where the grid has no cell, or each later value would land one cell
		// off.
		for (int r = domain->Rows() - 1; r >= 0; --r)
			for (int c = 0; c < domain->Columns(); ++c, ++at)
				if (CELL *cell = domain->Cell(k, c, r))
					Set_Cell_Value(cell, kind, values[at]);
		Gv_Work_Step();
	}
}

int Read_Zones(FILE *file, TRANSPORT_DATA &data, int kind, std::string &why)
{
	int other_grid = 0;
	if (!Read_Header(file, data.domain, 1, why, other_grid))
		return TRANSPORT_DAMAGED;
	if (other_grid)
		return TRANSPORT_OTHER_GRID;
	std::string line;
	// Owned here until the file has passed its checks, so an early return frees the records and
	// leaves the model's table alone.
	std::vector<std::unique_ptr<PROPERTY_DEFINITION>> records;
	if (kind != TRANSPORT_ACTIVE)
	{
		if (!Gv_Read_Line(file, line))
		{
			why = "its record count is missing.";
			return TRANSPORT_DAMAGED;
		}
		NUMBER_SCAN scan(line.c_str());
		long count = scan.Whole_Words().Integer();
		if (scan.Failed() || count < 0)
		{
			why = Gv_Format("its record count \"%s\" is not a count.", Gv_Excerpt(line, 40).c_str());
			return TRANSPORT_DAMAGED;
		}
		for (long i = 0; i < count; ++i)
		{
			std::string reason;
			PROPERTY_DEFINITION *record = Read_Record(file, kind, reason);
			if (!record)
			{
				why = Gv_Format("record %ld of %ld is not readable", i + 1, count) +
				      (reason.empty() ? std::string(".") : ": " + reason);
				return TRANSPORT_DAMAGED;
			}
			records.emplace_back(record);
		}
	}
	Gv_Read_Line(file, line);
	std::vector<int> values;
	if (!Read_Cells(file, data.domain, kind, values, why))
		return TRANSPORT_DAMAGED;
	// A cell may refer only to a property the file defines: constant-concentration property
	// n is record n + 1 (written n + 1), chemical reaction zone n record n.
	if (kind == TRANSPORT_CONST_CONC || kind == TRANSPORT_CHEM_ZONES)
	{
		// With 3 constant-concentration records, a written 3 is property 2, held by record 3, and
		// passes; a 4 is refused as property 3. A written 1 means no property and passes even when
		// the table is empty.
		int count = static_cast<int>(records.size());
		for (int value : values)
			if (value > count && (kind != TRANSPORT_CONST_CONC || value > 1))
			{
				why = kind == TRANSPORT_CONST_CONC
				          ? Gv_Format("a cell refers to constant concentration property %d, which it does not define.",
				                value - 1)
				          : Gv_Format("a cell refers to chemical reaction zone %d, which it does not define.", value);
				return TRANSPORT_DAMAGED;
			}
	}
	if (kind != TRANSPORT_ACTIVE)
	{
		// Table and cell references are replaced together, after the last test that can fail, so
		// that cells are not left referring to a table from another file.
		PROPERTY_LIST *list = Zone_List(data, kind);
		list->Clear();
		for (auto &record : records)
			list->Add(record.release());
	}
	Store_Cells(data.domain, kind, values);
	return TRANSPORT_READ;
}

} // namespace

TRANSPORT_DATA TRANSPORT_TABLES::Data(MODEL_DOMAIN *domain)
{
	// The result points at the members of this object, so it must not outlive it, and reading a
	// file through it fills these tables.
	TRANSPORT_DATA data;
	data.domain = domain;
	data.dispersivity = &dispersivity;
	data.initial = &initial;
	data.constant = &constant;
	data.chemical = &chemical;
	data.dispersion = &dispersion;
	data.chemistry = &chemistry;
	return data;
}

const char *Transport_Extension(int kind)
{
	return kind >= 0 && kind < TRANSPORT_FILE_KINDS ? EXTENSIONS[kind] : nullptr;
}

std::string Transport_File_Name(const std::string &project_path, int kind)
{
	const char *extension = Transport_Extension(kind);
	if (!extension || project_path.size() < 3)
		return std::string();
	// The last three characters are replaced and the dot before them kept, hence extension + 1:
	// "site.abc" with ".mth" gives "site.mth". The project's own extension must therefore have
	// three letters.
	return project_path.substr(0, project_path.size() - 3) + (extension + 1);
}

int Write_Transport_File(FILE *file, const TRANSPORT_DATA &data, int kind)
{
	if (!file)
		return 0;
	if (kind == TRANSPORT_DISPERSION)
		return data.dispersion->Write(file);
	if (kind == TRANSPORT_CHEMISTRY)
		return data.chemistry->Write(file);
	const MODEL_DOMAIN *domain = data.domain;
	Gv_Fprintf(file, "%d\n%d\n%d\n", domain->Layers(), domain->Columns(), domain->Rows());
	if (Is_Schedule_File(kind))
	{
		TEXT_OUT out(file);
		out.Char('\n');
		for (int k = 0; k < domain->Layers(); ++k)
		{
			for (int c = 0; c < domain->Columns(); ++c)
				for (int r = domain->Rows() - 1; r >= 0; --r)
				{
					const CELL *cell = domain->Cell(k, c, r);
					if (!cell || !Schedule_Of(cell, kind))
						continue;
					out.Text(Gv_Format("%d\n%d\n%d\n", cell->Layer(), cell->Column(), cell->Row()).c_str());
					Write_Cell_Schedule(out, cell, kind);
				}
			// A large grid's cells are walked for the few with a schedule: the windows stay
			// painted meanwhile.
			Gv_Work_Step();
		}
		// A write error may show only when buffered text goes out, so the flush and the stream's
		// state are both asked.
		return out.Flush() && !std::ferror(file);
	}
	if (Is_Zone_File(kind))
	{
		PROPERTY_LIST *list = Zone_List(data, kind);
		Gv_Fprintf(file, "%d\n", list->Count());
		for (const PROPERTY_DEFINITION *record = list->First(); record; record = list->Next())
			record->Save(file);
	}
	std::fputs("\n", file);
	TEXT_OUT out(file);
	Write_Cells(out, domain, kind);
	return out.Flush() && !std::ferror(file);
}

int Read_Transport_File(FILE *file, TRANSPORT_DATA &data, int kind, std::string *why)
{
	std::string reason;
	int answer = TRANSPORT_DAMAGED;
	if (!file || kind < 0 || kind >= TRANSPORT_FILE_KINDS)
		reason = "there is no such file.";
	else if (kind == TRANSPORT_DISPERSION)
		answer = data.dispersion->Read(file, &reason);
	else if (kind == TRANSPORT_CHEMISTRY)
		answer = data.chemistry->Read(file, &reason);
	else if (Is_Schedule_File(kind))
		answer = Read_Schedules(file, data, kind, reason);
	else
		answer = Read_Zones(file, data, kind, reason);
	if (answer == TRANSPORT_DAMAGED && why)
		*why = reason;
	return answer;
}

void Build_Layer_Chemistry(TRANSPORT_DATA &data)
{
	MODEL_DOMAIN *domain = data.domain;
	CHEMICAL_REACTION_SETTINGS *settings = data.chemistry;
	data.chemical->Clear();
	const int NL = domain->Layers();
	for (int k = NL - 1; k >= 0; --k)
	{
		// Zones count from the top layer and are added in rising order, so zone n is record n.
		// With 3 layers, k = 2 is zone 1 with settings entry 0, and k = 0 is zone 3 with entry 2.
		// Layers beyond the LAYERS entries share the last one.
		int zone = NL - k;
		int e = std::min(NL - 1 - k, static_cast<int>(CHEMICAL_REACTION_SETTINGS::LAYERS) - 1);
		data.chemical->Add(new CHEMICAL_REACTION_PROPERTY(zone, settings->first_sorption[e], settings->second_sorption[e],
			settings->bulk_density[e], settings->dissolved_rate[e], settings->sorbed_rate[e]));
		for (int c = 0; c < domain->Columns(); ++c)
			for (int r = 0; r < domain->Rows(); ++r)
				if (CELL *cell = domain->Cell(k, c, r))
					cell->Set_Chrc_Ref(static_cast<int16_t>(zone));
	}
}

std::vector<std::string> Save_Transport_Files(const std::string &project_path, const TRANSPORT_DATA &data)
{
	std::vector<std::string> failures;
	for (int kind = 0; kind < TRANSPORT_FILE_KINDS; ++kind)
	{
		std::string name = Transport_File_Name(project_path, kind);
		if (name.empty())
			continue;
		SAFE_FILE out(name);
		// Commit comes last, after a complete write. A failure is recorded and the loop goes on,
		// so one file that cannot be written does not hold back the rest.
		if (!out.File() || !Write_Transport_File(out.File(), data, kind) || !out.Commit())
			failures.push_back(out.Refusal().empty()
			                       ? Gv_Format("The transport file %s could not be written.", name.c_str())
			                       : Gv_With_Reason(Gv_Format("The transport file %s could not be written", name.c_str()),
			                                        out.Refusal()));
	}
	return failures;
}

namespace {

int Load_One(const std::string &project_path, TRANSPORT_DATA &data, int kind, std::vector<std::string> &failures)
{
	std::string name = Transport_File_Name(project_path, kind);
	FILE *file = name.empty() ? nullptr : std::fopen(name.c_str(), "r");
	// A missing file is no failure: the answer only tells the caller that nothing was read, and no
	// message is added.
	if (!file)
		return TRANSPORT_OTHER_GRID;
	std::string why;
	int answer = Read_Transport_File(file, data, kind, &why);
	std::fclose(file);
	if (answer == TRANSPORT_OTHER_GRID)
		why = "it was made for another grid.";
	// A file not taken in stays the user's: the next save keeps it as .bak. One the project
	// holds was made for the grid its unread grid file holds: the grid's box has said so.
	if (answer != TRANSPORT_READ && !Held_Unread(name))
	{
		Gv_Keep_Unread(name);
		failures.push_back(Gv_Format("The transport file %s cannot be read: %s Saving keeps it as %s.bak.", name.c_str(),
			why.c_str(), name.c_str()));
	}
	return answer;
}

} // namespace

std::vector<std::string> Load_Transport_Files(const std::string &project_path, TRANSPORT_DATA &data,
	const std::function<int()> &mt3d_version)
{
	std::vector<std::string> failures;
	// The chemical zones are left for last because they depend on the version, and `mt3d_version`
	// is called only once this loop is done.
	for (int kind = 0; kind < TRANSPORT_CHEM_ZONES; ++kind)
		Load_One(project_path, data, kind, failures);
	// The order of the tests matters: for a version other than 3 the zone file is not opened and
	// cannot add a failure. Then, as when the file is missing, damaged or of another grid, the
	// zones are built from the layer settings in `data.chemistry`.
	if (!(mt3d_version && mt3d_version() == 3 && Load_One(project_path, data, TRANSPORT_CHEM_ZONES, failures) ==
	                                                  TRANSPORT_READ))
		Build_Layer_Chemistry(data);
	return failures;
}
