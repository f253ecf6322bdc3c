/*
 * Lets the user edit the advection settings through copies held in the controls. The constructor
 * fills the controls and calls Enable_Scheme, which follows the USED table to grey fields and to
 * add or take away the pattern button; a click on a scheme button comes back through Event and
 * runs it again. Check and Empty_Field read the same table to refuse a needed field left empty,
 * and Store then writes the controls back. The field enum, FIELD_ROWS, USED and the constructor's
 * pointer arrays share one index order and must be changed together.
 */
#include "transport/advwin.h"

#include "core/gvassert.h"
#include "kit/uiw_frame.h"
#include "translate/mt3dset.h"
#include "transport/layertab.h"
#include "widgets/bcontrol.h"
#include "widgets/optgroup.h"

#include <algorithm>
#include <cstring>

namespace {

// Indexed by pattern number. Entry 0 is 0 because the random pattern takes its particle count from
// a field of its own, not from planes.
const int PER_PLANE[7] = {0, 1, 4, 5, 8, 9, 16};

// The number fields: prompt and whether the field holds an integer.
struct FIELD_ROW
{
	const char *prompt;
	int integer;
};
// The integer flag selects both the class of field that is built and the pointer array its value
// comes from, so a wrong flag would read a null pointer in the constructor.
const FIELD_ROW FIELD_ROWS[ADVECTION_WINDOW::FIELDS] = {
	{"Courant Number:", 0},
	{"Max Particles:", 1},
	{"Conc. Weighting Factor:", 0},
	{"Number of Planes:", 1},
	{"Critical Conc. gradient:", 0},
	{"Min Particles/Cell:", 1},
	{"Max Particles/Cell:", 1},
	{"Particle # multiplier:", 0},
	{"Negligible Gradient:", 0},
	{"Number of Initial Particles in Cells with Negligible Concentration Gradient:", 1},
	{"Number of Initial Particles for Random Pattern:", 1},
};

// Which fields each scheme uses (upstream, MOC, MMOC, HMOC), in field order; the last two
// entries are the tracking method and the pattern.
const int USED[4][ADVECTION_WINDOW::FIELDS + 2] = {
	{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
	{1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1},
	{1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1},
	{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

// The field's number; an empty field (one the scheme does not use) keeps `kept`.
double Field_Value(UI_WINDOW_OBJECT *field, double kept)
{
	// Emptiness is tested before the value is read, so a blank field gives `kept` and not whatever
	// number it would return.
	if (Field_Empty(field))
		return kept;
	if (auto *real = dynamic_cast<REAL_FIELD *>(field))
		return real->Get_Value();
	if (auto *integer = dynamic_cast<INTEGER_FIELD *>(field))
		return integer->Get_Value();
	return kept;
}

} // namespace

// ---------------------------------------------------------------- the pattern button

PARTICLE_PATTERN_BUTTON::PARTICLE_PATTERN_BUTTON(int left, int top, int value_)
	: SIZED_HELP_BUTTON(left, top, 60, " ", BTF_NO_TOGGLE, WOF_MINICELL, nullptr, 0, NO_HELP_CONTEXT, 0, 60),
	  value(value_ >= 0 && value_ <= 6 ? value_ : 0)
{
	// The owner-draw status has the picture painted by DrawItem in place of a button text.
	woStatus |= WOS_OWNERDRAW;
}

int PARTICLE_PATTERN_BUTTON::Particles_Per_Plane(int pattern)
{
	return pattern >= 0 && pattern <= 6 ? PER_PLANE[pattern] : 0;
}

std::vector<std::pair<int, int>> PARTICLE_PATTERN_BUTTON::Dots(int pattern)
{
	std::vector<std::pair<int, int>> dots;
	// Puts dots at the centres of n by n equal squares, in whole tenths. For n = 2 the positions
	// are 10 / 4 = 2 and 30 / 4 = 7; for n = 4 they are 1, 3, 6 and 8.
	auto grid = [&](int n) {
		for (int i = 0; i < n; ++i)
			for (int j = 0; j < n; ++j)
				dots.push_back({(2 * i + 1) * 10 / (2 * n), (2 * j + 1) * 10 / (2 * n)});
	};
	switch (pattern)
	{
	case 0: // scattered
		// These eight dots only suggest a random spread; they are no particle count, and
		// Particles_Per_Plane gives 0 for this pattern.
		dots = {{1, 2}, {3, 7}, {6, 1}, {8, 5}, {2, 9}, {5, 4}, {9, 8}, {7, 3}};
		break;
	case 1:
		dots = {{5, 5}};
		break;
	case 2:
		grid(2);
		break;
	case 3:
		grid(2);
		dots.push_back({5, 5});
		break;
	case 4:
		grid(2);
		// Four corner dots and four edge dots make the 8 particles that PER_PLANE holds for
		// pattern 4.
		for (auto d : std::vector<std::pair<int, int>>{{5, 1}, {1, 5}, {9, 5}, {5, 9}})
			dots.push_back(d);
		break;
	case 5:
		grid(3);
		break;
	case 6:
		grid(4);
		break;
	default:
		break;
	}
	return dots;
}

EVENT_TYPE PARTICLE_PATTERN_BUTTON::Event(const UI_EVENT &event)
{
	// Released over the button: the next pattern.
	if (event.type == E_MSWINDOWS && LogicalEvent(event) == L_END_SELECT && trueRegion.Overlap(event.position))
	{
		// A greyed button still consumes the click but keeps its pattern.
		if (!(woFlags & WOF_NON_SELECTABLE))
		{
			// Runs through 0 to 6, so 6 is followed by 0. The value stays in the button until
			// Store reads it.
			value = (value + 1) % 7;
			Redisplay();
		}
		return event.type;
	}
	return SIZED_HELP_BUTTON::Event(event);
}

EVENT_TYPE PARTICLE_PATTERN_BUTTON::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	UI_REGION face = trueRegion;
	display->Bevel(screenID, face, WHITE, DARKGRAY);
	// The face shrinks by one on every side so that the white fill does not paint over the bevel.
	++face.left, ++face.top, --face.right, --face.bottom;
	UI_PALETTE paper;
	paper.colorForeground = WHITE;
	display->Rectangle(screenID, face, &paper, 0, 1);
	// The picture: a square as high as the face, in its middle.
	int side = std::max(4, face.Height() - 4);
	int left = (face.left + face.right - side) / 2, top = (face.top + face.bottom - side) / 2;
	UI_PALETTE ink;
	ink.colorForeground = (woFlags & WOF_NON_SELECTABLE) ? DARKGRAY : BLACK;
	display->Rectangle(screenID, left, top, left + side, top + side, &ink, 1, 0);
	for (auto [x, y] : Dots(value))
	{
		// Tenths become positions within the square: with side 20, a dot at x = 7 lies 14 from the
		// left edge. It is drawn as a small block around that point.
		int px = left + x * side / 10, py = top + y * side / 10;
		display->Rectangle(screenID, px - 1, py - 1, px + 1, py + 1, &ink, 0, 1);
	}
	woStatus &= ~WOS_REDISPLAY;
	return 1;
}

// ---------------------------------------------------------------- the window

ADVECTION_WINDOW::ADVECTION_WINDOW(ADVECTION_SETTINGS *settings_)
	: BASE_DIALOG(3, 2, 85, 20, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 182), settings(settings_)
{
	GV_ASSERT(settings != NULL);
	// The random count has a copy of its own because nph is also where Store puts the computed
	// count of a fixed pattern. The copy feeds the random field and is the fallback if that field
	// is empty.
	random_particles = settings->nph;
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Advection Parameters");
	// Scheme buttons send their event value when chosen, which is how Event learns that the
	// controls must change. The tracking buttons below need no message, as no other control
	// depends on them.
	const BTF_FLAGS radio = BTF_RADIO_BUTTON | BTF_SEND_MESSAGE;
	schemes = new OPTION_GROUP(20, 0, 46, 6, "Advection Type", WNF_NO_FLAGS, WOF_MINICELL);
	*schemes + new HELP_BUTTON(1, 1, 43, "Upstream Finite Difference", radio, WOF_NO_FLAGS, nullptr, UPSTREAM) +
		new HELP_BUTTON(1, 2, 43, "Method of Characteristics (MOC)", radio, WOF_NO_FLAGS, nullptr, MOC) +
		new HELP_BUTTON(1, 3, 43, "Modified MOC (MMOC)", radio, WOF_NO_FLAGS, nullptr, MMOC) +
		new HELP_BUTTON(1, 4, 43, "Hybrid MOC/MMOC (HMOC)", radio, WOF_NO_FLAGS, nullptr, HMOC);
	tracking = new OPTION_GROUP(20, 62, 46, 5, "Particle Tracking Method", WNF_NO_FLAGS, WOF_MINICELL);
	const BTF_FLAGS choice = BTF_RADIO_BUTTON;
	*tracking + new HELP_BUTTON(1, 1, 43, "First-order Euler algorithm", choice, WOF_NO_FLAGS) +
		new HELP_BUTTON(1, 2, 43, "Fourth-order Runge-Kutta algorithm", choice, WOF_NO_FLAGS) +
		new HELP_BUTTON(1, 3, 43, "Fourth-order Runge-Kutta for sink;", choice, WOF_NO_FLAGS) +
		new UIW_PROMPT(5, 4, "and source, Euler elsewhere");
	*this + schemes + tracking;
	// Group positions count from 1 and mixelm from 0, so scheme 2 selects button 3. A stored value
	// out of range selects the first button; itrack already counts from 1.
	schemes->Set_Selection(settings->mixelm >= 0 && settings->mixelm <= 3 ? settings->mixelm + 1 : 1);
	tracking->Set_Selection(settings->itrack >= 1 && settings->itrack <= 3 ? settings->itrack : 1);

	ADVECTION_SETTINGS &s = *settings;
	// For each index exactly one of the two arrays holds an address, matching the integer flag in
	// FIELD_ROWS.
	double *reals[FIELDS] = {&s.percel, nullptr, &s.wd, nullptr, &s.dchmoc, nullptr, nullptr, &s.srmult, &s.dceps,
		nullptr, nullptr};
	int *integers[FIELDS] = {nullptr, &s.mxpart, nullptr, &s.nplane, nullptr, &s.npmin, &s.npmax, nullptr, nullptr,
		&s.npl, &random_particles};
	const WOF_FLAGS flags = WOF_BORDER | WOF_AUTO_CLEAR | WOF_MINICELL;
	for (int i = 0; i < FIELDS; ++i)
	{
		// The two long prompts stand below the groups, across the window.
		int top = i < INITIAL_NEGLIGIBLE ? 10 * (i + 1) : 10 * (i + 3);
		// The fields bind copies: the settings change on OK only.
		if (FIELD_ROWS[i].integer)
		{
			auto *field = new INTEGER_FIELD(680, top, 12, nullptr, nullptr, NMF_NO_FLAGS, flags);
			field->Set_Value(*integers[i]);
			fields[i] = field;
		}
		else
		{
			auto *field = new REAL_FIELD(680, top, 12, nullptr, nullptr, NMF_NO_FLAGS, flags);
			field->Set_Value(*reals[i]);
			fields[i] = field;
		}
		// Nine units are reckoned for a character, so that a prompt ends just left of its field.
		// The 15 characters of "Courant Number:" start at 670 - 135 = 535; a prompt too long for
		// the space starts at 10.
		int width = static_cast<int>(std::strlen(FIELD_ROWS[i].prompt)) * 9;
		*this + new LABEL_PROMPT(std::max(10, 670 - width), top + 2, FIELD_ROWS[i].prompt) + fields[i];
	}
	pattern_prompts[0] = new LABEL_PROMPT(40, 152, "Particle Pattern:");
	pattern_prompts[1] = new LABEL_PROMPT(40, 162, "(click to change)");
	pattern = new PARTICLE_PATTERN_BUTTON(200, 150, s.pattern);
	*this + pattern_prompts[0] + pattern_prompts[1] + pattern;
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	const WOF_FLAGS centred = WOF_JUSTIFY_CENTER | WOF_MINICELL;
	*this + new HELP_BUTTON(290, 175, 120, "&OK", sends | BTF_DEFAULT_BUTTON, centred, nullptr, OK_EVENT) +
		new HELP_BUTTON(490, 175, 120, "&Cancel", sends, centred, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(690, 175, 120, "&Help", sends, centred, nullptr, L_HELP);
	// This must follow the adding of the pattern controls: pattern_shown starts at 1, and for the
	// upstream scheme the call subtracts them from the window again.
	Enable_Scheme(schemes->Get_Selection() - 1);
	if (windowManager)
		windowManager->Center(this);
}

ADVECTION_WINDOW::~ADVECTION_WINDOW()
{
	// Taken away, the pattern and its prompts are no children to delete.
	if (!pattern_shown)
	{
		delete pattern;
		delete pattern_prompts[0];
		delete pattern_prompts[1];
	}
}

void ADVECTION_WINDOW::Enable_Scheme(int scheme)
{
	if (scheme < 0 || scheme > 3)
		scheme = 0;
	const int *used = USED[scheme];
	for (int i = 0; i < FIELDS; ++i)
		Show_Selectable(fields[i], used[i]);
	// The group also holds a prompt line, which is no button and is left as it is.
	for (UI_WINDOW_OBJECT *button = tracking->First(); button; button = button->Next())
		if (dynamic_cast<HELP_BUTTON *>(button))
			Show_Selectable(button, used[FIELDS]);
	int show = used[FIELDS + 1];
	// The objects are added or subtracted only when the state changes, so moving between two
	// particle schemes does not add them a second time.
	if (show != pattern_shown)
	{
		for (UI_WINDOW_OBJECT *object : {pattern_prompts[0], pattern_prompts[1], static_cast<UI_WINDOW_OBJECT *>(pattern)})
			if (show)
				Add(object);
			else
				Subtract(object);
		pattern_shown = show;
	}
}

int ADVECTION_WINDOW::Empty_Field() const
{
	int scheme = schemes->Get_Selection() - 1;
	const int *used = USED[scheme >= 0 && scheme <= 3 ? scheme : 0];
	// The random particle count is needed only with pattern 0, since Store computes nph itself for
	// a fixed pattern.
	for (int i = 0; i < FIELDS; ++i)
		if (used[i] && (i != INITIAL_RANDOM || pattern->Value() == 0) && Field_Empty(fields[i]))
			return i;
	return -1;
}

void ADVECTION_WINDOW::Store()
{
	ADVECTION_SETTINGS &s = *settings;
	auto whole = [this](int i, int kept) { return static_cast<int>(Field_Value(fields[i], kept)); };
	s.percel = Field_Value(fields[COURANT], s.percel);
	s.mxpart = whole(MAX_PARTICLES, s.mxpart);
	s.wd = Field_Value(fields[WEIGHTING], s.wd);
	s.srmult = Field_Value(fields[MULTIPLIER], s.srmult);
	s.dchmoc = Field_Value(fields[CRITICAL_GRADIENT], s.dchmoc);
	s.npl = whole(INITIAL_NEGLIGIBLE, s.npl);
	s.npmin = whole(MIN_PER_CELL, s.npmin);
	s.npmax = whole(MAX_PER_CELL, s.npmax);
	s.dceps = Field_Value(fields[NEGLIGIBLE_GRADIENT], s.dceps);
	// A group without a selection falls back to the first choice, which is 1 for tracking and 0
	// for the scheme.
	s.itrack = std::max(1, tracking->Get_Selection());
	s.mixelm = std::max(0, schemes->Get_Selection() - 1);
	s.pattern = pattern->Value();
	s.nplane = whole(PLANES, s.nplane);
	int per_plane = PARTICLE_PATTERN_BUTTON::Particles_Per_Plane(s.pattern);
	// A fixed pattern has its count computed: pattern 5 on 2 planes gives 9 * 2 = 18, and with no
	// planes a single plane's 9.
	if (s.pattern == 0)
		s.nph = whole(INITIAL_RANDOM, random_particles);
	else
		s.nph = s.nplane > 0 ? per_plane * s.nplane : per_plane;
	// The sink pattern is given the planes and particles of the initial one, so these two lines
	// must come after nplane and nph are set.
	s.nlsink = s.nplane;
	s.npsink = s.nph;
}

bool ADVECTION_WINDOW::Check()
{
	// The scheme's numbers are all needed: an empty one is said, never taken as 0.
	int empty = Empty_Field();
	if (empty >= 0)
	{
		// The closing colon is cut from the prompt, so the message quotes "Courant Number" and not
		// "Courant Number:".
		std::string name = FIELD_ROWS[empty].prompt;
		Say_Empty("\"" + name.substr(0, name.find_last_not_of(':') + 1) + "\"");
		return false;
	}
	return true;
}

EVENT_TYPE ADVECTION_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case UPSTREAM:
	case MOC:
	case MMOC:
	case HMOC:
		// The four event numbers are consecutive in scheme order, so the difference is the row of
		// USED: MMOC gives 14145 - 14143 = 2. Renumbering the enum must keep that order.
		Enable_Scheme(event.type - UPSTREAM);
		Event(UI_EVENT(S_REDISPLAY));
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}
