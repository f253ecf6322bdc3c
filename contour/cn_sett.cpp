/*
 * Keeps the contour settings in an INI file and hands out the contour levels one at a time. Save
 * rewrites three sections; Load reads them back, puts defaults or empty entries in place of
 * damaged values and notes a refused range or shading entry in left_out. A level walk begins with
 * a First call and goes on with the matching Next until null. The walks share one member for their
 * answer, so a level must be copied before the next call.
 */
#include "contour/cn_sett.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/gvexcept.h"
#include "core/ini.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "core/utf8.h"

namespace {

const char *const SETTINGS = "SETTINGS";
const char *const CUSTOM = "SETTINGS.CUSTOM CONTOURS";
const char *const SHADING = "COLOR SHADING";
const char *const COLOUR_COUNT = "Color''s number";

// Walks to the end, so repeated sections of one name all go; after a removal it resumes from
// Current(), not Next().
void Remove_Section(INI_FILE &ini, const char *name)
{
	for (SECTION *section = ini.First(); section;)
		if (std::strcmp(section->Name(), name) == 0)
		{
			ini.Remove();
			section = ini.Current();
		}
		else
			section = ini.Next();
}

// " ( 3 * 12  0.500000 );": the blanks and the opening bracket part the tokens. Answers 0
// when a number is not one, all of it (its word in `refused`), or is missing (`refused`
// empty); the entry is then an empty one.
int Parse_Entry(const char *text, SHADE_ENTRY &entry, float &value, std::string &refused)
{
	entry = SHADE_ENTRY{0, '\0', 0};
	value = 0.0f;
	refused.clear();
	std::string copy(text);
	std::vector<std::string> tokens;
	for (char *t = std::strtok(copy.data(), " ("); t && tokens.size() < 4; t = std::strtok(nullptr, " ("))
		tokens.push_back(t);
	if (tokens.size() == 4 && tokens[3].find(')') != std::string::npos)
		tokens[3].erase(tokens[3].find(')')); // "0.5);" written without its blank
	if (tokens.size() < 4)
		return 0;
	long index = 0, colour = 0;
	double level = 0.0;
	// The first bad number is the one reported. The mode token is not checked, and just its first
	// character is kept.
	refused = !Whole_Integer(tokens[0], index) ? tokens[0]
		: !Whole_Integer(tokens[2], colour)    ? tokens[2]
		: !Whole_Real(tokens[3], level)        ? tokens[3]
		                                       : "";
	if (!refused.empty())
		return 0;
	entry.index = static_cast<int>(index);
	entry.mode = tokens[1][0];
	entry.colour = static_cast<int>(colour);
	value = static_cast<float>(level);
	// A damaged file must not point outside the palette or the sixteen colours.
	if (entry.index < 0 || entry.index >= SHADE_PALETTE_SIZE)
		entry.index = 0;
	if (entry.colour < 0 || entry.colour > 15)
		entry.colour = 0;
	return 1;
}

} // namespace

CN_SETTINGS::CN_SETTINGS()
{
}

void CN_SETTINGS::Set_Defaults()
{
	minimum = 0.0;
	maximum = 0.0;
	interval = 1.0;
	level_type = LEVELS_REGULAR;
	resolution = 0;
	auto_reset = 1;
	contour_colour = 1;
	digits = 1;
	custom.assign(1, 0.0);
	custom_cursor = 0;
}

int CN_SETTINGS::Shading_Size() const
{
	// A negative count keeps the colours with shading off, and the size is the same either way: 8
	// or -8 needs 10 entries, the last two for the cut-offs.
	int n = colour_count < 0 ? -colour_count : colour_count;
	return n + 2;
}

// 0 to 10 by 2.5 gives floor(4) + 1 = 5. Values that are not finite give 0; an interval of zero or
// less, or a reversed range, gives 1, as the walk still answers the minimum. A count that
// overflows becomes one above the limit.
double CN_SETTINGS::Regular_Level_Count(double min, double max, double interval)
{
	if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(interval))
		return 0.0;
	if (!(interval > 0.0) || max < min)
		return 1.0;
	double count = std::floor((max - min) / interval) + 1.0;
	return std::isfinite(count) ? count : CN_MOST_LEVELS + 1.0;
}

const double *CN_SETTINGS::First_Level()
{
	current = minimum;
	regular_walked = 1;
	return &current;
}

const double *CN_SETTINGS::Next_Level()
{
	// A walk that cannot move on would never end.
	if (!(interval > 0.0) || regular_walked >= CN_MOST_LEVELS)
		return nullptr;
	++regular_walked;
	double next = current + interval;
	// A small interval can vanish in rounding: 1e17 + 1 is still 1e17, and the walk would repeat
	// one level.
	if (next == current)
		return nullptr;
	current = next;
	// Repeated adding misses zero: -0.3 by 0.1 arrives at about 2.8e-17. It is set to 0 before the
	// test against the maximum, or a maximum of 0 would lose its last level.
	if (std::fabs(current / interval) < 1e-5)
		current = 0.0;
	if (current > maximum)
		return nullptr;
	return &current;
}

const double *CN_SETTINGS::First_Custom()
{
	custom_cursor = 0;
	if (custom.empty())
		return nullptr;
	current = custom[0];
	return &current;
}

const double *CN_SETTINGS::Next_Custom()
{
	if (custom_cursor >= custom.size())
		return nullptr;
	if (++custom_cursor >= custom.size())
		return nullptr;
	current = custom[custom_cursor];
	return &current;
}

const double *CN_SETTINGS::First_By_Type()
{
	switch (level_type)
	{
	case LEVELS_REGULAR:
		return First_Level();
	case LEVELS_CUSTOM:
		return First_Custom();
	case LEVELS_BOTH:
		regular_phase = 1;
		return First_Level();
	default:
		return nullptr;
	}
}

const double *CN_SETTINGS::Next_By_Type()
{
	switch (level_type)
	{
	case LEVELS_REGULAR:
		return Next_Level();
	case LEVELS_CUSTOM:
		return Next_Custom();
	case LEVELS_BOTH:
		// Regular levels come first, then the custom ones in stored order; nothing is merged, so a
		// value in both is given twice.
		if (regular_phase)
		{
			if (const double *level = Next_Level())
				return level;
			regular_phase = 0;
			return First_Custom();
		}
		return Next_Custom();
	default:
		return nullptr;
	}
}

void CN_SETTINGS::Add_Custom_Level(double value)
{
	custom.push_back(value);
}

int CN_SETTINGS::Remove_Custom_Level(const double *level)
{
	// Null removes the level under the walk's cursor, which then stands on the one that followed.
	if (!level)
	{
		if (custom_cursor >= custom.size())
			return 0;
		custom.erase(custom.begin() + static_cast<long>(custom_cursor));
		return 1;
	}
	for (size_t i = 0; i < custom.size(); ++i)
		if (custom[i] == *level)
		{
			custom.erase(custom.begin() + static_cast<long>(i));
			// When an earlier level goes, the cursor steps back to stay on the same level.
			if (custom_cursor > i)
				--custom_cursor;
			return 1;
		}
	return 0;
}

void CN_SETTINGS::Clear_Custom_Levels()
{
	custom.clear();
	custom_cursor = 0;
}

// Copies Shading_Size() values, so colour_count must be set before the call and the array must be
// that long. Null empties the values, whereas null entries are ignored.
void CN_SETTINGS::Set_Shading_Values(const float *array)
{
	if (!array)
	{
		values.clear();
		return;
	}
	values.assign(array, array + Shading_Size());
}

void CN_SETTINGS::Set_Shading_Entries(const SHADE_ENTRY *array)
{
	if (!array)
		return;
	entries.assign(array, array + Shading_Size());
}

void CN_SETTINGS::Save(FILE *file)
{
	INI_FILE ini(file);
	// Dropped before writing, or keys of a longer former list would linger, such as c5 when three
	// levels remain.
	Remove_Section(ini, SETTINGS);
	Remove_Section(ini, CUSTOM);
	Remove_Section(ini, SHADING);

	ini.Set_Double(SETTINGS, "Min", minimum);
	ini.Set_Double(SETTINGS, "Max", maximum);
	ini.Set_Double(SETTINGS, "Delta", interval);
	ini.Set_Int(SETTINGS, "Level type", level_type);
	ini.Set_Int(SETTINGS, "Contouring", resolution);
	ini.Set_Int(SETTINGS, "Auto reset", auto_reset);
	ini.Set_Int(SETTINGS, "Contour color", contour_colour);
	ini.Set_Int(SETTINGS, "# of digits", digits);

	ini.Set_Int(CUSTOM, "Custom contour #", static_cast<int>(custom.size()));
	for (size_t i = 0; i < custom.size(); ++i)
		ini.Set_Double(CUSTOM, ("c" + std::to_string(i)).c_str(), custom[i]);

	if (colour_count != 0)
	{
		int n = Shading_Size() - 2;
		// The sign carries the on/off state to the file: 8 colours are written as 8 when on and -8
		// when off. The member is then left positive.
		ini.Set_Int(SHADING, COLOUR_COUNT, shading_on && colour_count > 0 ? n : -n);
		colour_count = n;
		entries.resize(static_cast<size_t>(n) + 2);
		for (int i = n; i < n + 2; ++i)
			entries[i].index = entries[i].colour = 0;
		for (int i = 0; i < n + 2; ++i)
		{
			const SHADE_ENTRY &e = entries[i];
			double value = i < static_cast<int>(values.size()) ? values[i] : 0.0;
			char key[32], text[96];
			std::snprintf(key, sizeof key, "color # %d", i);
			// A zero mode is written as L, since a null character would cut the text short and
			// Parse_Entry would refuse it on loading.
			std::snprintf(text, sizeof text, " ( %d %c %d  %s );", e.index, e.mode ? e.mode : 'L', e.colour,
			              Gv_Exact_Text(value).c_str());
			ini.Set_String(SHADING, key, text);
		}
	}
	ini.Write(file);
}

std::string CN_SETTINGS::Shading_Refused(SECTION &section, const char *key, const std::string &refused) const
{
	std::string where = source.empty() ? "the settings" : source;
	for (PAIR *pair = section.First(); pair; pair = section.Next())
		if (std::strcmp(pair->Key(), key) == 0)
		{
			where += " line " + std::to_string(pair->Line());
			break;
		}
	std::string found = refused.empty() ? "is cut short" : "holds \"" + Gv_Excerpt(refused, 40) + "\", which is not a number";
	return where + ": the entry " + key + " in [" + SHADING + "] " + found + "; an empty entry is used.";
}

int CN_SETTINGS::Load(FILE *file)
{
	left_out.clear();
	INI_FILE ini(file, source);
	// The values refused are told whatever the outcome.
	struct TOLD
	{
		const INI_FILE &ini;
		std::vector<std::string> &left_out;
		// Runs on each way out of Load, while ini still exists because it was declared earlier,
		// and puts the parser's warnings ahead of the notes added here.
		~TOLD() { left_out.insert(left_out.begin(), ini.Warnings().begin(), ini.Warnings().end()); }
	} told{ini, left_out};
	SECTION *settings = ini.Find_Section(SETTINGS);
	if (!settings)
	{
		Set_Defaults();
		return 0;
	}
	int range_taken = 1;
	try
	{
		minimum = settings->Get_Double("Min");
		maximum = settings->Get_Double("Max");
		interval = settings->Get_Double("Delta");
		double levels = Regular_Level_Count(minimum, maximum, interval);
		if (levels < 1.0 || levels > CN_MOST_LEVELS)
		{
			// Reported, not thrown, so only the range falls back and the other settings are still
			// read.
			GV_EXCEPTION(1, "cn_sett", __LINE__,
				levels < 1.0 ? "Min, Max or Delta is not a number"
							 : Gv_Format("Min %g, Max %g and Delta %g give more than %d levels", minimum, maximum,
								   interval, CN_MOST_LEVELS)
								   .c_str())
				.Report("cn_sett");
			left_out.push_back(Gv_Format("%s: Min %s, Max %s and Delta %s give no levels to draw; the range is taken from the data.",
				source.empty() ? "the settings" : source.c_str(), Gv_Exact_Text(minimum).c_str(),
				Gv_Exact_Text(maximum).c_str(), Gv_Exact_Text(interval).c_str()));
			minimum = maximum = 0.0;
			interval = 1.0;
			range_taken = 0;
		}
		level_type = settings->Get_Int("Level type");
		resolution = settings->Get_Int("Contouring");
		auto_reset = settings->Get_Int("Auto reset");
		contour_colour = settings->Get_Int("Contour color");
	}
	catch (const GV_EXCEPTION &e)
	{
		// One failed read among these keys resets them all, and the custom levels and shading are
		// not read.
		e.Report("cn_sett");
		Set_Defaults();
		return 0;
	}
	try
	{
		digits = settings->Get_Int("# of digits");
	}
	catch (const GV_EXCEPTION &e)
	{
		digits = 1;
		e.Report("cn_sett");
	}

	custom.clear();
	custom_cursor = 0;
	if (SECTION *section = ini.Find_Section(CUSTOM))
	{
		// A count of 500 in a section of four keys is refused and leaves one level at 0. A count
		// of 0 gives an empty list, unlike a missing section.
		int count = section->Get_Int_Or("Custom contour #", 0);
		// A count the section's keys cannot hold is damage, not a list: keep the default.
		if (count < 0 || count > section->Count())
			custom.assign(1, 0.0);
		else
			for (int i = 0; i < count && static_cast<int>(custom.size()) < CN_MOST_LEVELS; ++i)
			{
				double level = section->Get_Double_Or(("c" + std::to_string(i)).c_str(), 0.0);
				if (std::isfinite(level))
					custom.push_back(level);
			}
	}
	else
		custom.assign(1, 0.0);

	if (SECTION *section = ini.Find_Section(SHADING))
	{
		int c = section->Get_Int_Or(COLOUR_COUNT, -8);
		// A count below the negated palette size is not negated, as the lowest int would overflow;
		// it becomes one too many and fails the next test.
		int n = c < 0 ? (c < -SHADE_PALETTE_SIZE ? SHADE_PALETTE_SIZE + 1 : -c) : c;
		if (n > SHADE_PALETTE_SIZE)
		{
			// More colours than the palette has: the list is damaged, shading starts afresh.
			colour_count = 0;
			shading_on = 0;
			entries.clear();
			values.clear();
		}
		else
		{
			if (n > 0)
			{
				entries.assign(static_cast<size_t>(n) + 2, SHADE_ENTRY{});
				values.assign(static_cast<size_t>(n) + 2, 0.0f);
				for (int i = 0; i < n + 2; ++i)
				{
					char key[32];
					std::snprintf(key, sizeof key, "color # %d", i);
					// An absent entry gets mode * at the first and last colour and L elsewhere:
					// with 8 colours, 0 and 7 get *.
					const char *fallback =
						(i == 0 || i == n - 1) ? " ( 0 * 0  0.000000 );" : " ( 0 L 0  0.000000 );";
					std::string refused;
					if (!Parse_Entry(section->Get_String(key, fallback), entries[i], values[i], refused))
						left_out.push_back(Shading_Refused(*section, key, refused));
				}
			}
			colour_count = c;
			if (c > 0)
				shading_on = 1;
		}
	}
	return range_taken;
}

int HG_SETTINGS::Load(FILE *file)
{
	int read = CN_SETTINGS::Load(file);
	// Set before reading, so layer 1 stands when the section or key fails; the answer is then 0
	// even if the common settings were read.
	second_layer = 1;
	INI_FILE ini(file);
	SECTION *settings = ini.Find_Section(SETTINGS);
	if (!settings)
		return 0;
	try
	{
		second_layer = settings->Get_Int("2-nd layer");
	}
	catch (const GV_EXCEPTION &e)
	{
		e.Report("hg_sett");
		return 0;
	}
	return read;
}

void HG_SETTINGS::Save(FILE *file)
{
	// Comes first because it removes and rebuilds the section; a second layer written earlier
	// would be lost.
	CN_SETTINGS::Save(file);
	INI_FILE ini(file);
	ini.Set_Int(SETTINGS, "2-nd layer", second_layer);
	std::rewind(file);
	ini.Write(file);
}

int CN_SETTINGS_HOLDER::Save(FILE *file)
{
	if (data)
		data->Save(file);
	return 0;
}

int CN_SETTINGS_HOLDER::Load(FILE *file)
{
	return data ? data->Load(file) : 0;
}
