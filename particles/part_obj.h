// The particle start objects of MODPATH runs: a single particle, a line of particles evenly
// spaced between two end points, and a ring of particles on a circle. Each carries its
// tracking direction, its number of particles and its release time, and is itself a small
// drawing layer. The project's objects live in the "Particle Overlay", which owns them,
// draws them, finds those near a clicked point and reads and writes the particle file.
//
// The particle file, one record per object: the kind (0 single, 1 line, 2 circle), the
// count, the direction (1 forward, 0 backward) and "x y z release-time" on a line each; a
// line adds "end-x end-y end-z end-release-time", a circle its radius and the plane it
// was placed in (0 plan, 1 row section, 2 column section). The file comes from outside:
// the reader checks every record and refuses a damaged file whole, naming the line.
#pragma once

#include "core/dllist.h"
#include "core/geometry.h"
#include "graphics/drawlayr.h"
#include "widgets/events.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CELL;
class MODEL_DOMAIN;
class PARTICLE_FILE_READER;

// Where the tracking engine released the particles of its run: the first point of each of
// its pathlines. The engine takes a start's height in its cell as a fraction of the cell's
// saturated thickness when the layer is convertible and the water table lies below its top,
// so there a particle starts lower than it was placed; the pathline view draws the start
// markers where their pathlines begin.
class PARTICLE_RELEASES
{
public:
	// A pathline of the direction (1 forward, 0 backward) that starts in the cell at x, y
	// (model coordinates), at the fraction local_z of the cell and the elevation z.
	void Add(int direction, const CELL *cell, double x, double y, double local_z, double z);
	void Clear();
	int Empty() const { return starts[0].empty() && starts[1].empty(); }
	// The elevation where the engine released a particle of the direction placed at `at`
	// (the run gave it as the position's local coordinates in its cell, in thousandths):
	// 1 and the elevation when a pathline starts there, else 0.
	int Released_Z(int direction, const POINT_3D &at, double &released) const;

private:
	struct START
	{
		double x, y, local_z, z;
	};
	std::unordered_map<const CELL *, std::vector<START>> starts[2];
};

// The value of the release-time events: one time for all particles (mode 0); lines give
// their second end point the end time.
struct RELEASE_TIME_RECORD
{
	int mode = 0;
	double release_time = 0.0;
	double end_time = 0.0;
};

class PARTICLE : public DRAWING_LAYER
{
public:
	enum { SINGLE = 0, LINE = 1, CIRCLE = 2 };
	enum { FORWARD = 1, BACKWARD = 0 };
	enum { SELECTED_COLOUR = 1, FORWARD_COLOUR = 2, BACKWARD_COLOUR = 4, ERASE_COLOUR = 15 };
	// More particles than any object of the system stands for: a count beyond it in a file
	// is a damaged record.
	static const int MOST_PARTICLES = 10000;
	// Within this many device units of a particle (in its cell) a point is near it.
	static constexpr double NEAR_DISTANCE = 7.0;

	PARTICLE();
	~PARTICLE() override {}
	// Draws the marker of every particle of the object.
	void Draw_Layer(int flag) override;
	// The object when one of its particles lies in the point's cell within NEAR_DISTANCE
	// in the view, else null.
	virtual PARTICLE *Is_Near(double x, double y, double z);
	virtual void Write(FILE *file);
	// Axis 0 sets z, 1 y, 2 x (of both end points of a line).
	virtual void Set_Coordinate(int axis, double value);
	// A new object of the same kind and data, without a device.
	virtual PARTICLE *Clone();
	// Particle k, 1 .. count.
	virtual POINT_3D Get_Particle_Position(int k);
	virtual double Get_Release_Time(int k);

	void Set_X(double value) { x = value; }
	void Set_Y(double value) { y = value; }
	void Set_Z(double value) { z = value; }
	void Set_Release_Time(double value) { release_time = value; }
	double X() const { return x; }
	double Y() const { return y; }
	double Z() const { return z; }
	double Release_Time() const { return release_time; }
	int Get_Direction() const { return direction; }
	int Get_Count() const { return count; }
	int Kind() const { return kind; }
	int Colour() const { return colour; }
	void Set_Colour(int value) { colour = value; }
	// The colour of the direction: 2 forward, 4 backward.
	void Restore_Colour() { colour = direction ? FORWARD_COLOUR : BACKWARD_COLOUR; }
	// Stores the direction and its colour; draws nothing.
	void Set_Direction(int value);
	// Erases the object, stores the count and draws it again.
	void Set_Count(int value);

	// The marker of one particle: a plus sign inside a diamond, 7 device units across; where
	// the engine's release is known, at the release.
	void Draw_Marker(const POINT_3D &at);
	void Set_Releases(const PARTICLE_RELEASES *value) { releases = value; }
	// The distance of two model points in device units of the view.
	double View_Distance(const POINT_3D &a, const POINT_3D &b);

	// The object of a file record whose kind line has been read; null with the reason
	// when the record is damaged.
	static PARTICLE *Read_Record(int kind, PARTICLE_FILE_READER &in);

	// The model every look-up goes through; while none is set nothing is drawn or found.
	static MODEL_DOMAIN *model;

protected:
	// Lines 2 to 4 of a record (count, direction, first point), then the kind's own lines.
	virtual int Read_Lines(PARTICLE_FILE_READER &in);
	// The common fields into a new object of the same kind.
	void Copy_To(PARTICLE *copy) const;
	// Erases the object, makes the change, restores the direction's colour and draws again.
	void Redraw_With(const std::function<void()> &change);

	double x = 0.0;
	double y = 0.0;
	double z = 0.0;
	double release_time = 0.0;
	int direction = FORWARD;
	int count = 1;
	int colour = FORWARD_COLOUR;
	int kind = SINGLE;
	const PARTICLE_RELEASES *releases = nullptr; // the overlay's, while a run's are shown
};

class PARTICLE_LINE : public PARTICLE
{
public:
	PARTICLE_LINE();
	void Write(FILE *file) override;
	void Set_Coordinate(int axis, double value) override;
	PARTICLE *Clone() override;
	POINT_3D Get_Particle_Position(int k) override;
	double Get_Release_Time(int k) override;

	void Set_End_X(double value) { end_x = value; }
	void Set_End_Y(double value) { end_y = value; }
	void Set_End_Z(double value) { end_z = value; }
	void Set_End_Release_Time(double value) { end_release_time = value; }
	double End_X() const { return end_x; }
	double End_Y() const { return end_y; }
	double End_Z() const { return end_z; }
	double End_Release_Time() const { return end_release_time; }

protected:
	int Read_Lines(PARTICLE_FILE_READER &in) override;

private:
	double end_x = 0.0;
	double end_y = 0.0;
	double end_z = 0.0;
	double end_release_time = 0.0;
};

class PARTICLE_CIRCLE : public PARTICLE
{
public:
	PARTICLE_CIRCLE();
	void Write(FILE *file) override;
	PARTICLE *Clone() override;
	POINT_3D Get_Particle_Position(int k) override;

	double Radius() const { return radius; }
	// Erases the circle, stores the radius and draws it again.
	void Set_Radius(double value);

protected:
	int Read_Lines(PARTICLE_FILE_READER &in) override;

private:
	double radius = 0.0;
};

class PARTICLE_OVERLAY : public DRAWING_LAYER
{
public:
	static const char *const NAME; // "Particle Overlay"
	static const int TYPE = 46;

	PARTICLE_OVERLAY();
	~PARTICLE_OVERLAY() override {}
	void Draw_Layer(int flag) override;

	// Gives the object the overlay's device, section and view, draws it and appends it.
	void Add(PARTICLE *object);
	PARTICLE *First() { return objects.First(); }
	PARTICLE *Next() { return objects.Next(); }
	int Count() const { return objects.Count(); }
	// 1 when the overlay holds the object.
	int Holds(const PARTICLE *object);

	// Every record in list order; the caller opens and closes the file.
	void Write(FILE *file);
	// Replaces the objects by those of the file: 1, or 0 with the reason in `error` and the
	// objects as they were. Lines whose kind is not 0, 1 or 2 are skipped.
	int Read(FILE *file, std::string *error = nullptr);

	// The mark: objects added after it go again on Cut_Back.
	void Mark() { mark = objects.Count(); }
	void Cut_Back();
	int Marked() const { return mark; }
	// Erases and deletes each listed object the overlay holds; the list keeps its links.
	void Remove_Particles(DLLIST<PARTICLE> &list);
	// Appends (without owning them) the objects near the point.
	void Find_Near(double x, double y, double z, DLLIST<PARTICLE> &list);
	// Forward objects take the record's times, backward ones 0.0; each is redrawn. A null
	// list stands for every object.
	void Set_Release_Times(DLLIST<PARTICLE> *list, const RELEASE_TIME_RECORD &record);
	// 1 when the objects' release times differ; Release_Time then gives the first one's.
	int Various_Release_Times();
	double Release_Time() const { return remembered_time; }

	static void Set_Model(MODEL_DOMAIN *domain) { PARTICLE::model = domain; }
	// The releases of the run whose pathlines are shown; empty elsewhere, when the markers
	// stand where the particles were placed.
	PARTICLE_RELEASES &Releases() { return releases; }

private:
	void Prepare(PARTICLE *object);

	DLLIST<PARTICLE> objects;
	int mark = -1;
	double remembered_time = 0.0;
	int various = 0;
	int first_of_scan = 1;
	PARTICLE_RELEASES releases;
};

// The particle edit module's overlay, asked of the main window (its mode module answers).
inline constexpr REQUEST<PARTICLE_OVERLAY> RET_PARTICLE_OVERLAY{10010};
