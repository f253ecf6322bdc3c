/*
 * Walks a private list of property records and replaces the module's list with it when committed.
 * Copy_List fills the working list, and moves store the fields into the current record before the
 * position changes. Commit stores once more, hands the records over and closes, while Cancel
 * leaves the module's records alone. Windows that assign route their events through Assign_Event
 * and end in Choose.
 */
#include "properties/walkwin.h"

#include "core/numfmt.h"
#include "properties/propbtn.h"
#include "properties/propfld.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"

#include <algorithm>

PROPERTY_WALK_WINDOW::PROPERTY_WALK_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags,
	MODULE *module_, PROPERTY_LIST *list)
	: MODULE_POPUP_WINDOW(left, top, width, height, flags, module_), module_list(list)
{
}

PROPERTY_WALK_WINDOW::~PROPERTY_WALK_WINDOW()
{
}

void PROPERTY_WALK_WINDOW::Copy_List(const std::function<PROPERTY_DEFINITION *(PROPERTY_DEFINITION *)> &copy,
	const std::function<PROPERTY_DEFINITION *()> &first, int number)
{
	if (module_list)
		for (PROPERTY_DEFINITION *entry = module_list->First(); entry; entry = module_list->Next())
			if (PROPERTY_DEFINITION *record = copy(entry))
				working.emplace_back(record);
	// Counted before the starter record is added, so with an empty list existing is 0 and Choose
	// can treat that record as made here.
	existing = Working_Count();
	if (working.empty())
		working.emplace_back(first());
	// With 5 records, number 3 opens on 3, while 0 or 9 opens on 5.
	position = number >= 1 && number <= Working_Count() ? number : Working_Count();
}

PROPERTY_DEFINITION *PROPERTY_WALK_WINDOW::Record_At(int position_) const
{
	return position_ >= 1 && position_ <= Working_Count() ? working[static_cast<size_t>(position_ - 1)].get()
														  : nullptr;
}

INTEGER_FIELD *PROPERTY_WALK_WINDOW::Make_Number_Field(int left, int top)
{
	// The field's range ends at HIGHEST_NUMBER, not at the working count, so Number_Typed has to
	// check that the record exists.
	number_field = new INTEGER_FIELD(left, top, 8, &position, Gv_Format("1..%i", HIGHEST_NUMBER).c_str(),
		NMF_NO_FLAGS, WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL, Field_Changed_Hook);
	return number_field;
}

UI_WINDOW_OBJECT *PROPERTY_WALK_WINDOW::Owner_Window() const
{
	return Ask(Module(), RET_OWNER_WINDOW);
}

void PROPERTY_WALK_WINDOW::Place_Left()
{
	if (!windowManager)
		return;
	windowManager->Center(this);
	int width = relative.Width();
	relative.left = 0;
	relative.right = width - 1;
}

void PROPERTY_WALK_WINDOW::Set_Swatch()
{
	Show_Zone_Fill(swatch, position);
}

void PROPERTY_WALK_WINDOW::Show_Position()
{
	number_field->Set_Value(position);
	number_field->Information(I_CHANGED_FLAGS, nullptr);
}

void PROPERTY_WALK_WINDOW::Go_To(int position_)
{
	position = position_;
	Show_Position();
	Show_Record();
}

void PROPERTY_WALK_WINDOW::Number_Typed()
{
	int typed = number_field->Get_Value();
	if (typed == position)
		return;
	if (typed > Working_Count() || typed < 1)
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, Gv_Format("Property %d does not exist.", typed).c_str()));
		Show_Position();
		return;
	}
	// Stored before position changes, or the old record's values would go into the new one.
	Store_Record();
	Go_To(typed);
}

void PROPERTY_WALK_WINDOW::Hand_Over()
{
	if (!module_list)
		return;
	Module_Data_Changed();
	module_list->Clear();
	// release() passes ownership to the module's list; clearing then drops only empty pointers.
	// Afterwards Working_Count is 0 and Record_At finds nothing.
	for (std::unique_ptr<PROPERTY_DEFINITION> &record : working)
		module_list->Add(record.release());
	working.clear();
	module_list->Go_To(std::min(position, module_list->Count()));
}

void PROPERTY_WALK_WINDOW::Commit()
{
	Store_Record();
	Hand_Over();
	Post_Close();
}

void PROPERTY_WALK_WINDOW::Choose(int finished)
{
	if (!finished)
	{
		// With existing 3 and a new unfinished fourth record, number 4 returns with the window
		// open; number 2 drops the fourth and goes on.
		if (number_field->Get_Value() == Working_Count())
			return;
		if (Working_Count() > existing)
			working.pop_back();
	}
	// Dropping the last record may leave position past the end, and Commit stores into the record
	// at position.
	position = std::min(position, Working_Count());
	int chosen = number_field->Get_Value();
	Commit();
	Post_Event(POPUP_APPLY, new int(chosen), Owner_Window());
}

int PROPERTY_WALK_WINDOW::Assign_Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case NEW:
		New_Property();
		return 1;
	case VALUE_FIELD_CHANGED:
		Assign_Typed();
		return 1;
	case OK_EVENT:
		Assign_OK();
		return 1;
	case CANCEL_EVENT:
		Cancel();
		Post_Event(POPUP_CANCELLED, nullptr, Owner_Window());
		return 1;
	default:
		return 0;
	}
}

void PROPERTY_WALK_WINDOW::Cancel()
{
	// Position counts working records, which may outnumber the module's: 4 in a list of 3 becomes
	// 3.
	if (module_list && module_list->Count())
		module_list->Go_To(std::min(position, module_list->Count()));
	Post_Close();
}

EVENT_TYPE PROPERTY_WALK_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case NEXT:
		if (position < Working_Count())
		{
			Store_Record();
			Go_To(position + 1);
		}
		return event.type;
	case PREVIOUS:
		if (position >= 2)
		{
			Store_Record();
			Go_To(position - 1);
		}
		return event.type;
	case VALUE_FIELD_CHANGED:
		Number_Typed();
		return event.type;
	case OK_EVENT:
		Commit();
		return event.type;
	case CANCEL_EVENT:
		Cancel();
		return event.type;
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}
