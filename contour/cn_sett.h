// The contour settings of one contour layer: the regular levels (minimum, maximum,
// interval), the custom levels and which of the two sets is drawn, the tracing
// resolution, automatic reset, the line colour, the label decimals and the colour-shading
// list. Stored as the sections "SETTINGS", "SETTINGS.CUSTOM CONTOURS" and "COLOR SHADING"
// of the result layer's settings file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/calclayr.h"

class SECTION;

// One colour of the shading list: its entry of the shading palette, '*' for an anchor
// whose level the user sets or 'L' for a colour whose level follows from the anchors, and
// the display colour of that palette entry. A list of n colours carries two more entries:
// n is the higher cut-off and n + 1 the lower one, active when their mode is not 'L'.
struct SHADE_ENTRY
{
	int index = 0;
	char mode = 'L';
	int colour = 0;
};

// Level types.
enum
{
	LEVELS_REGULAR = 0,
	LEVELS_CUSTOM = 1,
	LEVELS_BOTH = 2,
	LEVELS_NONE = -1
};

// The most levels one contour layer traces. Each level is a walk over the whole slice, so
// an interval far below the range would take minutes and gigabytes before any drawing.
const int CN_MOST_LEVELS = 1000;

class CN_SETTINGS
{
public:
	CN_SETTINGS();
	virtual ~CN_SETTINGS() {}
	// 1 when the file held the settings, 0 when the defaults were taken. A minimum, maximum
	// or interval that is not a finite number, or a range of more than CN_MOST_LEVELS
	// levels, is refused: the range is then the default one (0 is answered, so that the
	// caller resets it from the data) and the other settings are kept. Custom levels that
	// are not finite are left out, and at most CN_MOST_LEVELS are kept.
	virtual int Load(FILE *file);
	// The file Load reads, as its refusals name it (empty: "the settings").
	void Name_Source(const std::string &name) { source = name; }
	// What the last Load refused and what it used instead, one text each, naming the file
	// and the line: a value or a shading entry that is not a number, all of it, a line that
	// is no setting, a range that cannot be drawn.
	const std::vector<std::string> &Left_Out() const { return left_out; }
	// Writes the three sections after whatever the file holds (callers give a new file).
	virtual void Save(FILE *file);

	double Min() const { return minimum; }
	double Max() const { return maximum; }
	double Delta() const { return interval; }
	int Level_Type() const { return level_type; }
	int Contour_Color() const { return contour_colour; }
	void Set_Min(double value) { minimum = value; }
	void Set_Max(double value) { maximum = value; }
	void Set_Delta(double value) { interval = value; }
	void Set_Level_Type(int type) { level_type = type; }
	void Set_Contour_Color(int colour) { contour_colour = colour; }

	// How many levels the regular walk from `min` by `interval` up to `max` gives; 0 when
	// a number is not finite. Answers more than CN_MOST_LEVELS when the range holds more.
	static double Regular_Level_Count(double min, double max, double interval);

	// Level walks: each answers the current level, or null at the end. One walk at a time.
	// The regular walk runs from the minimum by the interval up to the maximum; a level
	// within 1e-5 intervals of 0 is 0. An interval that is not above 0, or too small to
	// move the level on, gives the minimum only. It ends after CN_MOST_LEVELS levels.
	const double *First_Level();
	const double *Next_Level();
	const double *First_Custom();
	const double *Next_Custom();
	// By the level type: regular, custom, or the regular levels then the custom ones.
	const double *First_By_Type();
	const double *Next_By_Type();

	// Appended as given: no sorting, duplicates kept.
	void Add_Custom_Level(double value);
	// Removes the first custom level equal to *level, or with null the custom walk's
	// current one; answers 1 when one was removed.
	int Remove_Custom_Level(const double *level);
	void Clear_Custom_Levels();
	const std::vector<double> &Custom_Levels() const { return custom; }

	// Shading: n colours (negative while the stored list is switched off), n + 2 entries
	// and n + 2 levels; the two arrays are empty while the settings hold none.
	int Color_Count() const { return colour_count; }
	void Set_Color_Count(int n) { colour_count = n; }
	int Shading_On() const { return shading_on; }
	void Set_Shading_On(int on) { shading_on = on; }
	// Null while there is no level array.
	const float *Shading_Values() const { return values.empty() ? nullptr : values.data(); }
	float *Shading_Values() { return values.empty() ? nullptr : values.data(); }
	SHADE_ENTRY *Shading_Entries() { return entries.empty() ? nullptr : entries.data(); }
	// Copy |n| + 2 items; a null array drops the levels.
	void Set_Shading_Values(const float *array);
	void Set_Shading_Entries(const SHADE_ENTRY *array);

	// Read directly by the calculator, the labels and the options dialog.
	int resolution = 0; // 0 every node; r > 0 every 2r-th node
	int auto_reset = 1;
	int digits = 1;

protected:
	void Set_Defaults();
	int Shading_Size() const;

	double minimum = 0.0;
	double maximum = 0.0;
	double interval = 1.0;
	int level_type = LEVELS_REGULAR;
	int contour_colour = 1;
	int regular_phase = 1;
	int regular_walked = 0;
	std::vector<double> custom{0.0};
	size_t custom_cursor = 0;
	double current = 0.0;
	int shading_on = 0;
	int colour_count = 0;
	std::vector<SHADE_ENTRY> entries;
	std::vector<float> values;

private:
	// Names a shading entry refused: where it stands and what it holds.
	std::string Shading_Refused(SECTION &section, const char *key, const std::string &refused) const;

	std::string source;
	std::vector<std::string> left_out;
};

// The settings of the head difference: the contour settings and the second layer
// (1 = the top layer), kept as the last key of "SETTINGS".
class HG_SETTINGS : public CN_SETTINGS
{
public:
	int Load(FILE *file) override;
	void Save(FILE *file) override;

	int second_layer = 1;
};

// The contour calculators' data holder: owns one settings object.
class CN_SETTINGS_HOLDER : public DATA_HOLDER<CN_SETTINGS>
{
public:
	explicit CN_SETTINGS_HOLDER(CN_SETTINGS *settings) : DATA_HOLDER<CN_SETTINGS>(settings) {}
	int Save(FILE *file) override;
	int Load(FILE *file) override;
};

// The most shading colours a list may hold: one per palette entry.
const int SHADE_PALETTE_SIZE = 52;
