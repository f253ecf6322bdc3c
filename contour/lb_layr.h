// The Labels layer: the one display layer that draws the level labels of every contour
// layer, and the label editing the contour layers and result modules drive through it.
#pragma once

#include "contour/lb_lcalc.h"

class UI_WINDOW_OBJECT;

// The contour editing events. A result module sends them to its contour layer with the
// world point as an allocated array of two doubles (new double[2]), which the layer frees;
// the contour layer hands each on to the Labels layer with a LABEL_EVENT_DATA: the label
// to add at the point, the level the user added, the level the user deleted. The label
// objects' own events (graphics/labelobj.h) pick, drag and drop a label through both layers.
enum
{
	CN_ADD_LABEL = 14007,
	CN_ADD_CONTOUR = 14099,
	CN_DELETE_CONTOUR = 14100
};

// Events of the Labels layer to the contour layers.
enum
{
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
