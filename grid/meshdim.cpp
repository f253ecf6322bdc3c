#include "grid/meshdim.h"

#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"
#include "shell/mainwin.h"

#include <algorithm>

namespace {

// The fields: label, row, and for the counts their bounds and the message of a refused value.
const struct
{
	const char *label;
	int row;
	int low, high;
	const char *refusal;
	int unit_column;
} FIELD_TABLE[MESH_DIMENSIONS_WINDOW::FIELDS] = {
	{"Enter number of columns", 1, 2, 500,
		"%d is not valid. The number of columns must be between %d and %d. ", 0},
	{"Enter minimum X", 2, 0, 0, nullptr, 17},
	{"Enter maximum X", 3, 0, 0, nullptr, 17},
	{"Enter number of rows", 5, 2, 500, "%d is not valid. The number of rows must be between %d and %d. ", 0},
	{"Enter minimum Y", 6, 0, 0, nullptr, 17},
	{"Enter maximum Y", 7, 0, 0, nullptr, 17},
	{"Enter number of layers", 9, 1, 60, "%d is not valid. The number of layers must be between %d and %d. ", 0},
	{"Enter minimum Z elevation", 10, 0, 0, nullptr, 26},
	{"Enter maximum Z elevation", 11, 0, 0, nullptr, 26}};

const char *const EXTENT_REFUSALS[3] = {"Maximum X must be greater than minimum X",
	"Maximum Y must be greater than minimum Y", "Maximum Z must be greater than minimum Z"};

int Is_Count(int i)
{
	return FIELD_TABLE[i].refusal != nullptr;
}

// The fields' user function: the counts and the maxima check themselves when left.
EVENT_TYPE Mesh_Field_Check(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == S_CURRENT)
		return 0;
	MESH_DIMENSIONS_WINDOW *dialog = dynamic_cast<MESH_DIMENSIONS_WINDOW *>(object->Root());
	if (!dialog)
		return 0;
	for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
	{
		if (Is_Count(i) && dialog->Count_Field(i) == object)
			return dialog->Count_Check(i, ccode == S_NON_CURRENT) ? 0 : -1;
		if (!Is_Count(i) && dialog->Extent_Field(i) == object)
			return dialog->Extent_Check(i, ccode == S_NON_CURRENT) ? 0 : -1;
	}
	return 0;
}

// One of the three pictures of the dimensions: line drawings of the model's box from the
// side, in a section and from above.
class MESH_PICTURE : public UI_WINDOW_OBJECT
{
public:
	enum { PERSPECTIVE, SECTION, PLAN };
	MESH_PICTURE(int left, int top, int width, int height, int kind_)
		: UI_WINDOW_OBJECT(left, top, width, height, WOF_MINICELL | WOF_NON_SELECTABLE), kind(kind_)
	{
		woStatus |= WOS_OWNERDRAW;
	}
	EVENT_TYPE DrawItem(const UI_EVENT &, EVENT_TYPE) override
	{
		if (!display)
			return 1;
		const UI_REGION &r = trueRegion;
		UI_PALETTE white{PTN_SOLID_FILL, WHITE, WHITE};
		UI_PALETTE ink{PTN_SOLID_FILL, BLACK, BLACK};
		UI_PALETTE blue{PTN_SOLID_FILL, BLUE, BLUE};
		display->VirtualGet(screenID, r);
		display->Rectangle(screenID, r, &white, 0, 1);
		display->Rectangle(screenID, r, &ink, 1, 0);
		int w = r.Width(), h = r.Height(), x0 = r.left + w / 8, y0 = r.top + h / 8;
		int x1 = r.right - w / 8, y1 = r.bottom - h / 8;
		auto line = [&](int a, int b, int c, int d, const UI_PALETTE *p) { display->Line(screenID, a, b, c, d, p); };
		switch (kind)
		{
		case PERSPECTIVE:
		{
			int dx = w / 6, dy = h / 6;
			// Front face, then the depth edges and the back face's visible edges.
			for (int k = 0; k <= 3; ++k)
				line(x0, y0 + dy + k * (y1 - y0 - dy) / 3, x1 - dx, y0 + dy + k * (y1 - y0 - dy) / 3, &blue);
			line(x0, y0 + dy, x0, y1, &ink);
			line(x1 - dx, y0 + dy, x1 - dx, y1, &ink);
			line(x0, y0 + dy, x0 + dx, y0, &ink);
			line(x1 - dx, y0 + dy, x1, y0, &ink);
			line(x1 - dx, y1, x1, y1 - dy, &ink);
			line(x0 + dx, y0, x1, y0, &ink);
			line(x1, y0, x1, y1 - dy, &ink);
			break;
		}
		case SECTION:
			for (int k = 0; k <= 3; ++k)
				line(x0, y0 + k * (y1 - y0) / 3, x1, y0 + k * (y1 - y0) / 3, k == 0 || k == 3 ? &ink : &blue);
			for (int i = 0; i <= 5; ++i)
				line(x0 + i * (x1 - x0) / 5, y0, x0 + i * (x1 - x0) / 5, y1, i == 0 || i == 5 ? &ink : &blue);
			break;
		default:
			for (int k = 0; k <= 4; ++k)
				line(x0, y0 + k * (y1 - y0) / 4, x1, y0 + k * (y1 - y0) / 4, k == 0 || k == 4 ? &ink : &blue);
			for (int i = 0; i <= 5; ++i)
				line(x0 + i * (x1 - x0) / 5, y0, x0 + i * (x1 - x0) / 5, y1, i == 0 || i == 5 ? &ink : &blue);
			break;
		}
		display->VirtualPut(screenID);
		return 1;
	}
	const char *ClassName() const override { return "MESH_PICTURE"; }

private:
	int kind;
};

} // namespace

MESH_DIMENSIONS_WINDOW::MESH_DIMENSIONS_WINDOW(MODEL_UNITS *units, NEW_DOMAIN_SIZE *record_, EVENT_TYPE continuation_)
	: BASE_DIALOG(7, 3, 79, 16, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, 142), record(record_),
	  continuation(continuation_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Mesh Dimensions");
	std::string unit = Gv_Format("[%s]", units && units->Length_Name(-1) ? units->Length_Name(-1) : "");
	// The extents of a map start the x and y fields; otherwise every field starts blank.
	int has_extents = record && (record->x_min != 0.0 || record->x_max != 0.0 || record->y_min != 0.0 ||
									record->y_max != 0.0);
	double starts[FIELDS] = {};
	if (record)
	{
		starts[X_MIN] = record->x_min, starts[X_MAX] = record->x_max;
		starts[Y_MIN] = record->y_min, starts[Y_MAX] = record->y_max;
	}
	for (int i = 0; i < FIELDS; ++i)
	{
		*this + new UIW_PROMPT(2, FIELD_TABLE[i].row, FIELD_TABLE[i].label);
		if (Is_Count(i))
			fields[i] = new INTEGER_FIELD(31, FIELD_TABLE[i].row, 15, nullptr, nullptr, NMF_NO_FLAGS,
				WOF_BORDER | WOF_AUTO_CLEAR, Mesh_Field_Check);
		else
		{
			int starts_filled = has_extents && i != Z_MIN && i != Z_MAX;
			fields[i] = new REAL_FIELD(31, FIELD_TABLE[i].row, 15, starts_filled ? &starts[i] : nullptr, nullptr,
				NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR,
				i == X_MAX || i == Y_MAX || i == Z_MAX ? Mesh_Field_Check : nullptr);
			*this + new UIW_PROMPT(FIELD_TABLE[i].unit_column, FIELD_TABLE[i].row, unit.c_str());
		}
		*this + fields[i];
	}
	// The first field has the keys as the window shows, with a window manager or without.
	current = fields[0];
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + new HELP_BUTTON(4, 13, 12, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(19, 13, 12, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE) +
		new HELP_BUTTON(34, 13, 12, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	// The pictures, 118 by 87, 108 by 80 and 120 by 79 pixels, each with its caption.
	static const struct
	{
		int top, width, height, kind;
		const char *caption;
	} PICTURES[3] = {{2, 1475, 363, MESH_PICTURE::PERSPECTIVE, "3-D Perspective View"},
		{51, 1350, 333, MESH_PICTURE::SECTION, "Cross-Section View"},
		{97, 1500, 329, MESH_PICTURE::PLAN, "Plan View"}};
	for (const auto &picture : PICTURES)
	{
		*this + new MESH_PICTURE(500, picture.top, picture.width / 10, picture.height / 10, picture.kind) +
			new UIW_PROMPT(500, picture.top + picture.height / 10 + 1, picture.caption, WOF_MINICELL);
	}
	if (windowManager)
		windowManager->Center(this);
}

MESH_DIMENSIONS_WINDOW::~MESH_DIMENSIONS_WINDOW()
{
}

INTEGER_FIELD *MESH_DIMENSIONS_WINDOW::Count_Field(int i) const
{
	return i >= 0 && i < FIELDS && Is_Count(i) ? static_cast<INTEGER_FIELD *>(fields[i]) : nullptr;
}

REAL_FIELD *MESH_DIMENSIONS_WINDOW::Extent_Field(int i) const
{
	return i >= 0 && i < FIELDS && !Is_Count(i) ? static_cast<REAL_FIELD *>(fields[i]) : nullptr;
}

int MESH_DIMENSIONS_WINDOW::Count_Check(int i, int leaving)
{
	INTEGER_FIELD *field = Count_Field(i);
	if (!field)
		return 1;
	// A blank field is unanswered, not refused: OK waits for it.
	if (field->woFlags & WOF_UNANSWERED)
		return 1;
	int value = field->Get_Value();
	std::string text = field->DataGet();
	if (value >= FIELD_TABLE[i].low && value <= FIELD_TABLE[i].high)
	{
		checked[i] = text;
		return 1;
	}
	// The refused value stays in the field as typed, for the user to mend. Left again unchanged
	// it is refused without a word; Enter and OK say why again.
	if (leaving && text == checked[i])
		return 0;
	if (errorSystem)
		errorSystem->ReportError(windowManager, 0, FIELD_TABLE[i].refusal, value, FIELD_TABLE[i].low, FIELD_TABLE[i].high);
	checked[i] = text;
	return 0;
}

int MESH_DIMENSIONS_WINDOW::Extent_Check(int i, int leaving)
{
	int which = i == X_MAX ? 0 : i == Y_MAX ? 1 : 2;
	REAL_FIELD *low = Extent_Field(i - 1), *high = Extent_Field(i);
	// Until both are given there is nothing to compare.
	if (!low || !high || (low->woFlags & WOF_UNANSWERED) || (high->woFlags & WOF_UNANSWERED))
		return 1;
	if (high->Get_Value() > low->Get_Value())
	{
		refused_pair[which].clear();
		return 1;
	}
	// Said once, the pair does not hold the focus: the user may go and mend the minimum.
	std::string pair = std::string(low->DataGet()) + '\n' + high->DataGet();
	if (leaving && pair == refused_pair[which])
		return 1;
	refused_pair[which] = pair;
	if (errorSystem)
		errorSystem->Report_Error(windowManager, 0, EXTENT_REFUSALS[which]);
	return 0;
}

int MESH_DIMENSIONS_WINDOW::Unanswered() const
{
	for (UI_WINDOW_OBJECT *field : fields)
		if (field->woFlags & WOF_UNANSWERED)
			return 1;
	return 0;
}

EVENT_TYPE MESH_DIMENSIONS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
	{
		// A refused value or pair says so again, however the focus left its field.
		if (Kit_Recheck_Refused(this))
			return event.type;
		for (int i : {X_MAX, Y_MAX, Z_MAX})
			if (!refused_pair[i == X_MAX ? 0 : i == Y_MAX ? 1 : 2].empty() && !Extent_Check(i))
			{
				Extent_Field(i)->Take_Focus();
				return event.type;
			}
		if (Unanswered())
			return event.type;
		static const int ORDER[6] = {COLUMNS, X_MAX, ROWS, Y_MAX, LAYERS, Z_MAX};
		for (int i : ORDER)
			if (!(Is_Count(i) ? Count_Check(i) : Extent_Check(i)))
			{
				// The keys go to the field the message is about.
				if (!Is_Count(i))
					Extent_Field(i)->Take_Focus();
				return event.type;
			}
		if (record)
		{
			record->rows = Count_Field(ROWS)->Get_Value();
			record->columns = Count_Field(COLUMNS)->Get_Value();
			record->layers = Count_Field(LAYERS)->Get_Value();
			record->x_min = Extent_Field(X_MIN)->Get_Value();
			record->x_max = Extent_Field(X_MAX)->Get_Value();
			record->y_min = Extent_Field(Y_MIN)->Get_Value();
			record->y_max = Extent_Field(Y_MAX)->Get_Value();
			record->z_min = Extent_Field(Z_MIN)->Get_Value();
			record->z_max = Extent_Field(Z_MAX)->Get_Value();
		}
		Post_Close();
		Post_Event(continuation);
		return event.type;
	}
	case LOCK_EXTENTS:
		for (int i : {X_MIN, X_MAX, Y_MIN, Y_MAX})
		{
			fields[i]->woFlags |= WOF_VIEW_ONLY | WOF_NON_SELECTABLE;
			fields[i]->Information(I_CHANGED_FLAGS, nullptr);
			if (fields[i]->Is_Shown())
				fields[i]->Redisplay();
		}
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

UIW_WINDOW *Make_Mesh_Dimensions_Window(MAIN_WINDOW *owner, EVENT_TYPE continuation)
{
	if (!owner)
		return nullptr;
	MODEL_UNITS *units = Ask(owner, RET_MODEL_UNITS);
	NEW_DOMAIN_SIZE *record = Ask(owner, RET_NEW_DOMAIN_SIZE);
	return new MESH_DIMENSIONS_WINDOW(units, record, continuation);
}
