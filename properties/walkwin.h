// What the property record windows share (conductivity and storage, chemical reactions, the
// transport zones): a private copy of the module's list, walked by position with the arrows
// and the "Property #" field, and handed over to the list only on OK. Property numbers
// equal list positions.
#pragma once

#include "shell/gridnav.h"
#include "shell/module.h"
#include "shell/prop_mod.h"

#include <functional>
#include <memory>
#include <vector>

class FILL_BUTTON;
class INTEGER_FIELD;

// The codes the property windows take and send (the map's redraw is REDRAW_VIEW): the arrows, "New", a cell
// edited and marked, and the property shown (to the module). The property chosen or the
// choice cancelled go to the owner as the navigator's POPUP_APPLY and POPUP_CANCELLED, and
// a typed number comes from the fields as VALUE_FIELD_CHANGED (properties/propfld.h).
struct PROPERTY_WINDOW_EVENTS
{
	enum
	{
		NEXT = 10043,
		PREVIOUS = 10044,
		NEW = 10100,
		CELL_EDITED = 10146,
		MARK_EDIT_CELL = 10614,
		PROPERTY_CHOSEN = 18005
	};
	static const int HIGHEST_NUMBER = 260000;
};

class PROPERTY_WALK_WINDOW : public MODULE_POPUP_WINDOW, public PROPERTY_WINDOW_EVENTS
{
public:
	~PROPERTY_WALK_WINDOW() override;
	// The arrows and the typed number; OK commits; Cancel closes and leaves the list as it was.
	EVENT_TYPE Event(const UI_EVENT &event) override;

	// Shows the current working record in the fields.
	virtual void Show_Record() = 0;
	// The fields into the current working record.
	virtual void Store_Record() = 0;

	int Position() const { return position; }
	int Working_Count() const { return static_cast<int>(working.size()); }
	INTEGER_FIELD *Number_Field() const { return number_field; }
	FILL_BUTTON *Swatch() const { return swatch; }

protected:
	PROPERTY_WALK_WINDOW(int left, int top, int width, int height, WOF_FLAGS flags, MODULE *module,
		PROPERTY_LIST *list);

	// The working copy: `copy` of each entry of the module's list (null leaves one out), or
	// only `first` when none is left. The window stands on `number`, or on the last record
	// when there is no such.
	void Copy_List(const std::function<PROPERTY_DEFINITION *(PROPERTY_DEFINITION *)> &copy,
		const std::function<PROPERTY_DEFINITION *()> &first, int number);
	// The working record at a position (1-based), null where there is none.
	PROPERTY_DEFINITION *Record_At(int position) const;
	// The "Property #" field, bound to the position.
	INTEGER_FIELD *Make_Number_Field(int left, int top);
	// Moves to a position and shows it (the number field too).
	void Go_To(int position);
	// A typed number: the property shown, or the warning for one that does not exist.
	void Number_Typed();
	// The number field back on the position shown.
	void Show_Position();
	// The working list replaces the module's list, which stands on the position shown.
	void Hand_Over();
	// OK: the fields into the record, the working list to the module's list, and closes.
	virtual void Commit();
	// What a window that assigns does on "New", a typed number and OK.
	virtual void New_Property() {}
	virtual void Assign_Typed() { Number_Typed(); }
	virtual void Assign_OK() { Commit(); }
	// "New", a typed number, OK and Cancel (then the owner is told) of a window that assigns;
	// 0 for any other event.
	int Assign_Event(const UI_EVENT &event);
	// OK of a window that assigns, its fields stored. An unfinished last property is dropped
	// when it was made here, unless it is the one shown, which must be completed or left
	// first; then the list is handed over and the owner told the property chosen.
	void Choose(int finished);
	// Closes; the module's list stands on the position shown.
	void Cancel();
	void Set_Swatch();
	UI_WINDOW_OBJECT *Owner_Window() const;
	// Centred, then moved to the screen's left edge, away from the model view.
	void Place_Left();

	PROPERTY_LIST *module_list;
	std::vector<std::unique_ptr<PROPERTY_DEFINITION>> working;
	int position = 0;
	int existing = 0; // records of the module's list when the window opened
	INTEGER_FIELD *number_field = nullptr;
	FILL_BUTTON *swatch = nullptr;
};
