/*
 * Keeps a list of observation points, tells where each lies relative to the model, and reads and
 * writes them as text. Locate stores a point's position as bits in location_errors, which
 * Check_Location and the invalid-point records turn into limits and messages. Load_File goes
 * through Read, which keeps the points it could read and sets refused on a fault; Save_File looks
 * at refused before it writes. The searches and walks share the list's one current position, so a
 * search inside a First/Next walk disturbs that walk.
 */
#include "boundaries/obs_list.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "platform/files.h"
#include "shell/module.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

// ---------------------------------------------------------------- the point

void OBS_POINT::Set_Well_Name(const char *text)
{
	Copy_Name(well_name, text);
}

// Writes what OBSERVATION_LIST::Read expects, in the same order: names, coordinates, number of
// observations, then a line for each observation. A point with two observations takes five lines.
// The first failed print stops the rest.
int OBS_POINT::Write(FILE *file)
{
	if (!file)
		return 0;
	int ok = std::fprintf(file, "%s,%s\n", name, well_name) >= 0;
	ok = ok && std::fprintf(file, "%s\n", Gv_Exact_Words({x, y, z}).c_str()) >= 0;
	ok = ok && std::fprintf(file, "%i\n", observations.Count()) >= 0;
	for (OBSERVATION *o = observations.First(); o && ok; o = observations.Next())
		ok = std::fprintf(file, "%s\n", Gv_Exact_Words({o->time, o->value}).c_str()) >= 0;
	return ok;
}

// Times are matched by exact equality: an observation at the same time gets the new value,
// otherwise a new one is added.
void OBS_POINT::Set_Observation(double time, double value)
{
	for (OBSERVATION *o = observations.First(); o; o = observations.Next())
		if (o->time == time)
		{
			o->value = value;
			return;
		}
	observations.Add(new OBSERVATION{time, value});
}

// Goes by the flags Locate stored and does not compare again. Only limits the point breaks are
// written, so the caller must preset the others; without a domain none is written.
bool OBS_POINT::Check_Location(const MODEL_DOMAIN *domain, double &x_limit, double &y_limit, double &z_limit) const
{
	if (!domain)
		return location_errors != 0;
	double x_low = 0.0, x_high = 0.0, y_low = 0.0, y_high = 0.0;
	domain->X_Range(x_low, x_high);
	domain->Y_Range(y_low, y_high);
	CELL_PLACE place = domain->Cell_Of(x, y, z);
	// Set by a fault in X or Y: beyond the plan there is no column whose top or bottom could be
	// given, so z_limit is then left alone.
	int plan = 0;
	if (location_errors & OBS_ABOVE_X_MAX)
		x_limit = x_high, plan = 1;
	if (location_errors & OBS_BELOW_X_MIN)
		x_limit = x_low, plan = 1;
	if (location_errors & OBS_ABOVE_Y_MAX)
		y_limit = y_high, plan = 1;
	if (location_errors & OBS_BELOW_Y_MIN)
		y_limit = y_low, plan = 1;
	// The model's top and bottom in the point's column, as Cell_Of compares them.
	if ((location_errors & OBS_ABOVE_Z_MAX) && !plan && place.In_Plan())
		z_limit = domain->Surface_Elevation(domain->Layers(), place.column, place.row);
	if ((location_errors & OBS_BELOW_Z_MIN) && !plan && place.In_Plan())
		z_limit = domain->Surface_Elevation(0, place.column, place.row);
	return (location_errors & (OBS_OUTSIDE_PLAN | OBS_ABOVE_Z_MAX | OBS_BELOW_Z_MIN)) != 0;
}

// ---------------------------------------------------------------- invalid points

INVALID_OBS::INVALID_OBS(const OBS_POINT *point, double x_limit_, double y_limit_, double z_limit_, int kind_)
	: x_limit(x_limit_), y_limit(y_limit_), z_limit(z_limit_), kind(kind_)
{
	if (!point)
		return;
	name = point->name;
	x = point->x;
	y = point->y;
	z = point->z;
	errors = point->location_errors;
}

// For a point beyond an X limit of 100 and above the model, the lines are "Above X domain max
// (100.00)" and "Above Z domain": outside the plan Check_Location gives no Z limit to print.
std::vector<std::string> INVALID_OBS::Error_Lines() const
{
	std::vector<std::string> lines;
	int plan = 0;
	if (errors & OBS_ABOVE_X_MAX)
		lines.push_back(Gv_Format("Above X domain max (%.2f)", x_limit)), plan = 1;
	if (errors & OBS_BELOW_X_MIN)
		lines.push_back(Gv_Format("Below X domain min (%.2f)", x_limit)), plan = 1;
	if (errors & OBS_ABOVE_Y_MAX)
		lines.push_back(Gv_Format("Above Y domain max (%.2f)", y_limit)), plan = 1;
	if (errors & OBS_BELOW_Y_MIN)
		lines.push_back(Gv_Format("Below Y domain min (%.2f)", y_limit)), plan = 1;
	if (errors & OBS_ABOVE_Z_MAX)
		lines.push_back(plan ? std::string("Above Z domain") : Gv_Format("Above Z domain max (%.2f)", z_limit));
	if (errors & OBS_BELOW_Z_MIN)
		lines.push_back(plan ? std::string("Below Z domain") : Gv_Format("Below Z domain min (%.2f)", z_limit));
	return lines;
}

static INVALID_OBS_WINDOW_MAKER invalid_window_maker = nullptr;

void Set_Invalid_Obs_Window_Maker(INVALID_OBS_WINDOW_MAKER maker)
{
	invalid_window_maker = maker;
}

// Null until a maker is registered, and null without a list; callers must expect that.
UIW_WINDOW *Make_Invalid_Obs_Window(MODEL_DOMAIN *domain, INVALID_OBS_LIST *list, const char *title)
{
	return invalid_window_maker && list ? invalid_window_maker(domain, list, title) : nullptr;
}

// ---------------------------------------------------------------- the list

OBSERVATION_LIST::OBSERVATION_LIST(MODEL_DOMAIN *domain_, int kind_) : domain(domain_), kind(kind_)
{
}

OBSERVATION_LIST::~OBSERVATION_LIST()
{
}

void OBSERVATION_LIST::Add(OBS_POINT *point)
{
	if (point)
		points.Add(point);
}

// Matches the address, not the name, so another point of the same name stays. The walk stops on
// the point, which makes it the current one that points.Remove takes out.
int OBSERVATION_LIST::Delete(OBS_POINT *point)
{
	if (!point)
		return 0;
	for (OBS_POINT *p = points.First(); p; p = points.Next())
		if (p == point)
		{
			points.Remove();
			return 1;
		}
	return 0;
}

void OBSERVATION_LIST::Remove(const char *name)
{
	Delete(Find(name));
}

void OBSERVATION_LIST::Clear()
{
	points.Clear();
}

// Compares exactly, so x and y must be the values the points already hold; every point at that
// place is located again.
void OBSERVATION_LIST::Move_Point(double x, double y)
{
	for (OBS_POINT *p = points.First(); p; p = points.Next())
		if (p->x == x && p->y == y)
			Locate(p);
}

UIW_WINDOW *OBSERVATION_LIST::Point_Window(int, int, OBS_POINT *, MODEL_UNITS *, MODEL_DOMAIN *, EVENT_TYPE,
	UIW_WINDOW *, UIW_WINDOW *)
{
	return nullptr;
}

void OBSERVATION_LIST::Locate(OBS_POINT *point) const
{
	if (!point || !domain)
		return;
	double x_low = 0.0, x_high = 0.0, y_low = 0.0, y_high = 0.0;
	domain->X_Range(x_low, x_high);
	domain->Y_Range(y_low, y_high);
	// Clears as well as sets, since the point may have moved back inside. The comparisons below
	// are strict: with X from 0 to 100, a point at 100 gets no flag and one at 100.5 gets
	// OBS_ABOVE_X_MAX.
	auto flag = [point](int bit, bool set) {
		point->location_errors = static_cast<uint8_t>(set ? point->location_errors | bit : point->location_errors & ~bit);
	};
	flag(OBS_BELOW_X_MIN, point->x < x_low);
	flag(OBS_ABOVE_X_MAX, point->x > x_high);
	flag(OBS_BELOW_Y_MIN, point->y < y_low);
	flag(OBS_ABOVE_Y_MAX, point->y > y_high);
	CELL_PLACE place = domain->Cell_Of(point->x, point->y, point->z);
	// Outside in plan there is no column to compare with: the vertical flags stay. Inside,
	// a point is above or below the model exactly when Cell_Of finds no layer for it.
	if (place.In_Plan() && domain->Layers() > 0)
	{
		flag(OBS_ABOVE_Z_MAX, point->z > domain->Surface_Elevation(domain->Layers(), place.column, place.row));
		flag(OBS_BELOW_Z_MIN, point->z < domain->Surface_Elevation(0, place.column, place.row));
	}
}

void OBSERVATION_LIST::Locate_All()
{
	for (OBS_POINT *p = points.First(); p; p = points.Next())
		Locate(p);
}

// Decides which points the valid_only walks show. A concentration list needs the cell to be active
// for transport too.
bool OBSERVATION_LIST::Is_Active(const OBS_POINT *point) const
{
	if (!domain || !point)
		return false;
	CELL_PLACE place = domain->Cell_Of(point->x, point->y, point->z);
	if (!place.In_Plan() || domain->Layers() <= 0)
		return false;
	// Above or below its column the point stays in the list: the location flags tell it.
	if (!place.Inside())
		return true;
	CELL *cell = domain->Cell(place.layer, place.column, place.row);
	if (!cell)
		return false;
	return kind == CONCENTRATION ? cell->Active() && cell->Transport_Active() : cell->Active() != 0;
}

OBS_POINT *OBSERVATION_LIST::First(int valid_only)
{
	OBS_POINT *p = points.First();
	while (p && valid_only && !Is_Active(p))
		p = points.Next();
	return p;
}

OBS_POINT *OBSERVATION_LIST::Next(int valid_only)
{
	OBS_POINT *p = points.Next();
	while (p && valid_only && !Is_Active(p))
		p = points.Next();
	return p;
}

// Here n counts from 1, and with valid_only it counts active points alone: when the first of three
// points is inactive and the others active, Get(2, 1) gives the third.
OBS_POINT *OBSERVATION_LIST::Get(int n, int valid_only)
{
	if (!valid_only)
		return points.Go_To(n);
	int i = 0;
	for (OBS_POINT *p = First(1); p; p = Next(1))
		if (++i == n)
			return p;
	return nullptr;
}

int OBSERVATION_LIST::Count(int valid_only)
{
	if (!valid_only)
		return points.Count();
	// The counting walk moves the list's current position, so it is remembered and put back for a
	// caller in the middle of its own walk.
	int position = points.Position();
	int count = 0;
	for (OBS_POINT *p = First(1); p; p = Next(1))
		++count;
	if (position > 0)
		points.Go_To(position);
	return count;
}

OBS_POINT *OBSERVATION_LIST::Find(const char *name)
{
	if (!name)
		return nullptr;
	for (OBS_POINT *p = points.First(); p; p = points.Next())
		if (std::strcmp(p->name, name) == 0)
			return p;
	return nullptr;
}

// Passes the name through Set_Name first, so that it is compared in the form the points store;
// Find compares the text as given.
int OBSERVATION_LIST::Count_Named(const char *name)
{
	NAMED_POINT stored;
	stored.Set_Name(name);
	int count = 0;
	for (OBS_POINT *p = points.First(); p; p = points.Next())
		if (std::strcmp(p->name, stored.name) == 0)
			++count;
	return count;
}

int OBSERVATION_LIST::Holds(const OBS_POINT *point)
{
	if (!point)
		return 0;
	for (OBS_POINT *p = points.First(); p; p = points.Next())
		if (p == point)
			return 1;
	return 0;
}

// ---------------------------------------------------------------- the file

int OBSERVATION_LIST::Write(FILE *file)
{
	if (!file || std::fprintf(file, "%i\n", points.Count()) < 0)
		return 0;
	for (OBS_POINT *p = points.First(); p; p = points.Next())
		if (!p->Write(file))
			return 0;
	return 1;
}

int OBSERVATION_LIST::Fail_Read(int line, const char *what)
{
	error_text = Gv_Format("line %d %s", line, what);
	refused = 1;
	return 0;
}

namespace {

// What a line holds where numbers are expected: the first `n` numbers of the line, each a
// whole word (a word that only begins like a number, "1x.2", is none). NUMBERS_READ when
// they are there; MISSING when the line ends first; else the first word that is no finite
// number, which the reading names.
enum { NUMBERS_READ = 0, MISSING = 1, NOT_A_NUMBER = 2 };

// Every word is checked, even after the nth: with n = 3, "1 2 3 4" is NUMBERS_READ, but "1 2 3
// abc" is NOT_A_NUMBER with word "abc". Only NUMBERS_READ means that values is filled.
int Reals_On(const std::string &line, int n, double *values, std::string &word)
{
	word.clear();
	std::vector<std::string> words = Line_Words(line);
	for (size_t i = 0; i < words.size(); ++i)
	{
		double value = 0.0;
		if (!Whole_Real(words[i], value))
		{
			word = words[i];
			return NOT_A_NUMBER;
		}
		if (i < static_cast<size_t>(n))
			values[i] = value;
	}
	return words.size() < static_cast<size_t>(n) ? MISSING : NUMBERS_READ;
}

// The count on a line: one whole number from 0 up; -1 when the line holds none (`word`
// then names a word that is no number, when there is one).
long Count_On(const std::string &line, std::string &word)
{
	// Reading the line as a real first fills word for the message and makes sure there is a first
	// word for Whole_Integer. "-3" gives -1 with word empty.
	double value = -1.0;
	long count = -1;
	if (Reals_On(line, 1, &value, word) != NUMBERS_READ || !Whole_Integer(Line_Words(line)[0], count) || count < 0)
		return -1;
	return count;
}

} // namespace

int OBSERVATION_LIST::Read(FILE *file)
{
	Clear();
	error_text.clear();
	std::string line, word;
	int number = 0;
	// Counts a line before reading it, so after a failed read the number is that of the missing
	// line.
	auto next = [&]() {
		++number;
		return file && Gv_Read_Line(file, line);
	};
	// A word that is no number is named: "1x.2" must not read as 1.
	auto fault = [&](const char *what) {
		if (!word.empty())
			return Gv_Format("line %d holds \"%.40s\", which is not a number", number, word.c_str());
		return Gv_Format("line %d %s", number, what);
	};
	// A damaged point or observation is left out alone, the rest read on; each is named.
	std::vector<std::string> left_out;
	// Joins the faults into error_text, or reports success when there are none. Points already
	// added stay in the list either way.
	auto done = [&]() {
		if (left_out.empty())
		{
			refused = 0;
			return 1;
		}
		std::string text;
		for (const std::string &one : left_out)
			text += (text.empty() ? "" : "; ") + one;
		error_text = text;
		refused = 1;
		return 0;
	};
	// A fault after which nothing more can be read.
	auto refuse = [&](const char *what) {
		left_out.push_back(fault(what));
		done();
		return 0;
	};
	if (!next())
		return Fail_Read(1, "is missing: the file is empty");
	long count = Count_On(line, word);
	if (count < 0)
		return refuse("holds no number of points");
	for (long i = 1; i <= count; ++i)
	{
		auto ended = [&]() {
			word.clear();
			return refuse(Gv_Format("is missing: the file ends within point %ld of %ld", i, count).c_str());
		};
		if (!next())
			return ended();
		OBS_POINT *point = new OBS_POINT;
		// Frees the point on every early return and on continue; the list takes it over only at
		// release.
		std::unique_ptr<OBS_POINT> owned(point);
		// The name ends at the first comma, the well name at the next.
		size_t comma = line.find(',');
		point->Set_Name(line.substr(0, comma).c_str());
		// In "OB1,W3,x" the commas are at 3 and 6, so the well name is the 2 characters "W3".
		// Without a second comma substr stops at the line's end.
		if (comma != std::string::npos)
			point->Set_Well_Name(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1).c_str());
		double xyz[3];
		if (!next())
			return ended();
		bool whole = Reals_On(line, 3, xyz, word) == NUMBERS_READ;
		// The point is not dropped at once: its observation lines must still be read past, or the
		// next point would be sought among them.
		if (!whole)
			left_out.push_back(fault("holds no X, Y and Z") + Gv_Format(": point %s is left out", point->name));
		point->x = xyz[0];
		point->y = xyz[1];
		point->z = xyz[2];
		if (!next())
			return ended();
		long observations = Count_On(line, word);
		// Without this count the start of the next point is unknown, so the reading ends here.
		if (observations < 0)
			return refuse("holds no number of observations");
		for (long j = 0; j < observations; ++j)
		{
			double pair[2];
			if (!next())
				return ended();
			if (Reals_On(line, 2, pair, word) != NUMBERS_READ)
			{
				if (whole)
					left_out.push_back(fault("holds no time and value") +
						Gv_Format(": an observation of point %s is left out", point->name));
				continue;
			}
			point->observations.Add(new OBSERVATION{pair[0], pair[1]});
		}
		if (!whole)
			continue;
		Locate(point);
		points.Add(owned.release());
	}
	return done();
}

// A file that does not exist counts as an empty list and gives 1.
int OBSERVATION_LIST::Load_File(const std::string &path)
{
	Clear();
	FILE *file = Gv_Open_File(path, "r");
	if (!file)
	{
		std::error_code ignored;
		if (!std::filesystem::exists(path, ignored))
		{
			// No observation points yet.
			refused = 0;
			error_text.clear();
			reported.clear();
			return 1;
		}
		error_text = Gv_Format("The observation file %s cannot be opened.", path.c_str());
		refused = 1;
	}
	else
	{
		int read = Read(file);
		std::fclose(file);
		if (read)
		{
			reported.clear();
			return 1;
		}
		error_text = Gv_Format("The observation file %s is damaged (%s). The points read are kept (%d); "
							   "saving keeps the file as %s.bak.",
			path.c_str(), error_text.c_str(), points.Count(), path.c_str());
	}
	// Loading the same damaged file again gives the same text, which is then not reported twice. A
	// successful load empties reported, so a later fault is told again.
	report_pending = error_text != reported;
	return 0;
}

// Hands a report out once and remembers its text for the comparison in Load_File.
int OBSERVATION_LIST::Take_Report()
{
	int pending = report_pending;
	report_pending = 0;
	if (pending)
		reported = error_text;
	return pending;
}

int OBSERVATION_LIST::Save_File(const std::string &path)
{
	// The wells and the flow calibration save the list: once in one save.
	if (Saved_In_This_Save(this))
		return saved_in_save;
	// Set before anything can fail, so that a second call in the same save returns this failure
	// and not an older success.
	saved_in_save = 0;
	// A file its reader refused is kept as .bak only once the new text is whole.
	if (refused)
		Gv_Keep_Unread(path);
	std::string why;
	try
	{
		GV_MEMORY_JOB job;
		SAFE_FILE out(path);
		if (out.File() && Write(out.File()) && out.Commit())
		{
			// Cleared only after the commit: when a save fails, the next one still keeps the
			// unread file first.
			refused = 0;
			return saved_in_save = 1;
		}
		why = out.Refusal();
	}
	catch (const std::bad_alloc &)
	{
		why = Gv_No_Memory_Reason();
	}
	error_text = Gv_Format("The observation file %s cannot be written", path.c_str());
	error_text = why.empty() ? error_text + "." : Gv_With_Reason(error_text, why);
	return 0;
}

OBSERVATION_LIST *Flow_Observations(UI_WINDOW_OBJECT *owner)
{
	return Ask(owner, OBSERVATION_LIST::FLOW_REQUEST);
}

OBSERVATION_LIST *Concentration_Observations(UI_WINDOW_OBJECT *owner)
{
	return Ask(owner, OBSERVATION_LIST::CONCENTRATION_REQUEST);
}
