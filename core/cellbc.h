// The boundary condition of a cell: its kind, code, time schedule of periods and its
// flow-barrier wall, with the text records they are saved as.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"

#include <cstdint>
#include <string>
#include <cstdio>

// Condition types of CELL_BC::type.
enum
{
	BC_CONSTANT_HEAD = 0,
	BC_RIVER = 1,
	BC_GENERAL_HEAD = 2,
	BC_DRAIN = 3,
	BC_WALL_RECORD = 4, // only a record type of the boundary section
	BC_TIME_ONLY = 5,
	BC_NONE = 255
};

class CH_PERIOD : public TIME_INTERVAL
{
public:
	CH_PERIOD() {}
	CH_PERIOD(double start_, double stop_, double head_) : TIME_INTERVAL(start_, stop_), head(head_) {}
	// From one line "start stop head"; a missing number reads as 0 with all after it.
	explicit CH_PERIOD(const char *line);
	explicit CH_PERIOD(FILE *file);
	~CH_PERIOD() override {}

	double Head() const { return head; }
	void Set_Head(double value) { head = value; }
	void Write(FILE *file) const;

private:
	double head = 0.0;
};

class RIVER_PERIOD : public TIME_INTERVAL
{
public:
	RIVER_PERIOD() {}
	RIVER_PERIOD(double start_, double stop_, double stage_, double bottom_, double conductance_)
		: TIME_INTERVAL(start_, stop_), stage(stage_), bottom(bottom_), conductance(conductance_)
	{
	}
	explicit RIVER_PERIOD(const char *line);
	explicit RIVER_PERIOD(FILE *file);
	~RIVER_PERIOD() override {}

	double Stage() const { return stage; }
	void Set_Stage(double value) { stage = value; }
	double Bottom() const { return bottom; }
	void Set_Bottom(double value) { bottom = value; }
	double Conductance() const { return conductance; }
	void Set_Conductance(double value) { conductance = value; }
	void Write(FILE *file) const;

private:
	double stage = 0.0;
	double bottom = 0.0;
	double conductance = 0.0;
};

class GHB_PERIOD : public TIME_INTERVAL
{
public:
	GHB_PERIOD() {}
	GHB_PERIOD(double start_, double stop_, double head_, double conductance_)
		: TIME_INTERVAL(start_, stop_), head(head_), conductance(conductance_)
	{
	}
	explicit GHB_PERIOD(const char *line);
	explicit GHB_PERIOD(FILE *file);
	~GHB_PERIOD() override {}

	double Head() const { return head; }
	void Set_Head(double value) { head = value; }
	double Conductance() const { return conductance; }
	void Set_Conductance(double value) { conductance = value; }
	void Write(FILE *file) const;

private:
	double head = 0.0;
	double conductance = 0.0;
};

class DRAIN_PERIOD : public TIME_INTERVAL
{
public:
	DRAIN_PERIOD() {}
	DRAIN_PERIOD(double start_, double stop_, double elevation_, double conductance_)
		: TIME_INTERVAL(start_, stop_), elevation(elevation_), conductance(conductance_)
	{
	}
	explicit DRAIN_PERIOD(const char *line);
	explicit DRAIN_PERIOD(FILE *file);
	~DRAIN_PERIOD() override {}

	double Elevation() const { return elevation; }
	void Set_Elevation(double value) { elevation = value; }
	double Conductance() const { return conductance; }
	void Set_Conductance(double value) { conductance = value; }
	void Write(FILE *file) const;

private:
	double elevation = 0.0;
	double conductance = 0.0;
};

// A period that carries no values: the interval alone.
class TIME_ONLY_PERIOD : public TIME_INTERVAL
{
public:
	TIME_ONLY_PERIOD() {}
	TIME_ONLY_PERIOD(double start_, double stop_) : TIME_INTERVAL(start_, stop_) {}
	~TIME_ONLY_PERIOD() override {}
};

// Wall sides: the neighbour in the same layer that the wall separates the cell from.
enum
{
	WALL_NEXT_ROW = 1,
	WALL_NEXT_COLUMN = 2,
	WALL_PREVIOUS_ROW = 3,
	WALL_PREVIOUS_COLUMN = 4
};

// A flow-barrier wall on one face of a cell. Its interval is kept but never saved.
class WALL_RECORD : public TIME_INTERVAL
{
public:
	WALL_RECORD() {}
	WALL_RECORD(double start_, double stop_, int side_, double thickness_, double conductivity_)
		: TIME_INTERVAL(start_, stop_), side(side_), thickness(thickness_), conductivity(conductivity_)
	{
	}
	// From one line "side thickness conductivity".
	explicit WALL_RECORD(const char *line);
	explicit WALL_RECORD(FILE *file);
	~WALL_RECORD() override {}

	int Side() const { return side; }
	void Set_Side(int value) { side = value; }
	double Thickness() const { return thickness; }
	void Set_Thickness(double value) { thickness = value; }
	double Conductivity() const { return conductivity; }
	void Set_Conductivity(double value) { conductivity = value; }
	void Write(FILE *file) const;

private:
	int side = 0;
	double thickness = 0.0;
	double conductivity = 0.0;
};

typedef DLLIST<CH_PERIOD> CH_LIST;
typedef DLLIST<RIVER_PERIOD> RIVER_LIST;
typedef DLLIST<GHB_PERIOD> GHB_LIST;
typedef DLLIST<DRAIN_PERIOD> DRAIN_LIST;
typedef DLLIST<TIME_ONLY_PERIOD> TIME_ONLY_LIST;

// The condition part of a cell. The type byte is the caller's to set (before or after
// Set_BC_Type); the period list and the wall are owned, and copies are always deep.
// The first of a record line's first `count` words that is not a number ("1x.2"), or ""
// when each is one; a short line's missing numbers read as 0.
std::string Record_Bad_Word(const std::string &line, int count);

class CELL_BC
{
public:
	CELL_BC() {}
	// Inline for the common cell without condition or wall: a model frees millions at once.
	~CELL_BC()
	{
		if (list || wall)
			Free_All();
	}
	CELL_BC(const CELL_BC &other) { Copy_BC(other); }
	CELL_BC &operator=(const CELL_BC &other)
	{
		Copy_BC(other);
		return *this;
	}

	// Replaces the period list by an empty one of the kind of t (0-3, 5); 255 leaves none;
	// any other value changes nothing.
	void Set_BC_Type(int t);
	void Free_BC_List();
	void Free_All();
	void Copy_BC(const CELL_BC &source);
	// Takes over the source's type, code and periods, leaving the source without a list.
	// The walls of both stay where they are.
	void Take_Condition(CELL_BC &source);

	// The condition record: type line, code line and, for types 0-3, the period count and
	// one line per period.
	void Save_BC(FILE *file) const;
	// Reads the period count and periods of the record whose type and code were read
	// already. Answers 0 when the file ends before the record does, or (the word in
	// bad_word) at a period count or a period whose number is not one, all of it; the periods
	// read so far stay in the list.
	int Load_BC(FILE *file, std::string *bad_word = nullptr);

	// The period list, typed; null when the cell holds no list of that kind.
	CH_LIST *CH_List() const { return list_kind == BC_CONSTANT_HEAD ? static_cast<CH_LIST *>(list) : nullptr; }
	RIVER_LIST *River_List() const { return list_kind == BC_RIVER ? static_cast<RIVER_LIST *>(list) : nullptr; }
	GHB_LIST *GHB_List() const { return list_kind == BC_GENERAL_HEAD ? static_cast<GHB_LIST *>(list) : nullptr; }
	DRAIN_LIST *Drain_List() const { return list_kind == BC_DRAIN ? static_cast<DRAIN_LIST *>(list) : nullptr; }
	TIME_ONLY_LIST *Time_Only_List() const
	{
		return list_kind == BC_TIME_ONLY ? static_cast<TIME_ONLY_LIST *>(list) : nullptr;
	}
	// The list whatever its kind, and the kind it was made for (255 when there is none).
	DL_LIST_MANIP *Period_List() const { return list; }
	int List_Kind() const { return list_kind; }
	int Period_Count() const { return list ? list->Count() : 0; }

	WALL_RECORD *Wall() const { return wall; }
	// Takes ownership of the record; the old wall, if any, is deleted.
	void Set_Wall(WALL_RECORD *record);
	void Delete_Wall() { Set_Wall(nullptr); }

private:
	// The pointers first, the small fields after them: the padding then lies at the end,
	// where the cell puts a zone number of its own (a cell is one of fifteen million).
	DL_LIST_MANIP *list = nullptr;
	WALL_RECORD *wall = nullptr;

public:
	uint8_t type = BC_NONE;

private:
	uint8_t list_kind = BC_NONE;

public:
	int16_t code = 1;
};
