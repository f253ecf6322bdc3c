// "Advection Parameters": the advection scheme of the transport run (upstream finite
// difference, MOC, MMOC or HMOC), its particle-tracking method, the particle pattern and the
// numbers of the particle schemes. The controls a scheme does not use are greyed, the
// particle pattern is taken away for upstream finite differences. OK stores everything into
// the run's advection settings; Cancel leaves them.
#pragma once

#include "widgets/basedlg.h"
#include "widgets/helpbtn.h"

#include <vector>

class ADVECTION_SETTINGS;
class INTEGER_FIELD;
class OPTION_GROUP;
class REAL_FIELD;

// The particle pattern: a small picture of the pattern chosen (0 random, 1 to 6 the fixed
// patterns of 1, 4, 5, 8, 9 and 16 particles a plane); each click shows the next, after 6
// the random one again.
class PARTICLE_PATTERN_BUTTON : public SIZED_HELP_BUTTON
{
public:
	PARTICLE_PATTERN_BUTTON(int left, int top, int value);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "PARTICLE_PATTERN_BUTTON"; }

	int Value() const { return value; }
	// The particles a plane of a fixed pattern (0 for the random one).
	static int Particles_Per_Plane(int pattern);
	// The picture's particles, in tenths of its side, for a pattern.
	static std::vector<std::pair<int, int>> Dots(int pattern);

private:
	int value;
};

class ADVECTION_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		UPSTREAM = 14143,
		MOC = 14144,
		MMOC = 14145,
		HMOC = 14146
	};
	// The number fields, top to bottom.
	enum
	{
		COURANT,
		MAX_PARTICLES,
		WEIGHTING,
		PLANES,
		CRITICAL_GRADIENT,
		MIN_PER_CELL,
		MAX_PER_CELL,
		MULTIPLIER,
		NEGLIGIBLE_GRADIENT,
		INITIAL_NEGLIGIBLE,
		INITIAL_RANDOM,
		FIELDS
	};

	explicit ADVECTION_WINDOW(ADVECTION_SETTINGS *settings);
	~ADVECTION_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ADVECTION_WINDOW"; }

	UI_WINDOW_OBJECT *Field(int i) const { return i >= 0 && i < FIELDS ? fields[i] : nullptr; }
	OPTION_GROUP *Schemes() const { return schemes; }
	OPTION_GROUP *Tracking() const { return tracking; }
	PARTICLE_PATTERN_BUTTON *Pattern() const { return pattern; }
	// Whether the pattern button is in the window (not for upstream finite differences).
	int Pattern_Shown() const { return pattern_shown; }

private:
	// Greys what scheme 0 to 3 does not use and shows or takes away the pattern.
	void Enable_Scheme(int scheme);
	// The first field the scheme uses that is empty, -1 when none is.
	int Empty_Field() const;
	bool Check() override;
	// The fields into the settings; an empty field the scheme does not use keeps its value.
	void Store() override;

	ADVECTION_SETTINGS *settings;
	int random_particles;
	UI_WINDOW_OBJECT *fields[FIELDS] = {};
	OPTION_GROUP *schemes = nullptr;
	OPTION_GROUP *tracking = nullptr;
	PARTICLE_PATTERN_BUTTON *pattern = nullptr;
	UI_WINDOW_OBJECT *pattern_prompts[2] = {};
	int pattern_shown = 1;
};
