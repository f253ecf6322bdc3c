#include "widgets/listedit.h"

#include "core/numfmt.h"
#include "kit/ui_hlp.h"
#include "kit/ui_msg.h"
#include "kit/uiw_scroll.h"
#include "widgets/basedlg.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

#include <cmath>
#include <utility>
#include <string>

namespace {

const char *const ROW_RANGE = "-1.0E07..1.0E07";

REAL_VALUE_ROW *Value_Row(UI_WINDOW_OBJECT *object)
{
	return dynamic_cast<REAL_VALUE_ROW *>(object);
}

// A neighbour that bounds a value: a row with a value.
REAL_VALUE_ROW *Bound(UI_WINDOW_OBJECT *object)
{
	REAL_VALUE_ROW *row = Value_Row(object);
	return row && !row->Is_Blank() ? row : nullptr;
}

// The field of a row: the list holds whole numbers in order, and a number typed with a
// fraction or a sign is said with the whole number the list will use before that is taken;
// one the list cannot hold is refused with the reason. Left for another field, the text
// waits, unsaid, until the window's values are taken.
class WHOLE_VALUE_FIELD : public REAL_FIELD
{
public:
	WHOLE_VALUE_FIELD(double *value, const char *range)
		: REAL_FIELD(1, 0, 12, value, range, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, Real_Value_Rule)
	{
	}
	int Validate(int processError) override;
	// The value it took last, whatever text it shows now.
	double Taken() const { return Accepted(); }
};

// The value a neighbour bounds with: the one it took last, not a text it refused.
double Bound_Value(REAL_VALUE_ROW *row)
{
	auto *field = static_cast<WHOLE_VALUE_FIELD *>(row->Field());
	return field->Refused() ? field->Taken() : row->Get_Value();
}

// Whether the row's neighbours let it hold the value.
bool Fits_Between(REAL_VALUE_ROW *row, double value)
{
	REAL_VALUE_ROW *next = Bound(row->Next());
	REAL_VALUE_ROW *previous = Bound(row->Previous());
	return !(next && value >= Bound_Value(next)) && !(previous && Bound_Value(previous) >= value);
}

// Why the row cannot hold the value (past the list's end, or not between its neighbours);
// "" when it can.
std::string Refusal(REAL_VALUE_ROW *row, double value)
{
	auto *list = dynamic_cast<LIST_EDIT_WINDOW *>(row->parent);
	const std::string unit = list ? list->Unit() : "";
	std::vector<double> around;
	if (REAL_VALUE_ROW *previous = Bound(row->Previous()))
		around.push_back(Bound_Value(previous));
	around.push_back(value);
	if (REAL_VALUE_ROW *next = Bound(row->Next()))
		around.push_back(Bound_Value(next));
	// Out of order first: the neighbours show the user why.
	std::string fault = Time_List_Fault(around, -1.0, unit);
	if (fault.empty() && list)
		fault = Time_List_Fault({value}, list->End(), unit);
	return fault;
}

std::string Trimmed(const char *text)
{
	std::string s = text ? text : "";
	const size_t first = s.find_first_not_of(" \t");
	return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

int WHOLE_VALUE_FIELD::Validate(int processError)
{
	const std::string shown = Trimmed(DataGet());
	double typed = 0.0;
	if (shown.empty() || !Parse(shown.c_str(), typed) || Kit_Range_Check(Range(), typed) != NMI_OK)
		return REAL_FIELD::Validate(processError);
	const double whole = std::fabs(std::trunc(typed));
	REAL_VALUE_ROW *row = Value_Row(parent);
	if (!row)
		return REAL_FIELD::Validate(processError);
	// A value the list cannot hold is refused with the reason, never changed to one it can.
	const std::string refused = Refusal(row, whole);
	if (!refused.empty())
	{
		if (processError && errorSystem)
			errorSystem->Report_Error(windowManager, 0, refused.c_str());
		return NMI_INVALID;
	}
	if (whole == typed)
		return REAL_FIELD::Validate(processError);
	if (!processError)
		return NMI_INVALID;
	ZAF_MESSAGE_WINDOW told(WHOLE_NUMBERS_TITLE, "EXCLAMATION", ZAF_MSG_OK | ZAF_MSG_CANCEL, ZAF_MSG_OK, "%s",
		Whole_Number_Text(shown, whole).c_str());
	if (told.Control() != DLG_OK)
		return NMI_INVALID;
	Show_Number(whole);
	return NMI_OK;
}

} // namespace

const char *const WHOLE_NUMBERS_TITLE = "Whole Numbers";

std::string Whole_Number_Text(const std::string &typed, double whole)
{
	return Gv_Format("This list takes whole numbers: %s will be used as %.0f.", typed.c_str(), whole);
}

std::string Time_Text(double time, const std::string &unit)
{
	std::string number = Gv_Exact_Text(time);
	if (unit.empty())
		return number;
	return number + " " + unit + (time == 1.0 ? "" : "s");
}

std::string Time_List_Fault(const std::vector<double> &times, double end, const std::string &unit)
{
	for (size_t i = 0; i < times.size(); ++i)
	{
		if (end >= 0.0 && times[i] > end)
			return Time_Text(times[i], unit) + " is past the end of the simulation, " + Time_Text(end, unit) + ".";
		if (i == 0)
			continue;
		if (times[i] == times[i - 1])
			return "Times must increase: " + Time_Text(times[i], unit) + " is listed twice.";
		if (times[i] < times[i - 1])
			return "Times must increase: " + Time_Text(times[i - 1], unit) + " comes before " +
				Time_Text(times[i], unit) + ".";
	}
	return "";
}

// ---------------------------------------------------------------- row

REAL_VALUE_ROW::REAL_VALUE_ROW(double value) : TABLE_ROW(1, 0, 0, 16, 1, WOF_BORDER, WOAF_NO_SIZE | WOAF_NO_MOVE)
{
	Build(&value, ROW_RANGE);
}

REAL_VALUE_ROW::REAL_VALUE_ROW() : TABLE_ROW(1, 0, 0, 16, 1, WOF_BORDER, WOAF_NO_SIZE | WOAF_NO_MOVE)
{
	Build(nullptr, nullptr);
}

REAL_VALUE_ROW::~REAL_VALUE_ROW()
{
}

void REAL_VALUE_ROW::Build(double *value, const char *range)
{
	field = new WHOLE_VALUE_FIELD(value, range);
	Add(field);
}

double REAL_VALUE_ROW::Get_Value() const
{
	return field->Get_Value();
}

int REAL_VALUE_ROW::Is_Blank() const
{
	return (field->woFlags & WOF_UNANSWERED) != 0;
}

void REAL_VALUE_ROW::Enable(int flag)
{
	if (flag)
		field->woFlags &= ~WOF_NON_SELECTABLE;
	else
		field->woFlags |= WOF_NON_SELECTABLE;
	field->Information(I_CHANGED_FLAGS, nullptr);
}

EVENT_TYPE Real_Value_Rule(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	REAL_VALUE_ROW *row = Value_Row(object ? object->parent : nullptr);
	if (!row || ccode == S_CURRENT || row->Is_Blank())
		return 0;
	REAL_FIELD *field = row->Field();
	double value = std::fabs(std::trunc(field->Get_Value()));
	// The field's own check has said why; what it holds stays.
	if (!Fits_Between(row, value))
		return -1;
	field->Set_Value(value);
	return 0;
}

int Real_Value_Order(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b)
{
	REAL_VALUE_ROW *rowA = Value_Row(a), *rowB = Value_Row(b);
	if (!rowA || !rowB)
		return 0;
	if (rowA->Is_Blank())
		return 1;
	if (rowB->Is_Blank())
		return -1;
	double x = rowA->Get_Value(), y = rowB->Get_Value();
	return x < y ? -1 : x > y ? 1 : 0;
}

// ---------------------------------------------------------------- window

LIST_EDIT_WINDOW::LIST_EDIT_WINDOW(int left, int top, int width, int height, int unused, WOF_FLAGS woFlags_,
	WOAF_FLAGS woAdvancedFlags_, int first_value, int second_value)
	: TABLE_WINDOW(left, top, width, height, Real_Value_Order, unused, woFlags_, woAdvancedFlags_),
	  owner_values{first_value, second_value}
{
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
}

LIST_EDIT_WINDOW::~LIST_EDIT_WINDOW()
{
}

void LIST_EDIT_WINDOW::Set_Times(const std::string &unit_, std::function<double()> end_)
{
	unit = unit_;
	end = std::move(end_);
}

void LIST_EDIT_WINDOW::Enable(int flag)
{
	if (flag)
		woFlags &= ~WOF_NON_SELECTABLE;
	else
		woFlags |= WOF_NON_SELECTABLE;
	Information(I_CHANGED_FLAGS, nullptr);
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
		if (REAL_VALUE_ROW *value = Value_Row(row))
			value->Enable(flag);
}

REAL_VALUE_ROW *LIST_EDIT_WINDOW::Current_Row() const
{
	return Value_Row(current);
}

// A new row in its place, current, with the focus in it.
void LIST_EDIT_WINDOW::Append(REAL_VALUE_ROW *row)
{
	Add_Current_Row(row);
	row->Activate_Cell_At(0, 1);
}

void LIST_EDIT_WINDOW::Delete_Row()
{
	REAL_VALUE_ROW *row = Current_Row();
	if (!row || First() == Last())
		return;
	Remove_Row(row, row->Next() ? row->Next() : row->Previous());
}

void LIST_EDIT_WINDOW::Insert_Row()
{
	REAL_VALUE_ROW *row = Current_Row();
	if (!row)
		return;
	if (REAL_VALUE_ROW *next = Value_Row(row->Next()))
	{
		double gap = std::fabs(std::trunc((next->Get_Value() - row->Get_Value()) / 2.0));
		if (gap < 1.0)
			return;
		Append(new REAL_VALUE_ROW(row->Get_Value() + gap));
		return;
	}
	if (row->Is_Blank())
	{
		Show_Row(row);
		return;
	}
	Append(new REAL_VALUE_ROW);
}

EVENT_TYPE LIST_EDIT_WINDOW::Enter(const UI_EVENT &event)
{
	REAL_VALUE_ROW *row = Current_Row();
	if (!row || row != Last() || row->Current() != row->Last())
		return TABLE_WINDOW::Event(event);
	REAL_FIELD *field = row->Field();
	int wasBlank = (field->woFlags & WOF_UNANSWERED) != 0;
	field->woFlags &= ~WOF_UNANSWERED;
	if (field->Accept(L_SELECT) != 0)
	{
		if (wasBlank)
			field->woFlags |= WOF_UNANSWERED;
		field->Information(I_CHANGED_FLAGS, nullptr);
		field->Redisplay();
		return event.type;
	}
	if (!row->Is_Blank())
		Append(new REAL_VALUE_ROW);
	return event.type;
}

EVENT_TYPE LIST_EDIT_WINDOW::Event(const UI_EVENT &event)
{
	int keyDown = event.message.message == WM_KEYDOWN;
	if (event.type == KEY_EVENT && keyDown)
	{
		switch (event.rawCode)
		{
		case KEY_DELETE:
			Delete_Row();
			return event.type;
		case KEY_INSERT:
		case KEY_INSERT_CODE:
			Insert_Row();
			return event.type;
		case KEY_ENTER:
			return Enter(event);
		default:
			break;
		}
	}
	// Enter on the last row has been taken as the program's key; the field does not take it
	// again (nor the window's default button).
	if (event.type == E_MSWINDOWS && keyDown && event.message.wParam == VK_RETURN)
	{
		REAL_VALUE_ROW *row = Current_Row();
		if (row && row == Last() && row->Current() == row->Last())
			return event.type;
	}
	return TABLE_WINDOW::Event(event);
}
