// The ranges the program takes each kind of value in: one table, asked by the windows (the
// range text of a field, the check of a field whose ends are refused too) and by every
// reader of a data set or a table, so that a value a window refuses is refused on import
// as well, and a window's OK refuses what its fields would.
//
// A range text lists the accepted values as the number fields write them: items
// "low..high" separated by commas, an empty side open ("0.001.." or "..5"), a single number
// accepting only itself; a text without an item accepts every number.
#pragma once

#include <string>

// Where a value stands against a range text: 0 inside an item, -1 below every item, 1 above
// (outside every item but not below them all).
int Range_Text_Check(const char *range, double value);

struct VALUE_RANGE
{
	// Which ends of the text's one item are refused too: its low end (a radius), its high
	// end, or both (a fraction).
	enum { CLOSED = 0, OPEN_LOW = 1, OPEN_HIGH = 2, OPEN_ENDS = OPEN_LOW | OPEN_HIGH };

	const char *what;   // the value as a refusal names it: "a porosity"
	const char *text;   // the range text of the fields that take it
	int open_ends;      // CLOSED, OPEN_LOW, OPEN_HIGH or OPEN_ENDS

	// A finite value the range takes.
	bool Holds(double value) const;
	// The ends of the text's one item (infinite where a side is open).
	double Low() const;
	double High() const;
	// The range in words: "0 to 1e+25", "0 or more", "greater than 0 and less than 1",
	// "greater than 0 and at most 1e+7".
	std::string Words() const;
	// What a reader says of a value the range does not take, `shown` as the file writes it:
	// "\"-0.25\" is out of range: a porosity is greater than 0 and less than 1".
	std::string Refusal(const std::string &shown) const;
};

// The kinds of value, each the one range of the windows that edit it.
enum RANGE_KIND
{
	CONDUCTIVITY_RANGE,      // Kx, Ky, Kz
	SPECIFIC_STORAGE_RANGE,  // Ss of the storage record windows and the default storage
	FRACTION_RANGE,          // specific yield, effective and total porosity
	DATABASE_RATE_RANGE,     // a zone's rate (and depth) in the recharge and evapotranspiration databases
	RATE_RANGE,              // a recharge or evapotranspiration rate of a schedule
	EXTINCTION_DEPTH_RANGE,  // the extinction depth of an evapotranspiration schedule
	LEVEL_RANGE,             // heads, stages, river bottoms and drain elevations of the conditions
	ELEVATION_RANGE,         // layer elevations and the starting heads of a layer
	CONDUCTANCE_RANGE,       // of a river, general-head boundary or drain
	CONDITION_CODE_RANGE,    // the code of a boundary condition
	SCHEDULE_TIME_RANGE,     // a start or stop of a schedule
	OBSERVATION_TIME_RANGE,  // the time of an observation
	THICKNESS_RANGE,         // a layer's thickness in the LEVANTO dialogs
	DEFAULT_STORAGE_RANGE,   // the storage the LEVANTO dialog gives every zone
	ANISOTROPY_RANGE,        // a layer's horizontal anisotropy factor
	TIME_STEPS_RANGE,        // the time steps of a stress period
	STEP_MULTIPLIER_RANGE,   // the time-step multiplier of a stress period
	WETTING_FACTOR_RANGE,    // the rewetting factor
	WETTING_INTERVAL_RANGE,  // the rewetting interval
	WETTING_THRESHOLD_RANGE, // the rewetting threshold
	WETDRY_RANGE,            // a WETDRY value of a flow package: its size is the rewetting threshold
	RING_PARTICLES_RANGE,    // the particles of a circle
	RING_RADIUS_RANGE,       // the radius of a circle of particles
	TRANSPORT_ZONE_RANGE,    // a dispersivity or concentration of the transport zones, a starting concentration
	RANGE_KINDS
};

const VALUE_RANGE &Value_Range(RANGE_KIND kind);
