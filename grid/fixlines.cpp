/*
 * Keeps lists of fixed grid lines in step with the grid, edits them by a clicked position, and
 * writes and reads them as text. A list is two parallel vectors: entry k holds a grid line's index
 * and the flag of the interval up to entry k + 1, and the coordinate vector holds its position, so
 * both must change together. The first and last entries are the outer grid lines. Positions are
 * snapped to the grid and then compared exactly. Indices go stale when lines are inserted or
 * removed; Sync_Fixed_Lines finds them again from the coordinates.
 */
#include "grid/fixlines.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

std::vector<double> Grid_Lines(MODEL_DOMAIN *domain, int rows)
{
	std::vector<double> lines;
	if (!domain)
		return lines;
	// n rows or columns are bounded by n + 1 lines.
	lines.resize(static_cast<size_t>(rows ? domain->Rows() : domain->Columns()) + 1);
	if (rows)
		domain->Row_Lines(lines.data());
	else
		domain->Column_Lines(lines.data());
	return lines;
}

// The domain is used without a test, so callers rule out null first.
double Snap_Grid_Line(MODEL_DOMAIN *domain, int rows, double value)
{
	return rows ? domain->Snap_Y(value) : domain->Snap_X(value);
}

// Lines at 0, 10, 25 and 40 give two entries, index 0 at 0 and index 3 at 40, with the one
// interval between them unflagged. Fewer than two lines leave the list empty.
void Create_Default_Fixed_Lines(FIXED_LINE_LIST &list, const std::vector<double> &lines)
{
	list.Free();
	if (lines.size() < 2)
		return;
	list.Append(0, 0, lines.front());
	list.Append(static_cast<int>(lines.size()) - 1, 0, lines.back());
}

void Sync_Fixed_Lines(FIXED_LINE_LIST &list, MODEL_DOMAIN *domain, int rows)
{
	int n = list.Count();
	if (n < 2 || !domain)
		return;
	std::vector<double> lines = Grid_Lines(domain, rows);
	int last = static_cast<int>(lines.size()) - 1;
	for (int k = 1; k <= n - 2; ++k)
	{
		double c = Snap_Grid_Line(domain, rows, list.coordinates[k]);
		// Searching from the line after the previous entry keeps the indices rising, and stopping
		// before the last line leaves that one to the final entry. If a line at 5 is inserted into
		// 0, 10, 20, 30, the fixed line at 20 moves from index 2 to 3. An inner entry whose line
		// is not found keeps its old index and coordinate.
		for (int i = std::max(list.entries[k - 1].first_line + 1, 0); i <= last - 1; ++i)
			if (lines[i] == c)
			{
				list.entries[k].first_line = i;
				list.coordinates[k] = c;
				break;
			}
	}
	// The final entry follows the grid's edge without a search, whatever its coordinate was.
	list.entries[n - 1].first_line = last;
	list.coordinates[n - 1] = lines[last];
}

static int Strictly_Between(double value, double a, double b)
{
	// Takes the bounds in either order, so it also serves an axis whose coordinates fall as the
	// index rises.
	return (a < value && value < b) || (b < value && value < a);
}

int Fix_Line(FIXED_LINE_LIST &list, MODEL_DOMAIN *domain, int rows, double p, double *fixed)
{
	int n = list.Count();
	if (n < 2 || !domain)
		return 0;
	std::vector<double> lines = Grid_Lines(domain, rows);
	int last = static_cast<int>(lines.size()) - 1;
	double c = Snap_Grid_Line(domain, rows, p);
	for (int j = 1; j < n; ++j)
	{
		// The test is strict, so a position that snaps to a line already fixed matches no interval
		// and the answer is 0.
		if (!Strictly_Between(c, list.coordinates[j - 1], list.coordinates[j]))
			continue;
		// The stored indices limit the search, so the list should be in step with the grid before
		// the call.
		int low = list.entries[j - 1].first_line, high = list.entries[j].first_line;
		for (int i = std::max(low + 1, 0); i < high && i <= last; ++i)
			if (lines[i] == c)
			{
				// The new line splits the interval; both parts keep its flag.
				list.entries.insert(list.entries.begin() + j, GRID_GROUP{i, list.entries[j - 1].selected});
				list.coordinates.insert(list.coordinates.begin() + j, c);
				if (fixed)
					*fixed = c;
				return 1;
			}
		return 0;
	}
	return 0;
}

int Release_Line(FIXED_LINE_LIST &list, double p)
{
	int n = list.Count();
	if (n <= 2)
		return 0;
	int nearest = 1;
	// Entry 0 is left out of the search from the start, as the first grid line cannot be released.
	double distance = std::fabs(p - list.coordinates[1]);
	for (int k = 2; k < n; ++k)
	{
		double d = std::fabs(p - list.coordinates[k]);
		// Along an ordered axis the distances only grow once they begin to, so the search can
		// stop. At equal distance the later line wins: with 0, 10, 20, 30 and p at 15, the line at
		// 20 goes.
		if (d > distance)
			break;
		distance = d;
		nearest = k;
	}
	// The first and the last grid line stay fixed.
	if (nearest == n - 1)
		nearest = n - 2;
	// The entry before takes over the merged interval, which ends up unflagged whichever half was
	// flagged. However far away p lies, one inner line is released.
	list.entries[nearest].selected = 0;
	list.entries[nearest - 1].selected = 0;
	list.entries.erase(list.entries.begin() + nearest);
	list.coordinates.erase(list.coordinates.begin() + nearest);
	return 1;
}

int Find_Interval(const FIXED_LINE_LIST &list, double p)
{
	int n = list.Count();
	if (n < 2)
		return -1;
	auto encloses = [&](int k) {
		double a = list.coordinates[k], b = list.coordinates[k + 1];
		return std::min(a, b) <= p && p <= std::max(a, b);
	};
	if (encloses(0))
		return 0;
	if (encloses(n - 2))
		return n - 2;
	for (int k = 1; k < n - 2; ++k)
		if (encloses(k))
			return k;
	return -1;
}

int Set_Interval_Flag(FIXED_LINE_LIST &list, double p, int flag)
{
	int k = Find_Interval(list, p);
	// Answers 1 only when the flag really changed; a point outside the list changes nothing.
	if (k < 0 || list.entries[k].selected == flag)
		return 0;
	list.entries[k].selected = flag;
	return 1;
}

// Compares exactly, so the value has to be a snapped one. The two outer lines do not count.
int Is_Inner_Fixed_Line(const FIXED_LINE_LIST &list, double value)
{
	for (int k = 1; k < list.Count() - 1; ++k)
		if (list.coordinates[k] == value)
			return 1;
	return 0;
}

// A fixed line at a or b itself does not count.
int Fixed_Line_Between(const FIXED_LINE_LIST &list, double a, double b)
{
	for (double c : list.coordinates)
		if (Strictly_Between(c, a, b))
			return 1;
	return 0;
}

// ---------------------------------------------------------------- the marks file

static const char *const COUNT_LINE = " The mark number: ";
// The reader trims this heading before comparing, but looks for the mark number line with its
// leading blank; a change to either text makes older files unreadable.
static const char *const TABLE_HEADER = "  N Line Step Coordinate ";

static int Write_Block(FILE *file, const FIXED_LINE_LIST &list)
{
	int ok = Gv_Fprintf(file, "%s%i\n\n", COUNT_LINE, list.Count()) >= 0;
	// An empty list is written as its count alone, and the reader expects no table heading after a
	// count of 0.
	if (list.Count() > 0)
	{
		ok = ok && Gv_Fprintf(file, "%s\n", TABLE_HEADER) >= 0;
		for (int k = 0; k < list.Count() && ok; ++k)
			ok = Gv_Fprintf(file, "%3i %4i %4i %s\n", k, list.entries[k].first_line, list.entries[k].selected,
					 Gv_Exact_Text(list.coordinates[k]).c_str()) >= 0;
	}
	return ok;
}

int Write_Marks(FILE *file, const FIXED_LINE_LIST &columns, const FIXED_LINE_LIST &rows)
{
	if (!file)
		return 0;
	int ok = Gv_Fprintf(file, "\tData to mark the grid.\n\n\t\tX direction\n\n") >= 0;
	ok = ok && Write_Block(file, columns);
	ok = ok && Gv_Fprintf(file, "\n\t\tY direction\n\n") >= 0;
	ok = ok && Write_Block(file, rows);
	return ok && std::ferror(file) == 0;
}

namespace {

// Reads the marks file line by line, remembering the line number for the error text.
struct MARKS_READER
{
	explicit MARKS_READER(FILE *file_) : file(file_) {}
	FILE *file;
	int number = 0;
	std::string line;
	std::string error;

	int Next()
	{
		if (!Gv_Read_Line(file, line))
			return 0;
		++number;
		return 1;
	}
	// Returns 0 so that a caller can set the error and give up in one statement.
	int Fail(const std::string &why)
	{
		error = "The grid marks file cannot be read: " + why;
		return 0;
	}
	std::string Where() const { return "line " + std::to_string(number); }

	static std::string Trimmed(const std::string &text)
	{
		size_t first = text.find_first_not_of(" \t");
		if (first == std::string::npos)
			return std::string();
		size_t last = text.find_last_not_of(" \t");
		return text.substr(first, last - first + 1);
	}

	int Block(const char *heading, FIXED_LINE_LIST &list)
	{
		// Looks at the current line before reading on, and skips whatever precedes the heading.
		while (Trimmed(line) != heading)
			if (!Next())
				return Fail(std::string("it has no \"") + heading + "\" block");
		while (line.compare(0, std::strlen(COUNT_LINE), COUNT_LINE) != 0)
			if (!Next())
				return Fail(std::string("the ") + heading + " block has no mark number");
		const char *count_text = line.c_str() + std::strlen(COUNT_LINE);
		char *end = nullptr;
		long count = std::strtol(count_text, &end, 10);
		// Only blanks may follow the number, so "12x" is refused. An overlong number comes back
		// from strtol as the largest long and fails the range test below.
		if (end == count_text || !Trimmed(end).empty())
			return Fail(Where() + " does not give the number of marks");
		if (count <= 0)
			return 1;
		// At least the first and the last grid line, and never more than the grid has.
		if (count < 2 || count > MAX_COLUMNS + 1)
			return Fail(Where() + " gives " + std::to_string(count) + " marks");
		// Reads at least one line, to get past the count line, and then skips blank ones.
		do
			if (!Next())
				return Fail(std::string("the ") + heading + " block ends before its marks");
		while (Trimmed(line).empty());
		if (Trimmed(line) != Trimmed(TABLE_HEADER))
			return Fail(Where() + " is not the heading of the marks");
		for (long k = 0; k < count; ++k)
		{
			if (!Next())
				return Fail(std::string("the ") + heading + " block ends after " + std::to_string(k) + " marks");
			int entry = 0, index = 0, flag = 0;
			double coordinate = 0.0;
			int used = 0;
			// %n stores how many characters were read and does not count towards the result, hence
			// 3. The leading entry number is read but not compared with k.
			if (std::sscanf(line.c_str(), "%3d %4d %4d%n", &entry, &index, &flag, &used) != 3)
				return Fail(Where() + " is not a mark");
			// The coordinate is its whole word: "1x.2" is no number, never its leading digits.
			const std::vector<std::string> words = Line_Words(line.substr(static_cast<size_t>(used)));
			if (words.empty())
				return Fail(Where() + " is not a mark");
			const bool whole = Whole_Real(words[0], coordinate);
			// Names the word at fault: the first when it is no number, else the extra one after
			// it.
			if (!whole || words.size() > 1)
				return Fail(Where() + " holds \"" + Gv_Excerpt(words[whole ? 1 : 0], 40) +
				            "\" where its coordinate stands");
			// Indices must start at 0 and rise strictly, so 0, 4, 4 fails at the third mark. The
			// editing functions rely on this order.
			int previous = k > 0 ? list.entries.back().first_line : -1;
			if ((k == 0 && index != 0) || index <= previous || index > MAX_COLUMNS)
				return Fail(Where() + " names grid line " + std::to_string(index));
			if ((flag != 0 && flag != 1) || !std::isfinite(coordinate))
				return Fail(Where() + " is not a mark");
			list.Append(index, flag, coordinate);
		}
		return 1;
	}
};

} // namespace

// Both lists are emptied at the start and again on failure, so a caller never gets columns without
// rows, nor keeps its old marks. The marks are not compared with a grid here, and the file stays
// open for the caller to close.
int Read_Marks(FILE *file, FIXED_LINE_LIST &columns, FIXED_LINE_LIST &rows, std::string &error)
{
	columns.Free();
	rows.Free();
	error.clear();
	MARKS_READER in(file);
	if (!file)
		return in.Fail("it does not open"), error = in.error, 0;
	if (in.Next() && in.Block("X direction", columns) && in.Block("Y direction", rows))
		return 1;
	columns.Free();
	rows.Free();
	error = in.error;
	return 0;
}
