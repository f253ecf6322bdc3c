/*
 * Holds the velocity display settings and moves them to and from text in a fixed order: six value
 * lines, then up to three point lists, each under a tag line giving its count. Load walks that
 * order with local helpers that share one line buffer and one line counter, so a refusal can name
 * the line it came from. A damaged number costs only its own value or point, while a damaged count
 * ends the reading. Save and Load must change together, since the value lines carry no names and
 * are told apart by position alone.
 */
#include "results/vl_sett.h"

#include "core/numfmt.h"
#include "core/textio.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <cstdlib>
#include <cstring>

namespace {

const int LINE_LENGTH = 512;

int Read_Line(FILE *file, char *line)
{
	return file && std::fgets(line, LINE_LENGTH, file) != nullptr;
}

} // namespace

VELOCITY_SETTINGS::VELOCITY_SETTINGS()
{
}

VL_POINT_LIST *VELOCITY_SETTINGS::Points(int view)
{
	switch (view)
	{
	case 0:
		return &LVL;
	case 1:
		return &RVL;
	case 2:
		return &CVL;
	default:
		return nullptr;
	}
}

void VELOCITY_SETTINGS::Clear_Points()
{
	LVL.Clear();
	RVL.Clear();
	CVL.Clear();
}

int VELOCITY_SETTINGS::Save(FILE *file) const
{
	if (!file)
		return 0;
	int ok = std::fprintf(file, "%i\n%s\n%s\n%i\n%i %i %i\n%i\n", vectors, Gv_Exact_Text(scale).c_str(),
				 Gv_Exact_Text(direction_scale).c_str(), mode, outward, inward, in_plane, flags) > 0;
	static const char *const tags[3] = {"LVL", "RVL", "CVL"};
	// The casts are there because the lists are walked with First and Next; no point is changed.
	VL_POINT_LIST *lists[3] = {const_cast<VL_POINT_LIST *>(&LVL), const_cast<VL_POINT_LIST *>(&RVL),
		const_cast<VL_POINT_LIST *>(&CVL)};
	for (int k = 0; k < 3; ++k)
	{
		// An empty list gets no tag line, so Load goes straight on to the next tag or the end.
		if (!lists[k]->Count())
			continue;
		ok = ok && std::fprintf(file, "%s: %i\n", tags[k], lists[k]->Count()) > 0;
		for (POINT_2D *p = lists[k]->First(); p; p = lists[k]->Next())
			ok = ok && std::fprintf(file, "%s\n", Gv_Exact_Words({p->x, p->y}).c_str()) > 0;
	}
	return ok && !std::ferror(file);
}

int VELOCITY_SETTINGS::Load(FILE *file, const std::string &name)
{
	left_out.clear();
	char line[LINE_LENGTH];
	int number = 0;
	std::string refused;
	// A line of `count` numbers into `values`; a damaged one is named and leaves them as they were.
	auto Numbers = [&](double *values, int count, const char *what, const char *outcome) {
		double read[3] = {0.0, 0.0, 0.0};
		if (Whole_Reals(line, read, count, refused))
		{
			std::copy(read, read + count, values);
			return 1;
		}
		left_out.push_back(Refused_Number(name, number, refused, what) + outcome);
		return 0;
	};
	auto Next = [&]() {
		if (!Read_Line(file, line))
			return 0;
		++number;
		return 1;
	};
	// A line of `count` whole numbers in the range of an int (counts, modes, colours, flags).
	auto Integers = [&](int *values, int count, const char *what, const char *outcome) {
		double read[3];
		if (!Numbers(read, count, what, outcome))
			return 0;
		// All values are checked before one is stored: "4 1.5 2" as colours changes none of the
		// three. The INT_MAX limit keeps the casts below in range.
		for (int i = 0; i < count; ++i)
			if (read[i] != std::floor(read[i]) || std::fabs(read[i]) > INT_MAX)
			{
				left_out.push_back(Gv_Format("Line %d of %s: \"%s\" is not a whole number (%s)%s", number, name.c_str(),
					Gv_Exact_Text(read[i]).c_str(), what, outcome));
				return 0;
			}
		for (int i = 0; i < count; ++i)
			values[i] = static_cast<int>(read[i]);
		return 1;
	};
	const char *kept = "; the value before it is kept.";
	double value = 0.0;
	if (!Next())
		return 0;
	Integers(&vectors, 1, "the number of vectors", kept);
	if (!Next())
		return 0;
	if (Numbers(&value, 1, "the scale factor", kept))
		scale = value;
	if (!Next())
		return 0;
	if (Numbers(&value, 1, "the direction scale factor", kept))
		direction_scale = value;
	if (!Next())
		return 0;
	Integers(&mode, 1, "the display mode", kept);
	if (!Next())
		return 0;
	int colours[3];
	if (Integers(colours, 3, "the vector colours", "; the colours before them are kept."))
		outward = colours[0], inward = colours[1], in_plane = colours[2];
	if (!Next())
		return 0;
	Integers(&flags, 1, "the flags", kept);
	static const char *const tags[3] = {"LVL:", "RVL:", "CVL:"};
	while (Next())
	{
		VL_POINT_LIST *list = nullptr;
		int k = 0;
		// The loop steps k once more after a match, so the tag found is tags[k - 1]: "RVL:"
		// matches at 1, k ends at 2.
		for (; k < 3 && !list; ++k)
			if (std::strncmp(line, tags[k], 4) == 0)
				list = Points(k);
		if (!list)
			break;
		std::string what = std::string("a point of ") + std::string(tags[k - 1], 3);
		long count = 0;
		std::vector<std::string> words = Line_Words(line + 4);
		// The count must stand alone after the tag. For "LVL: 3 x" the word reported is "x", for
		// "LVL: -2" it is "-2".
		if (words.size() != 1 || !Whole_Integer(words[0], count) || count < 0)
		{
			// Without its count the list's lines cannot be told from what follows.
			std::string bad = words.empty()                 ? std::string()
				: !Whole_Integer(words[0], count) || words.size() == 1 ? words[0]
				                                                    : words[1];
			left_out.push_back(Refused_Number(name, number, bad,
				std::string("the point count of ") + std::string(tags[k - 1], 3)) + "; the rest of the file is left out.");
			break;
		}
		for (long i = 0; i < count; ++i)
		{
			if (!Next())
			{
				// A list promised 5 points and given 3 ends up empty; lists completed before it
				// stay, and the answer is 1 because the six value lines were read.
				list->Clear();
				return 1;
			}
			double xy[2];
			if (Numbers(xy, 2, what.c_str(), "; the point is left out."))
				list->Add(new POINT_2D(xy[0], xy[1]));
		}
	}
	return 1;
}
