// "Overlay Control": the drawing manager's layers as the user sees them, to switch on and
// off, open their settings, delete (the deletable ones) and, in the user's own order, move
// up and down. The user's order is kept beside the project in one file per group of program
// modes: input (".goi"), run (".gor") and results (".goo"), each a title line and then
// "%d %s\n" per layer, its place in drawing order (1 drawn first) and its name.
#pragma once

#include "widgets/basedlg.h"

#include <string>
#include <vector>

class CYCLE_BUTTON;
class DRAWING_LAYER;
class DRAWING_MANAGER;
class HELP_BUTTON;
class UIW_VT_LIST;

// The groups of program modes, each with its own order file.
enum OVERLAY_ORDER_KIND
{
	OVERLAY_ORDER_RUN = 0,
	OVERLAY_ORDER_INPUT = 1,
	OVERLAY_ORDER_OUTPUT = 2
};

const char *Overlay_Order_Extension(OVERLAY_ORDER_KIND kind);
const char *Overlay_Order_Title(OVERLAY_ORDER_KIND kind);
// The order file of a project: its folder and base name with the kind's extension; "" without
// a project.
std::string Overlay_Order_File(const std::string &project_path, OVERLAY_ORDER_KIND kind);

// Numbers the manager's layers from the order file (found also when only its name's case
// differs): each line names a layer and its number, 1 to 1,000,000 (a line with another
// number is passed over); a layer the file does not name is numbered after the largest
// number read, in list order. Without a file the layers are
// numbered 1, 2, 3 ... in list order.
void Read_Overlay_Order(DRAWING_MANAGER *manager, const std::string &path);
// Writes the layers in the user's order, numbered 1, 2, 3 ...; the manager keeps the order
// it was in. 0 when the file could not be written (an old file stays as it was).
int Write_Overlay_Order(DRAWING_MANAGER *manager, const std::string &path, OVERLAY_ORDER_KIND kind);

class OVERLAY_CONTROL_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		SELECT = 12000,
		DELETE_LAYER = 12001,
		SETTINGS = 12002,
		ON_OFF = 12003,
		ORDER_MODE = 14866,
		MOVE_TO_TOP = 14867,
		MOVE_TO_BOTTOM = 14868,
		ONE_UP = 14869,
		ONE_DOWN = 14870
	};

	// The kind is the order file's group of the mode the program is in (the shell knows the
	// modes); the project comes from the manager's owner.
	OVERLAY_CONTROL_WINDOW(DRAWING_MANAGER *manager, OVERLAY_ORDER_KIND kind);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "OVERLAY_CONTROL_WINDOW"; }

	// The list's items from the top, as shown ("* Grid Overlay", "  Annotation Overlay").
	std::vector<std::string> Item_Texts() const;
	// The item of a 1-based position among the shown layers (its value), or null.
	HELP_BUTTON *Item(int position) const;
	int Selection() const { return selection; }
	DRAWING_LAYER *Selected_Layer() const;
	const std::vector<DRAWING_LAYER *> &Shown_Layers() const { return shown; }
	OVERLAY_ORDER_KIND Order_Kind() const { return kind; }
	const std::string &Order_File() const { return order_file; }
	UIW_VT_LIST *List() const { return list; }
	CYCLE_BUTTON *On_Off_Button() const { return on_off; }
	CYCLE_BUTTON *Order_Button() const { return order_button; }
	HELP_BUTTON *Move_Button(int i) const { return i >= 0 && i < 4 ? move_buttons[i] : nullptr; }

	// Position among the shown layers of the layer an item names (blanks and '*' in front
	// skipped); 1 when none has that name.
	int Find_Position(const char *item_text) const;

private:
	void Fill_Default_List();
	void Fill_User_List();
	void Fill(const std::vector<DRAWING_LAYER *> &layers, int sorted);
	void Select(int position);
	void Toggle(int from_button);
	void Delete_Selected();
	void Switch_Order_Mode();
	void Move(EVENT_TYPE move);
	void Enable(UI_WINDOW_OBJECT *object, int on);
	void Finish();
	int Listed(const DRAWING_LAYER *layer) const;

	DRAWING_MANAGER *manager;
	std::vector<DRAWING_LAYER *> shown;
	std::vector<DRAWING_LAYER *> to_delete;
	int selection = 1;
	OVERLAY_ORDER_KIND kind = OVERLAY_ORDER_INPUT;
	std::string order_file;
	UIW_VT_LIST *list;
	CYCLE_BUTTON *on_off;
	CYCLE_BUTTON *order_button;
	HELP_BUTTON *move_buttons[4];
};
