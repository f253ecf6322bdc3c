// The Labels layer: the one display layer that draws the level labels of every contour
// layer, and the label editing the contour layers and result modules drive through it.
#pragma once

#include "contour/lb_lcalc.h"

class UI_WINDOW_OBJECT;

// Events of the Labels layer.
enum
{
	LB_ADD_LABEL = 14007,      // data: LABEL_EVENT_DATA
	LB_DELETE_LABEL = 14008,   // the label under the pointer (event position)
	LB_LABEL_LEVEL = 14099,    // data: LABEL_EVENT_DATA of a level the user added
	LB_UNLABEL_LEVEL = 14100,  // data: LABEL_EVENT_DATA of a level the user deleted
	LB_DRAG_LABEL = 14103,     // the picked label follows the pointer
	LB_DROP_LABEL = 14104,     // the picked label is let go
	LB_PICK_LABEL = 14106,     // the label under the pointer is picked for moving
	LB_LABEL_PICKED = 14108,   // to the contour layer: a label of its lines is moving (data: CONTOUR_LABEL)
	LB_LABEL_DELETED = 14109   // to the contour layer: a label of its lines went (data: CONTOUR_LABEL)
};

// What a contour layer hands the Labels layer with its editing events. The Labels layer
// deletes the point after 14007 and 14099.
struct LABEL_EVENT_DATA
{
	POINT_3D *point = nullptr;
	POLYLINE_OBJECT *polyline = nullptr;
	POLYLINE_GROUP *level = nullptr;
	CONTOUR_CALC_LAYER *layer = nullptr;
};

class LABELS_LAYER : public CALC_LAYER<LB_LCALC>
{
public:
	// owner: the main window (answers the model domain, 10001).
	LABELS_LAYER(UI_WINDOW_OBJECT *owner, const char *name, int type, int deletable, int switchable, int hidden);
	~LABELS_LAYER() override;

	// Every Labels layer forgets a contour layer that goes (its entry and the current layer).
	static void Forget_Layer(CONTOUR_CALC_LAYER *layer);

	// While marked modified (it never clears the mark itself) every draw rebuilds the label
	// objects; removed labels are painted out once, then the objects are drawn.
	void Draw_Layer(int flag) override;
	EVENT_TYPE Object_Event(const UI_EVENT &event) override;

	// The label object under the event's pointer; the others get LABEL_CANCEL.
	LABEL_OBJECT *Pick_Label(const UI_EVENT &event);
	LABEL_OBJECT *Picked() const { return picked; }
	UI_WINDOW_OBJECT *Owner() const { return owner; }

private:
	// Takes the object out of the set into the erase list.
	void Erase(GRAPHIC_OBJECT *object);
	// Sends the label's notice (14108, 14109) to the contour layer labelled last.
	void Notify_Layer(EVENT_TYPE type, LABEL_OBJECT *object);

	UI_WINDOW_OBJECT *owner;
	LABEL_OBJECT *picked = nullptr;
};

// The owner's Labels layer (request 10124), or null.
LABELS_LAYER *Owner_Labels_Layer(UI_WINDOW_OBJECT *owner);
