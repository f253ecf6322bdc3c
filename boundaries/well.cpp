/*
 * Keeps one well's data: names cut to their field, screens as disjoint intervals, pumping periods,
 * and the text record in the well file. The lists carry their own cursor, moved by First and Next,
 * and Remove takes the item under it, so a loop that removes a screen starts again from the front
 * or ends. Add_Interval passes new ground to Add_Screen, which merges. Write and Read must agree
 * line by line, and RECORD_READER turns a missing or damaged line into the message that Read hands
 * back.
 */
#include "boundaries/well.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void Copy_Name(char *target, const char *text)
{
	Gv_Copy_Cut(target, WELL_NAME_LENGTH + 1, text);
}

std::string Shortened_Name_Note(const char *what, const std::string &name)
{
	std::string kept = Gv_Cut_UTF8(name, WELL_NAME_LENGTH);
	if (kept == name)
		return std::string();
	return Gv_Format("%s \"%s\" is longer than %d bytes; it is kept as \"%s\".", what, name.c_str(), WELL_NAME_LENGTH,
		kept.c_str());
}

namespace {

bool Inside(double v, double low, double high)
{
	// Both ends count, so a screen 10..20 and one from 20 upwards meet at 20.
	return low <= v && v <= high;
}

// The first two fields of a line split at a separator; runs of it count as one and a
// leading one is skipped. Missing fields are empty.
void Two_Fields(const std::string &line, char separator, std::string fields[2])
{
	// Split at blanks, "a  b c" gives "a" and "b". A line without a first field returns before the
	// second string is cleared, so callers pass fresh strings.
	size_t at = 0;
	for (int i = 0; i < 2; ++i)
	{
		fields[i].clear();
		at = line.find_first_not_of(separator, at);
		if (at == std::string::npos)
			return;
		size_t end = line.find(separator, at);
		fields[i] = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
		at = end;
	}
}

// Reads the lines of one well record, naming the field that is missing or damaged. A field
// is named by a text that may hold one "%ld", the number of its screen or period.
class RECORD_READER
{
public:
	RECORD_READER(FILE *file_, std::string &error_) : file(file_), error(error_) {}

	bool Line(const char *field, long index = 0)
	{
		if (Gv_Read_Line(file, line))
			return true;
		error = "the file ends before its " + Field(field, index) + ".";
		return false;
	}
	// The leading integer of a line (a count or a flag), a whole word.
	bool Integer(const char *field, long &value)
	{
		if (!Line(field))
			return false;
		return Check(field, 0, Whole_Integer(First_Word(line), value));
	}
	bool Real(const char *field, double &value, long index = 0)
	{
		if (!Line(field, index))
			return false;
		return Real_Of(line.c_str(), field, index, value);
	}
	// The first two blank-separated fields of a line; a missing second one reads as 0.
	bool Two_Reals(const char *field, double &first, double &second)
	{
		if (!Line(field))
			return false;
		std::string fields[2];
		Two_Fields(line, ' ', fields); // tabs do not separate
		second = 0.0;
		return Real_Of(fields[0].c_str(), field, 0, first) &&
		       (fields[1].empty() || Real_Of(fields[1].c_str(), field, 0, second));
	}

	std::string line;

private:
	static std::string Field(const char *field, long index)
	{
		// "screen %ld top" with index 3 becomes "screen 3 top"; a text without %ld is used as it
		// is.
		std::string text = field;
		size_t at = text.find("%ld");
		return at == std::string::npos ? text : text.replace(at, 3, std::to_string(index));
	}
	// A number is its whole first word: "1x.2" is none, not 1.
	static std::string First_Word(const std::string &text)
	{
		std::vector<std::string> words = Line_Words(text);
		return words.empty() ? std::string() : words[0];
	}
	bool Real_Of(const char *text, const char *field, long index, double &value)
	{
		value = 0.0;
		return Check(field, index, Whole_Real(First_Word(text), value));
	}
	bool Check(const char *field, long index, int whole)
	{
		if (whole)
			return true;
		error = Gv_Format("line %ld, its %s line \"%.40s\", is not a number.", Gv_Line_Read(file),
			Field(field, index).c_str(), line.c_str());
		return false;
	}

	FILE *file;
	std::string &error;
};

} // namespace

void NAMED_POINT::Set_Name(const char *text)
{
	Copy_Name(name, text);
}

void WELL::Set_Obs_Name(const char *text)
{
	Copy_Name(obs_name, text);
}

// Widens the interval over one screen it meets, removes that screen and looks again from the
// front, since the wider interval may meet others. With 0..10 and 20..30, adding 5..20 grows to
// 0..20, then to 0..30, and one screen remains.
void WELL::Add_Screen(double a, double b)
{
	double low = std::min(a, b), high = std::max(a, b);
	bool met = true;
	while (met)
	{
		met = false;
		for (WELL_SCREEN *s = screens.First(); s; s = screens.Next())
		{
			bool low_in = Inside(low, s->bottom, s->top), high_in = Inside(high, s->bottom, s->top);
			// The last test catches a screen lying wholly inside the interval, which holds neither
			// of the interval's ends.
			if (!low_in && !high_in && !(low <= s->bottom && s->top <= high))
				continue;
			if (low_in)
				low = s->bottom;
			if (high_in)
				high = s->top;
			screens.Remove();
			met = true;
			break;
		}
	}
	screens.Add(new WELL_SCREEN{low, high});
}

int WELL::Add_Interval(double a, double b)
{
	double low = std::min(a, b), high = std::max(a, b);
	for (WELL_SCREEN *s = screens.First(); s; s = screens.Next())
		if (s->bottom <= low && high <= s->top)
			return 0;
	Add_Screen(low, high);
	return 1;
}

int WELL::Clear_Interval(double a, double b)
{
	double low = std::min(a, b), high = std::max(a, b);
	const double tolerance = 0.0001;
	for (WELL_SCREEN *s = screens.First(); s; s = screens.Next())
	{
		// Without the tolerance a clear that misses an end by a rounding error would leave a
		// sliver of screen.
		bool matches = (std::fabs(low - s->bottom) <= tolerance && std::fabs(high - s->top) <= tolerance) ||
		               (std::fabs(low - s->top) <= tolerance && std::fabs(high - s->bottom) <= tolerance);
		if (matches)
		{
			screens.Remove();
			return 0;
		}
		if (s->bottom <= low && high <= s->top)
		{
			// The part below the interval becomes a screen of its own; the screen keeps the
			// part above it.
			if (s->bottom != low)
				screens.Add(new WELL_SCREEN{s->bottom, low});
			// Clearing 40..60 from 0..100 adds 0..40 and leaves 60..100 here.
			s->bottom = high;
			if (s->bottom == s->top)
			{
				// An interval reaching the top leaves the screen empty. Remove takes the item at
				// the cursor, so the screen is found again first.
				for (WELL_SCREEN *t = screens.First(); t; t = screens.Next())
					if (t == s)
					{
						screens.Remove();
						break;
					}
			}
			return 1;
		}
	}
	bool removed = true;
	while (removed)
	{
		removed = false;
		for (WELL_SCREEN *s = screens.First(); s; s = screens.Next())
		{
			// Screens 0..10 and 20..30 cleared by 5..25 become 0..5 and 25..30. One trimmed to
			// nothing meets the test below and is removed, as are those wholly covered.
			if (Inside(low, s->bottom, s->top) && high >= s->top)
				s->top = low;
			else if (Inside(high, s->bottom, s->top) && low <= s->bottom)
				s->bottom = high;
			if (low <= s->bottom && s->top <= high)
			{
				screens.Remove();
				removed = true;
				break;
			}
		}
	}
	return 0;
}

void WELL::Remove_Short_Screens(double length)
{
	bool removed = true;
	while (removed)
	{
		removed = false;
		for (WELL_SCREEN *s = screens.First(); s; s = screens.Next())
			if (std::fabs(s->top - s->bottom) <= length)
			{
				screens.Remove();
				removed = true;
				break;
			}
	}
}

void WELL::Sort_Screens()
{
	// The compare function gets the screens themselves. Sorting changes the positions, so a screen
	// number held from before may mean another screen.
	screens.Set_Compare([](const void *a, const void *b) {
		double x = static_cast<const WELL_SCREEN *>(a)->bottom, y = static_cast<const WELL_SCREEN *>(b)->bottom;
		return x > y ? 1 : (x < y ? -1 : 0);
	});
	screens.Sort();
}

void WELL::Clip_Screens()
{
	auto clip = [this](double &v) {
		if (v < bottom)
			v = bottom;
		else if (v > top)
			v = top;
	};
	bool removed = true;
	while (removed)
	{
		removed = false;
		for (WELL_SCREEN *s = screens.First(); s; s = screens.Next())
		{
			// A screen wholly outside collapses onto one end: 60..80 in a well from 0 to 50
			// becomes 50..50 and is removed.
			clip(s->top);
			clip(s->bottom);
			if (s->bottom == s->top)
			{
				screens.Remove();
				removed = true;
				break;
			}
		}
	}
}

int WELL::Screen_Holding(double elevation)
{
	int position = 1;
	// Positions follow the list's order, so they run with elevation after Sort_Screens.
	for (WELL_SCREEN *s = screens.First(); s; s = screens.Next(), ++position)
		if (Inside(elevation, s->bottom, s->top))
			return position;
	return 0;
}

int WELL::Step_Screen(int current, int step) const
{
	int count = screens.Count();
	if (current <= 0 || count == 0)
		return 0;
	// With 3 screens, +1 from 3 gives 4 and wraps to 1; -1 from 1 gives 0 and wraps to 3.
	int next = current + step;
	if (next < 1)
		return count;
	if (next > count)
		return 1;
	return next;
}

void WELL::Copy(WELL *from)
{
	if (!from || from == this)
		return;
	std::memcpy(name, from->name, sizeof name);
	x = from->x;
	y = from->y;
	bottom = from->bottom;
	top = from->top;
	active = from->active;
	schedule.Clear();
	screens.Clear();
	// New objects are made for the periods and screens, so later edits to one well leave the other
	// alone.
	for (PUMPING_PERIOD *p = from->schedule.First(); p; p = from->schedule.Next())
		schedule.Add(new PUMPING_PERIOD(p->Start(), p->Stop(), p->Rate()));
	for (WELL_SCREEN *s = from->screens.First(); s; s = from->screens.Next())
		screens.Add(new WELL_SCREEN{s->bottom, s->top});
	Set_Obs_Name("");
}

double WELL::Rate_At_Time(double t)
{
	// On a shared boundary the earlier period in the list wins: at 10, periods 0..10 and 10..20
	// give the first one's rate.
	for (PUMPING_PERIOD *p = schedule.First(); p; p = schedule.Next())
		if (Inside(t, p->Start(), p->Stop()))
			return p->Rate();
	return 0.0;
}

PUMPING_PERIOD *WELL::Period_Covering(double start_, double stop_)
{
	for (PUMPING_PERIOD *p = schedule.First(); p; p = schedule.Next())
		if (p->Start() <= start_ && stop_ <= p->Stop())
			return p;
	return nullptr;
}

int WELL::Valid_Schedule(DLLIST<PUMPING_PERIOD> &periods)
{
	PUMPING_PERIOD *before = nullptr;
	for (PUMPING_PERIOD *p = periods.First(); p; p = periods.Next())
	{
		// Written as a negation so that a NaN is refused too; the first period may start at any
		// time.
		if (!(p->Stop() > p->Start()) || (before && p->Start() != before->Stop()))
			return 0;
		before = p;
	}
	return 1;
}

int WELL::Write(FILE *file)
{
	TEXT_OUT out(file);
	auto line = [&out](double value) {
		out.Exact(value);
		out.Char('\n');
	};
	auto count = [&out](int value) {
		out.Integer(value);
		out.Char('\n');
	};
	count(active);
	out.Text(name);
	out.Char(',');
	out.Text(obs_name);
	out.Char('\n');
	line(x);
	line(y);
	line(bottom);
	// Top and radius share a line with a blank between, which Two_Reals splits on reading.
	out.Exact(top);
	out.Char(' ');
	line(radius);
	count(screens.Count());
	for (WELL_SCREEN *s = screens.First(); s; s = screens.Next())
	{
		line(s->bottom);
		line(s->top);
	}
	count(schedule.Count());
	for (PUMPING_PERIOD *p = schedule.First(); p; p = schedule.Next())
	{
		line(p->Start());
		line(p->Stop());
		line(p->Rate());
	}
	return out.Flush();
}

int WELL::Read(FILE *file, std::string &error)
{
	RECORD_READER in(file, error);
	long flag = 0, count = 0;
	if (!in.Integer("active flag", flag))
		return 0;
	active = flag != 0; // any other flag than 0 marks a well in use
	if (!in.Line("name line"))
		return 0;
	std::string fields[2];
	Two_Fields(in.line, ',', fields);
	Set_Name(fields[0].c_str());
	Set_Obs_Name(fields[1].c_str());
	// The || chain reads the lines in the order Write put them and stops at the first bad one,
	// whose message stays in error.
	if (!in.Real("x", x) || !in.Real("y", y) || !in.Real("bottom", bottom) ||
	    !in.Two_Reals("top and radius", top, radius) || !in.Integer("screen count", count))
		return 0;
	// A count of 0 or less reads nothing. Screens and periods are added to what the lists hold, so
	// Read wants a fresh well.
	for (long i = 1; i <= count; ++i)
	{
		WELL_SCREEN s;
		if (!in.Real("screen %ld bottom", s.bottom, i) || !in.Real("screen %ld top", s.top, i))
			return 0;
		// Every screen keeps its lower end first, whatever the file holds.
		if (s.bottom > s.top)
			std::swap(s.bottom, s.top);
		screens.Add(new WELL_SCREEN(s));
	}
	if (!in.Integer("period count", count))
		return 0;
	for (long i = 1; i <= count; ++i)
	{
		double values[3];
		static const char *const parts[3] = {"period %ld start", "period %ld stop", "period %ld rate"};
		for (int j = 0; j < 3; ++j)
			if (!in.Real(parts[j], values[j], i))
				return 0;
		schedule.Add(new PUMPING_PERIOD(values[0], values[1], values[2]));
	}
	return 1;
}
