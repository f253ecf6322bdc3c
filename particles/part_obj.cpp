/*
 * Models particle start objects (single, line, circle), the text records that store them, and the
 * overlay that owns, draws, picks, changes and removes them. Reading starts in the overlay, which
 * takes the kind line, then goes through a factory to the object's own line parser; the reader
 * carries the line number and failure text back up. Objects compute the position of particle k on
 * demand, and both drawing and picking use it. Each object keeps its own device, section, view and
 * release table, so the overlay refreshes these before it draws or picks. One static model pointer
 * serves all objects; without it no marker is drawn or found.
 */
#include "particles/part_obj.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "graphics/device.h"
#include "graphics/drawprog.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

// Reads the particle file line by line and says where a record goes wrong.
class PARTICLE_FILE_READER
{
public:
	// The reader borrows the file; closing it stays with the caller.
	explicit PARTICLE_FILE_READER(FILE *file_) : file(file_) {}

	int Next_Line(std::string &line)
	{
		if (!file || !Gv_Read_Line(file, line))
			return 0;
		// Counted only after a successful read, so at the end of the file the number stays that of
		// the last line read.
		++number;
		return 1;
	}
	// The next line of a record; 0 with the reason when the file ends.
	int Record_Line(const char *what, std::string &line)
	{
		if (Next_Line(line))
			return 1;
		// The current line number would only point at the end of the file, so the message names
		// the line where the cut-off record began.
		return Fail(Gv_Format("the particle file ends before the %s of the record that starts on line %d", what,
			record_start));
	}
	// A whole number alone on the line.
	int Int_Line(const char *what, int &value)
	{
		std::string line;
		if (!Record_Line(what, line))
			return 0;
		const char *text = line.c_str();
		char *end = nullptr;
		// strtol reports overflow only through errno, which it does not reset on success, so it is
		// cleared first.
		errno = 0;
		long read = std::strtol(text, &end, 10);
		// The whole line must be used up: "12 " passes, while "3.5" stops at the point and is
		// refused. The range test matters where long is wider than int; where both have 32 bits,
		// ERANGE catches the overflow. The limits are symmetric, so -2147483648 is refused too.
		if (end == text || !Blank_To_End(end) || errno == ERANGE || read < -2147483647L || read > 2147483647L)
			return Fail(Gv_Format("line %d: the %s \"%s\" is not a whole number", number, what, line.c_str()));
		value = static_cast<int>(read);
		return 1;
	}
	// Exactly `count` finite numbers on the line.
	int Real_Line(const char *what, double *values, int count)
	{
		std::string line;
		if (!Record_Line(what, line))
			return 0;
		const char *at = line.c_str();
		for (int i = 0; i < count; ++i)
		{
			char *end = nullptr;
			values[i] = std::strtod(at, &end);
			// strtod also accepts "inf" and "nan", which isfinite turns away. A number must be
			// followed by a blank, a tab or the end, so "1.5abc" does not pass as 1.5. Values
			// parsed before a failure are already stored in the caller's array.
			if (end == at || !std::isfinite(values[i]) || (*end && *end != ' ' && *end != '\t'))
			{
				// Name the word that is no number, all of it, where there is one.
				std::vector<std::string> words = Line_Words(at);
				// Tells a bad word from a missing one. With four numbers wanted, "1 2x 3 4" fails
				// at the second and names "2x"; "1 2 3" has no words left at the fourth, and the
				// message gives the expected count instead.
				double ignored = 0.0;
				if (!words.empty() && !Whole_Real(words[0], ignored))
					return Fail(Gv_Format("line %d: the %s \"%s\" holds \"%s\", which is not a number", number, what,
						line.c_str(), words[0].c_str()));
				return Fail(Gv_Format("line %d: the %s \"%s\" does not hold %d numbers", number, what, line.c_str(),
					count));
			}
			at = end;
		}
		if (!Blank_To_End(at))
			return Fail(Gv_Format("line %d: the %s \"%s\" holds more than %d numbers", number, what, line.c_str(),
				count));
		return 1;
	}
	int Fail(const std::string &text)
	{
		// Returns 0 so that a caller can store the reason and report failure in a single return
		// statement.
		error = text;
		return 0;
	}
	int Line_Number() const { return number; }

	std::string error;
	// Set by the overlay to the line of the kind number before the rest of a record is read.
	int record_start = 0;

private:
	static int Blank_To_End(const char *at)
	{
		while (*at == ' ' || *at == '\t')
			++at;
		return *at == '\0';
	}
	FILE *file;
	int number = 0;
};

MODEL_DOMAIN *PARTICLE::model = nullptr;

namespace {

int Whole(double value)
{
	return static_cast<int>(std::lround(value));
}

// The two view axes of a model point: plan x, y; row section x, z; column section y, z.
void View_Axes(int show_by, const POINT_3D &p, double &h, double &v)
{
	switch (show_by)
	{
	case By_Row:
		h = p.x;
		v = p.z;
		break;
	case By_Column:
		h = p.y;
		v = p.z;
		break;
	default:
		h = p.x;
		v = p.y;
		break;
	}
}

// Compares grid indices, not addresses; a missing cell on either side counts as different.
int Same_Cell(const CELL *a, const CELL *b)
{
	return a && b && a->Column() == b->Column() && a->Row() == b->Row() && a->Layer() == b->Layer();
}

} // namespace

// ---------------------------------------------------------------- single particle

PARTICLE::PARTICLE()
{
}

void PARTICLE::Set_Direction(int value)
{
	// The new direction must be in place before the colour is restored. Nothing is redrawn here.
	direction = value;
	Restore_Colour();
}

// Erases, changes and draws again, in that order. The erasing pass has to run while the old values
// still hold, because the marker positions are computed from them. A line from 0 to 8 has markers
// at 0, 4 and 8 with three particles; after a change to four, nothing would lead back to the one
// at 4.
void PARTICLE::Redraw_With(const std::function<void()> &change)
{
	colour = ERASE_COLOUR;
	Draw_Layer(0);
	Restore_Colour();
	change();
	Draw_Layer(0);
}

void PARTICLE::Set_Count(int value)
{
	Redraw_With([&] { count = value; });
}

void PARTICLE::Draw_Marker(const POINT_3D &placed)
{
	if (!device || !model)
		return;
	if (!section)
		std::printf("view volume is NULL\n");
	// Where the engine's releases hold a matching start, the marker moves to the height released
	// there. The cell is looked up after that, so the slice test applies to the height that is
	// drawn.
	POINT_3D at = placed;
	double released = 0.0;
	if (releases && releases->Released_Z(direction, placed, released))
		at.z = released;
	CELL *cell = model->Find_Cell(at.x, at.y, at.z);
	if (!cell)
		return;
	if (!model->Slice_Holds(cell, show_by))
		return;
	double h = 0.0, v = 0.0;
	View_Axes(show_by, at, h, v);
	int px = Whole(device->Map_X(h)), py = Whole(device->Map_Y(v));
	// A cross and a diamond around it, both reaching three device units from the centre.
	const int strokes[6][4] = {{px - 3, py, px + 3, py}, {px, py - 3, px, py + 3}, {px - 3, py, px, py + 3},
		{px + 3, py, px, py + 3}, {px - 3, py, px, py - 3}, {px + 3, py, px, py - 3}};
	for (const auto &stroke : strokes)
		device->I_Line(stroke[0], stroke[1], stroke[2], stroke[3], colour, 1, 0);
}

double PARTICLE::View_Distance(const POINT_3D &a, const POINT_3D &b)
{
	// Without a device there is no scale to measure in, and the infinite distance makes every
	// nearness test fail.
	if (!device)
		return HUGE_VAL;
	double ha = 0.0, va = 0.0, hb = 0.0, vb = 0.0;
	View_Axes(show_by, a, ha, va);
	View_Axes(show_by, b, hb, vb);
	// Measured after mapping to the device, so the picking tolerance stays the same on screen at
	// any zoom.
	double dx = device->Map_X(ha) - device->Map_X(hb), dy = device->Map_Y(va) - device->Map_Y(vb);
	return std::sqrt(dx * dx + dy * dy);
}

void PARTICLE::Draw_Layer(int)
{
	for (int k = 1; k <= count; ++k)
		Draw_Marker(Get_Particle_Position(k));
}

PARTICLE *PARTICLE::Is_Near(double px, double py, double pz)
{
	if (!model)
		return nullptr;
	CELL *cell = model->Find_Cell(px, py, pz);
	if (!cell)
		return nullptr;
	POINT_3D point(px, py, pz);
	int positions = kind == SINGLE ? 1 : count;
	for (int k = 1; k <= positions; ++k)
	{
		POINT_3D at = Get_Particle_Position(k);
		// The view distance ignores the axis across the view. Two particles at the same x and y in
		// different layers coincide in plan, and only the cell test tells them apart.
		if (Same_Cell(model->Find_Cell(at.x, at.y, at.z), cell) && View_Distance(at, point) <= NEAR_DISTANCE)
			return this;
	}
	return nullptr;
}

void PARTICLE::Write(FILE *file)
{
	// Four lines: kind, count, direction, then x, y, z and release time. The overlay reads the
	// kind and Read_Lines the other three, so a change of order here needs the same change there.
	// Lines and circles append their own lines after these.
	std::fprintf(file, "%i\n%i\n%i\n%s\n", kind, count, direction, Gv_Exact_Words({x, y, z, release_time}).c_str());
}

void PARTICLE::Set_Coordinate(int axis, double value)
{
	// Axis 0 is z, 1 is y and 2 is x; other values change nothing.
	if (axis == 0)
		z = value;
	else if (axis == 1)
		y = value;
	else if (axis == 2)
		x = value;
}

// The kind comes from the constructor of the copy. Device, section and releases are not copied;
// the overlay supplies them when it takes the object in.
void PARTICLE::Copy_To(PARTICLE *copy) const
{
	copy->x = x;
	copy->y = y;
	copy->z = z;
	copy->release_time = release_time;
	copy->direction = direction;
	copy->count = count;
	copy->colour = colour;
	copy->layer_view = layer_view;
	copy->show_by = show_by;
}

// The caller owns the new object.
PARTICLE *PARTICLE::Clone()
{
	PARTICLE *copy = new PARTICLE;
	Copy_To(copy);
	copy->count = 1;
	return copy;
}

POINT_3D PARTICLE::Get_Particle_Position(int)
{
	// A single particle has one place, whatever number is asked for.
	return POINT_3D(x, y, z);
}

double PARTICLE::Get_Release_Time(int)
{
	return release_time;
}

int PARTICLE::Read_Lines(PARTICLE_FILE_READER &in)
{
	double point[4];
	if (!in.Int_Line("count", count) || !in.Int_Line("direction", direction) ||
		!in.Real_Line("position and release time", point, 4))
		return 0;
	if (count < 1 || count > MOST_PARTICLES)
		return in.Fail(Gv_Format("line %d: the count %d is not between 1 and %d", in.Line_Number() - 2, count,
			MOST_PARTICLES));
	if (direction != FORWARD && direction != BACKWARD)
		return in.Fail(Gv_Format("line %d: the direction %d is neither 1 (forward) nor 0 (backward)",
			in.Line_Number() - 1, direction));
	x = point[0];
	y = point[1];
	z = point[2];
	release_time = point[3];
	Restore_Colour();
	return 1;
}

// Returns a complete object that the caller owns, or null with the reason left in the reader. The
// kind line has already been consumed.
PARTICLE *PARTICLE::Read_Record(int kind, PARTICLE_FILE_READER &in)
{
	PARTICLE *object = nullptr;
	switch (kind)
	{
	case SINGLE:
		object = new PARTICLE;
		break;
	case LINE:
		object = new PARTICLE_LINE;
		break;
	case CIRCLE:
		object = new PARTICLE_CIRCLE;
		break;
	default:
		in.Fail(Gv_Format("line %d: %d is not a kind of particle record", in.Line_Number(), kind));
		return nullptr;
	}
	if (object->Read_Lines(in))
		return object;
	// A partly read object never leaves this function.
	delete object;
	return nullptr;
}

// ---------------------------------------------------------------- line

PARTICLE_LINE::PARTICLE_LINE()
{
	kind = LINE;
	count = 2;
}

void PARTICLE_LINE::Write(FILE *file)
{
	PARTICLE::Write(file);
	std::fprintf(file, "%s\n", Gv_Exact_Words({end_x, end_y, end_z, end_release_time}).c_str());
}

void PARTICLE_LINE::Set_Coordinate(int axis, double value)
{
	// Both end points get the same value, so setting z, for example, puts the whole line at one
	// height.
	PARTICLE::Set_Coordinate(axis, value);
	if (axis == 0)
		end_z = value;
	else if (axis == 1)
		end_y = value;
	else if (axis == 2)
		end_x = value;
}

PARTICLE *PARTICLE_LINE::Clone()
{
	PARTICLE_LINE *copy = new PARTICLE_LINE;
	Copy_To(copy);
	copy->end_x = end_x;
	copy->end_y = end_y;
	copy->end_z = end_z;
	copy->end_release_time = end_release_time;
	return copy;
}

POINT_3D PARTICLE_LINE::Get_Particle_Position(int k)
{
	POINT_3D first(x, y, z), second(end_x, end_y, end_z);
	// A hand-made record of fewer than two particles has its one at the first end point.
	if (count < 2)
		return first;
	// Numbered from the end point on the left of the view.
	int reversed = show_by == By_Column ? second.y < first.y : second.x < first.x;
	// Example: ends at x = 8 and x = 0 with five particles, seen in plan. The line is reversed and
	// starts at 0, and particle 2 lies at 0 + 1 * (8 / 4) = 2. With equal coordinates the first
	// end point stays the start.
	const POINT_3D &start = reversed ? second : first;
	const POINT_3D &end = reversed ? first : second;
	double steps = count - 1;
	double t = k - 1;
	return POINT_3D(start.x + t * ((end.x - start.x) / steps), start.y + t * ((end.y - start.y) / steps),
		start.z + t * ((end.z - start.z) / steps));
}

double PARTICLE_LINE::Get_Release_Time(int k)
{
	if (count < 2)
		return release_time;
	return release_time + (k - 1) * (end_release_time - release_time) / (count - 1);
}

int PARTICLE_LINE::Read_Lines(PARTICLE_FILE_READER &in)
{
	double end[4];
	// The common lines come first in the record; the short circuit keeps the end point from being
	// read after a failure there.
	if (!PARTICLE::Read_Lines(in) || !in.Real_Line("end point and release time", end, 4))
		return 0;
	end_x = end[0];
	end_y = end[1];
	end_z = end[2];
	end_release_time = end[3];
	return 1;
}

// ---------------------------------------------------------------- circle

PARTICLE_CIRCLE::PARTICLE_CIRCLE()
{
	kind = CIRCLE;
	count = 4;
}

void PARTICLE_CIRCLE::Set_Radius(double value)
{
	Redraw_With([&] { radius = value; });
}

void PARTICLE_CIRCLE::Write(FILE *file)
{
	PARTICLE::Write(file);
	// layer_view is stored as a number, 0 for plan, 1 for row and 2 for column, which is the range
	// Read_Lines accepts.
	std::fprintf(file, "%s\n%i\n", Gv_Exact_Text(radius).c_str(), static_cast<int>(layer_view));
}

PARTICLE *PARTICLE_CIRCLE::Clone()
{
	PARTICLE_CIRCLE *copy = new PARTICLE_CIRCLE;
	Copy_To(copy);
	copy->radius = radius;
	return copy;
}

POINT_3D PARTICLE_CIRCLE::Get_Particle_Position(int k)
{
	// Particles are spread evenly, with the first at angle 0. With a count of 4 and a radius of 10
	// in plan, particle 1 is at x + 10 and particle 2, at a quarter turn, at y + 10.
	double a = (k - 1) * 2.0 * M_PI / count;
	// The circle lies in its own stored plane, not in the view now shown, so changing the view
	// does not turn it.
	switch (layer_view)
	{
	case By_Row:
		return POINT_3D(x + radius * std::cos(a), y, z + radius * std::sin(a));
	case By_Column:
		// Sine and cosine swap roles here: particle 1 lies at z + radius, not on the y axis.
		return POINT_3D(x, y + radius * std::sin(a), z + radius * std::cos(a));
	default:
		return POINT_3D(x + radius * std::cos(a), y + radius * std::sin(a), z);
	}
}

int PARTICLE_CIRCLE::Read_Lines(PARTICLE_FILE_READER &in)
{
	int plane = 0;
	// The radius goes straight into the field before its sign is checked; on failure Read_Record
	// deletes the object.
	if (!PARTICLE::Read_Lines(in) || !in.Real_Line("radius", &radius, 1) || !in.Int_Line("plane", plane))
		return 0;
	if (radius < 0.0)
		return in.Fail(Gv_Format("line %d: the radius of a circle cannot be negative", in.Line_Number() - 1));
	if (plane < By_Layer || plane > By_Column)
		return in.Fail(Gv_Format("line %d: the plane %d is not 0 (plan), 1 (row) or 2 (column)", in.Line_Number(),
			plane));
	layer_view = static_cast<unsigned char>(plane);
	return 1;
}

// ---------------------------------------------------------------- overlay

// ---------------------------------------------------------------- the engine's releases

void PARTICLE_RELEASES::Add(int direction, const CELL *cell, double x, double y, double local_z, double z)
{
	// Any nonzero direction goes into table 1. Starts are keyed by the cell's address, so the
	// table is valid only while the model keeps those cells; a start without a cell is dropped.
	if (cell)
		starts[direction ? 1 : 0][cell].push_back({x, y, local_z, z});
}

void PARTICLE_RELEASES::Clear()
{
	for (auto &direction : starts)
		direction.clear();
}

// Finds the start recorded in the same cell that best matches a placed position and gives its z.
// On a return of 0, `released` is left unchanged.
int PARTICLE_RELEASES::Released_Z(int direction, const POINT_3D &at, double &released) const
{
	const auto &of_direction = starts[direction ? 1 : 0];
	if (of_direction.empty() || !PARTICLE::model)
		return 0;
	const CELL *cell = PARTICLE::model->Find_Cell(at.x, at.y, at.z);
	auto found = cell ? of_direction.find(cell) : of_direction.end();
	if (found == of_direction.end())
		return 0;
	CELL_BOX box = PARTICLE::model->Cell_Box(cell);
	// The box sizes are divisors below. Written as negated comparisons, the tests also turn away
	// NaN.
	if (!(box.dx > 0.0) || !(box.dy > 0.0) || !(box.dz > 0.0))
		return 0;
	// The run wrote the local coordinates in thousandths; the engine's file keeps six
	// significant digits of its coordinates.
	const double written_z = std::round((at.z - box.z) / box.dz * 1000.0) / 1000.0;
	const double LOCAL = 0.0015, DIGITS = 1e-5;
	double best = HUGE_VAL;
	for (const START &start : found->second)
	{
		double dx = std::fabs(start.x - at.x) / box.dx, dy = std::fabs(start.y - at.y) / box.dy;
		double dz = std::fabs(start.local_z - written_z);
		// Differences are fractions of the cell size. The DIGITS term widens the tolerance for
		// large coordinates: at x = 500000 with dx = 100 it adds about 0.05 to the 0.0015. The
		// local z is small and needs no such allowance.
		if (dx > LOCAL + DIGITS * (1.0 + std::fabs(start.x)) / box.dx ||
			dy > LOCAL + DIGITS * (1.0 + std::fabs(start.y)) / box.dy || dz > LOCAL)
			continue;
		double distance = dx * dx + dy * dy + dz * dz;
		// The strict comparison keeps the earlier of two equally close starts.
		if (distance < best)
		{
			best = distance;
			released = start.z;
		}
	}
	return best < HUGE_VAL;
}

// ---------------------------------------------------------------- the overlay

const char *const PARTICLE_OVERLAY::NAME = "Particle Overlay";

PARTICLE_OVERLAY::PARTICLE_OVERLAY()
{
	Set_Layer_Name(NAME);
	type = TYPE;
	Set_Switchable(1);
}

// Call this before drawing, erasing or picking an object, since it may still hold the settings of
// an earlier view. With no releases the pointer is null and markers stay at their placed height.
// Otherwise it points into this overlay, which must outlive its use.
void PARTICLE_OVERLAY::Prepare(PARTICLE *object)
{
	object->Set_Device(device);
	object->Set_Section(section);
	object->Set_Show_By(show_by);
	object->Set_Releases(releases.Empty() ? nullptr : &releases);
}

void PARTICLE_OVERLAY::Draw_Layer(int flag)
{
	Draw_Progress(objects.Count());
	for (PARTICLE *object = objects.First(); object; object = objects.Next())
	{
		Draw_Progress_Step(1);
		Prepare(object);
		object->Draw_Layer(flag);
	}
}

// Only the new object is drawn; the rest of the overlay is not repainted. From here on the overlay
// keeps the object.
void PARTICLE_OVERLAY::Add(PARTICLE *object)
{
	Prepare(object);
	object->Draw_Layer(0);
	objects.Add(object);
}

int PARTICLE_OVERLAY::Holds(const PARTICLE *object)
{
	// Compares addresses only and never looks into the object passed in.
	for (PARTICLE *held = objects.First(); held; held = objects.Next())
		if (held == object)
			return 1;
	return 0;
}

void PARTICLE_OVERLAY::Write(FILE *file)
{
	// Records follow one another without a header or a total; Read goes on until the file ends.
	for (PARTICLE *object = objects.First(); object; object = objects.Next())
		object->Write(file);
}

int PARTICLE_OVERLAY::Read(FILE *file, std::string *error)
{
	PARTICLE_FILE_READER in(file);
	// Records collect in a separate list, so an error halfway through the file leaves the
	// overlay's present objects untouched.
	DLLIST<PARTICLE> read;
	std::string line;
	while (in.Next_Line(line))
	{
		size_t start = line.find_first_not_of(" \t");
		if (start == std::string::npos)
			continue;
		char *end = nullptr;
		errno = 0;
		long kind = std::strtol(line.c_str(), &end, 10);
		if (end == line.c_str() || errno == ERANGE || line.find_first_not_of(" \t", end - line.c_str()) !=
			std::string::npos)
		{
			if (error)
				*error = Gv_Format("line %d: \"%s\" is not the kind of a particle record", in.Line_Number(),
					line.c_str());
			return 0;
		}
		// Other kinds are none of the system's: their lines are passed over.
		if (kind < PARTICLE::SINGLE || kind > PARTICLE::CIRCLE)
			continue;
		in.record_start = in.Line_Number();
		PARTICLE *object = PARTICLE::Read_Record(static_cast<int>(kind), in);
		if (!object)
		{
			if (error)
				*error = in.error;
			return 0;
		}
		read.Add(object);
	}
	objects.Clear();
	// Each object is taken out of the temporary list before that list goes out of scope, so it
	// belongs to the overlay alone.
	while (read.First())
		objects.Add(read.Take_Current());
	// A mark counts objects of the old contents and means nothing for the new ones.
	mark = -1;
	return 1;
}

// Removes the objects added since the mark, last one first. With a mark of 5 and eight objects,
// numbers 8, 7 and 6 are erased and removed. A negative mark means none is set, and the mark is
// used up by the call.
void PARTICLE_OVERLAY::Cut_Back()
{
	if (mark < 0)
		return;
	while (objects.Count() > mark)
	{
		PARTICLE *object = objects.Go_To(objects.Count());
		Prepare(object);
		object->Set_Colour(PARTICLE::ERASE_COLOUR);
		object->Draw_Layer(0);
		objects.Remove();
	}
	mark = -1;
}

void PARTICLE_OVERLAY::Remove_Particles(DLLIST<PARTICLE> &list)
{
	// The listed objects are compared by address only: those deleted here stay listed.
	std::vector<PARTICLE *> listed;
	for (PARTICLE *object = list.First(); object; object = list.Next())
		listed.push_back(object);
	for (PARTICLE *object : listed)
		for (PARTICLE *held = objects.First(); held; held = objects.Next())
			if (held == object)
			{
				// The object has to be erased from the view while it still exists. The break then
				// ends the walk, whose current entry has just been removed; objects not held by
				// the overlay are passed over.
				Prepare(held);
				held->Set_Colour(PARTICLE::ERASE_COLOUR);
				held->Draw_Layer(0);
				objects.Remove();
				break;
			}
}

// Appends to the list without emptying it or checking for objects already there; that is up to the
// caller. A point outside the model finds nothing.
void PARTICLE_OVERLAY::Find_Near(double x, double y, double z, DLLIST<PARTICLE> &list)
{
	if (!PARTICLE::model || !PARTICLE::model->Find_Cell(x, y, z))
		return;
	for (PARTICLE *object = objects.First(); object; object = objects.Next())
	{
		Prepare(object);
		if (object->Is_Near(x, y, z))
		{
			// The caller's list points at the objects; the overlay keeps them.
			list.owns = 0;
			list.Add(object);
		}
	}
}

void PARTICLE_OVERLAY::Set_Release_Times(DLLIST<PARTICLE> *list, const RELEASE_TIME_RECORD &record)
{
	std::vector<PARTICLE *> chosen;
	for (PARTICLE *object = objects.First(); object; object = objects.Next())
	{
		// A null list means every object. Listed objects that the overlay does not hold are never
		// touched, because the choice runs over its own objects.
		int take = !list;
		if (list)
			for (PARTICLE *listed = list->First(); listed && !take; listed = list->Next())
				take = listed == object;
		if (take)
			chosen.push_back(object);
	}
	for (PARTICLE *object : chosen)
	{
		int forward = object->Get_Direction() != 0;
		// Only forward particles take the times of the record; backward ones are set to 0, at both
		// ends of a line.
		object->Set_Release_Time(forward ? record.release_time : 0.0);
		if (PARTICLE_LINE *line = dynamic_cast<PARTICLE_LINE *>(object))
			line->Set_End_Release_Time(forward ? record.end_time : 0.0);
		object->Restore_Colour();
		Prepare(object);
		object->Draw_Layer(0);
	}
}

// Answers 1 when start times differ, comparing each with the first one exactly: 0, 0, 5 gives 1.
// End times of lines are not compared. An empty overlay gives 0 and leaves remembered_time as it
// was.
int PARTICLE_OVERLAY::Various_Release_Times()
{
	first_of_scan = 1;
	for (PARTICLE *object = objects.First(); object; object = objects.Next())
	{
		if (first_of_scan)
		{
			remembered_time = object->Release_Time();
			various = 0;
			first_of_scan = 0;
		}
		else if (object->Release_Time() != remembered_time)
			various = 1;
	}
	if (first_of_scan)
		various = 0;
	return various;
}
