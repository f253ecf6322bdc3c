/*
 * Turns the text of a pathline file into PATHLINE objects placed in model coordinates.
 * Read_Pathline_File opens the path and hands the stream to Read_Pathlines, which takes lines from
 * Next_Line, has FIELD_READER check nine fields in each record and adds the point to the pathline
 * of its particle id. Results gather in local containers and reach the caller's list and times
 * only after the last line has passed. Pathline_Grid supplies the index limits and the origin by
 * which records are checked and shifted.
 */
#include "particles/pl_file.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The next line without its ending; 0 at the end of the file, -1 when it is too long (the
// rest of it is passed over).
int Next_Line(FILE *file, std::string &line)
{
	line.clear();
	int c = getc_unlocked(file);
	if (c == EOF)
		return 0;
	int too_long = 0;
	// Up to 513 characters are stored, one more than the limit, so a line of 512 followed by a
	// carriage return still passes once the return is dropped below.
	for (; c != EOF && c != '\n'; c = getc_unlocked(file))
		if (static_cast<int>(line.size()) > PATHLINE_LINE_LENGTH)
			too_long = 1;
		else
			line += static_cast<char>(c);
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	return too_long || static_cast<int>(line.size()) > PATHLINE_LINE_LENGTH ? -1 : 1;
}

struct FIELD_READER
{
	// Moves on only past an accepted field, so after a failure it still stands before the
	// offending text, which the refusal then quotes.
	const char *at;
	const char *name = nullptr; // the field that failed

	int Integer(const char *field, long low, long high, long &value)
	{
		char *end = nullptr;
		errno = 0;
		value = std::strtol(at, &end, 10);
		// The number must end at a blank or at the end of the line: "12.5" is refused here, not
		// read as 12.
		if (end == at || errno == ERANGE || value < low || value > high || (*end && *end != ' ' && *end != '\t'))
		{
			name = field;
			return 0;
		}
		at = end;
		return 1;
	}
	int Real(const char *field, double &value)
	{
		char *end = nullptr;
		value = std::strtod(at, &end);
		// strtod also takes words such as "inf" and "nan", and answers infinity on overflow;
		// isfinite turns these down.
		if (end == at || !std::isfinite(value) || (*end && *end != ' ' && *end != '\t'))
		{
			name = field;
			return 0;
		}
		at = end;
		return 1;
	}
};

int Blank(const std::string &line)
{
	return line.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

int Read_Pathlines(FILE *file, const char *name, const PATHLINE_GRID &grid, PATHLINE_LIST &list,
	PATHLINE_TIMES &times, std::string &why)
{
	if (!file)
		return PATHLINE_FILE_MISSING;
	// Read into a list of the file's own first: a refused file leaves the caller's alone.
	std::vector<std::unique_ptr<PATHLINE>> read;
	struct PARTICLE
	{
		PATHLINE *pathline;
		PL_POINT *last;
	};
	std::unordered_map<long, PARTICLE> by_id; // the particle identifiers of this file
	PATHLINE_TIMES widened = times;
	std::string line;
	int number = 0;
	auto Refuse = [&](const std::string &text) {
		why = Gv_Format("Pathline file %s, line %i: %s", name ? name : "", number, text.c_str());
		return PATHLINE_FILE_BAD;
	};
	for (;;)
	{
		int got = Next_Line(file, line);
		if (got == 0)
			break;
		++number;
		if (got < 0)
			return Refuse(Gv_Format("the line is longer than %i characters", PATHLINE_LINE_LENGTH));
		// On an empty line line[0] is the terminating null, and Blank skips it. Skipped lines are
		// already counted, so a refusal names the line's true place in the file.
		if (line[0] == '@' || Blank(line))
			continue;
		FIELD_READER fields{line.c_str()};
		long id = 0, j = 0, i = 0, k = 0;
		double x = 0.0, y = 0.0, local_z = 0.0, z = 0.0, t = 0.0;
		// The chain stops at the first failing field, which name and at then describe. Text after
		// K is not looked at. An empty grid gives the index range 1 to 0, so it refuses every
		// record.
		if (!fields.Integer("the particle number", INT_MIN, INT_MAX, id) || !fields.Real("x", x) ||
			!fields.Real("y", y) || !fields.Real("the local z", local_z) || !fields.Real("z", z) ||
			!fields.Real("the time", t) || !fields.Integer("the column J", 1, grid.columns, j) ||
			!fields.Integer("the row I", 1, grid.rows, i) || !fields.Integer("the layer K", 1, grid.layers, k))
		{
			std::string rest(fields.at);
			size_t from = rest.find_first_not_of(" \t");
			if (from == std::string::npos)
				return Refuse(Gv_Format("%s is missing", fields.name));
			std::string word = rest.substr(from, rest.find_first_of(" \t", from) - from);
			return Refuse(Gv_Format("%s is not a valid number here (%s)", fields.name, word.c_str()));
		}
		auto found = by_id.find(id);
		if (found == by_id.end())
		{
			read.emplace_back(new PATHLINE);
			found = by_id.emplace(id, PARTICLE{read.back().get(), nullptr}).first;
		}
		PARTICLE &particle = found->second;
		double time = std::fabs(t);
		// A new particle has no last point, so its first record is kept and no pathline stays
		// empty.
		if (particle.last && particle.last->time == time)
			continue;
		PL_POINT *point = new PL_POINT;
		point->x = x + grid.x0;
		point->y = y + grid.y0;
		point->z = z;
		point->time = time;
		point->local_z = local_z;
		point->column = static_cast<int>(j);
		// Rows and layers are counted from the other end: with 10 rows, I = 1 becomes row 10 and I
		// = 10 becomes row 1.
		point->row = grid.rows - static_cast<int>(i) + 1;
		point->layer = grid.layers - static_cast<int>(k) + 1;
		particle.pathline->points.Add(point);
		particle.last = point;
		widened.Widen(time);
	}
	// A read error also ends the loop; without this test a file read in part would pass for a
	// whole one.
	if (std::ferror(file))
		return Refuse("the file cannot be read");
	for (std::unique_ptr<PATHLINE> &pathline : read)
		list.Add(pathline.release());
	times = widened;
	return PATHLINE_FILE_READ;
}

int Read_Pathline_File(const std::string &path, const PATHLINE_GRID &grid, PATHLINE_LIST &list,
	PATHLINE_TIMES &times, std::string &why)
{
	// Only a plain file is opened: a pipe in its place would be waited on without end.
	std::string found = Gv_Find_File(path);
	FILE *file = found.empty() ? nullptr : std::fopen(found.c_str(), "rb");
	if (!file)
		return PATHLINE_FILE_MISSING;
	int answer = Read_Pathlines(file, path.c_str(), grid, list, times, why);
	std::fclose(file);
	return answer;
}

PATHLINE_GRID Pathline_Grid(const MODEL_DOMAIN *domain)
{
	PATHLINE_GRID grid;
	if (!domain)
		return grid;
	grid.columns = domain->Columns();
	grid.rows = domain->Rows();
	grid.layers = domain->Layers();
	// There is one more line than there are cells, so element 0 exists even for a count of zero.
	std::vector<double> columns(static_cast<size_t>(grid.columns) + 1), rows(static_cast<size_t>(grid.rows) + 1);
	domain->Column_Lines(columns.data());
	domain->Row_Lines(rows.data());
	grid.x0 = columns[0];
	grid.y0 = rows[0];
	return grid;
}
