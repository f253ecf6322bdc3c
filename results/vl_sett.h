// The velocity display settings: arrow scales, the vector count of the regular pattern, the
// display mode, the three colours, the scaling flags, the unit text shown after the largest
// speed, and the user's own vector points of each view orientation. Written and read as
// text, one item a line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/dllist.h"
#include "core/geometry.h"
#include "graphics/calclayr.h"

// Flag bits.
enum
{
	VL_AUTOSCALE = 1,
	VL_FIXED_SCALE = 2,
	VL_VARIABLE_SCALE = 4
};

// Display modes.
enum
{
	VL_PROJECTION = 1,
	VL_MAGNITUDE = 2,
	VL_DIRECTION = 3
};

typedef DLLIST<POINT_2D> VL_POINT_LIST;

class VELOCITY_SETTINGS
{
public:
	VELOCITY_SETTINGS();
	~VELOCITY_SETTINGS() {}
	VELOCITY_SETTINGS(const VELOCITY_SETTINGS &) = delete;
	VELOCITY_SETTINGS &operator=(const VELOCITY_SETTINGS &) = delete;

	// The six value lines, then "LVL: n", "RVL: n", "CVL: n" with n point lines for each
	// list that holds points. Answers 1 when the file took it all.
	int Save(FILE *file) const;
	// Reads what Save writes, stopping at the first missing or unexpected line with the
	// values read so far; a point list cut short is emptied. Answers 1 when the six value
	// lines were read. A value line that is not a number, all of it, keeps the value held
	// before, and a point line that is none is left out alone; each is named in Left_Out
	// with the file (`name`), the line and the word found.
	int Load(FILE *file) { return Load(file, "the velocity settings"); }
	int Load(FILE *file, const std::string &name);
	// What the last Load refused, one text each.
	const std::vector<std::string> &Left_Out() const { return left_out; }
	void Clear_Points();

	// The point list of a view (0 by layer, 1 by row, 2 by column), null for another.
	VL_POINT_LIST *Points(int view);

	int Autoscale() const { return flags & VL_AUTOSCALE; }
	int Fixed_Scale() const { return flags & VL_FIXED_SCALE; }
	int Variable_Scale() const { return flags & VL_VARIABLE_SCALE; }
	void Set_Flag(int bit, int on) { flags = on ? (flags | bit) : (flags & ~bit); }
	// Sets one of the two scaling flags and clears the other.
	void Set_Scaling(int bit)
	{
		flags &= ~(VL_FIXED_SCALE | VL_VARIABLE_SCALE);
		flags |= bit;
	}

	double scale = 1.0;
	double direction_scale = 1.0;
	int vectors = 30;
	int mode = VL_PROJECTION;
	int outward = 4;
	int inward = 1;
	int in_plane = 2;
	int flags = 0;
	char unit[11] = "";
	VL_POINT_LIST LVL, RVL, CVL;

private:
	std::vector<std::string> left_out;
};

class VELOCITY_HOLDER : public DATA_HOLDER<VELOCITY_SETTINGS>
{
public:
	explicit VELOCITY_HOLDER(VELOCITY_SETTINGS *settings) : DATA_HOLDER<VELOCITY_SETTINGS>(settings) {}
	int Save(FILE *file) override { return data ? data->Save(file) : 0; }
	int Load(FILE *file) override { return data ? data->Load(file) : 0; }
};
