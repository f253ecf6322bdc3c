/*
 * Keeps the drawn contour labels and handles adding, picking, dragging and deleting them.
 * Draw_Layer lends the output device to the calculator, rebuilds the label objects while the layer
 * is marked modified, paints out the removed ones and then draws the set. Object_Event turns
 * editing events into calculator calls or changes to that set, and tells the contour layer when
 * one of its labels is deleted or moves. A removed label waits in the calculator's erase list
 * until the next draw.
 */
#include "contour/lb_layr.h"

#include <algorithm>
#include <vector>

#include "core/cube_def.h"
#include "graphics/device.h"
#include "kit/ui_evt.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

namespace {
const float LABEL_TEXT_FACTOR = 6.0f;

// The point of an editing event is the Labels layer's to delete.
void Drop_Point(LABEL_EVENT_DATA *data)
{
	if (!data)
		return;
	delete data->point;
	data->point = nullptr;
}

// The Labels layers alive (one per main window).
std::vector<LABELS_LAYER *> &Live_Labels_Layers()
{
	// The list is built on the first call, so it exists before the first layer registers itself.
	static std::vector<LABELS_LAYER *> live;
	return live;
}

} // namespace

LABELS_LAYER *Owner_Labels_Layer(UI_WINDOW_OBJECT *owner)
{
	if (!owner)
		return nullptr;
	// The main window answers with the layer as a drawing layer.
	DRAWING_LAYER *layer = Ask(owner, RET_LABELS_LAYER);
	// The cast gives null both for a null answer and for a drawing layer of another class.
	return dynamic_cast<LABELS_LAYER *>(layer);
}

LABELS_LAYER::LABELS_LAYER(UI_WINDOW_OBJECT *owner_, const char *name, int type_, int deletable_, int switchable_,
	int hidden_)
	: CALC_LAYER<LB_LCALC>(name, type_, deletable_, switchable_, hidden_), owner(owner_)
{
	// The calculator is set before the layer joins the live list, because Forget_Layer calls
	// through the calculator of each listed layer without testing it.
	Set_Calculator(new LB_LCALC(Link()));
	Set_Modified(1);
	Live_Labels_Layers().push_back(this);
}

LABELS_LAYER::~LABELS_LAYER()
{
	std::vector<LABELS_LAYER *> &live = Live_Labels_Layers();
	// Without this, Forget_Layer would later call through a pointer to a destroyed layer.
	live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void LABELS_LAYER::Forget_Layer(CONTOUR_CALC_LAYER *layer)
{
	for (LABELS_LAYER *labels : Live_Labels_Layers())
		labels->calculator->Remove_Layer_Labels(layer);
}

void LABELS_LAYER::Draw_Layer(int)
{
	GRAPHIC_OBJECT_SET::Set_Device(DRAWING_LAYER::device);
	if (DRAWING_LAYER::device)
	{
		DRAWING_LAYER::device->Set_Text_Height(LABEL_TEXT_FACTOR);
		DRAWING_LAYER::device->Set_Text_Width(LABEL_TEXT_FACTOR);
	}
	// The device must reach the calculator before the rebuild below: without one, text measures 0
	// and the map factors are 1, so labels would be placed by wrong sizes.
	calculator->Set_Device(DRAWING_LAYER::device);
	if (Modified())
	{
		MODEL_DOMAIN *domain =
			Ask(owner, RET_MODEL_DOMAIN);
		if (domain)
			calculator->Set_View_Region(*domain);
		Read_Data();
		Create_Objects();
		// A picked label went with the objects.
		picked = nullptr;
	}
	// Removed labels are painted before the current objects, so a label that overlaps a removed
	// one is drawn over the erased spot. Clearing the list afterwards keeps them from being
	// painted out again at the next draw.
	DLLIST<LABEL_OBJECT> &erase = calculator->Erase_List();
	for (LABEL_OBJECT *object = erase.First(); object; object = erase.Next())
	{
		object->Set_Colour(15);
		if (CONTOUR_LABEL_OBJECT *label = dynamic_cast<CONTOUR_LABEL_OBJECT *>(object))
			label->label.erase = 1;
		Draw_One(object);
	}
	erase.Clear();
	GRAPHIC_OBJECT_SET::Draw();
}

LABEL_OBJECT *LABELS_LAYER::Pick_Label(const UI_EVENT &event)
{
	LABEL_OBJECT *found = nullptr;
	DLLIST<GRAPHIC_OBJECT> *set = Objects();
	// The first label that answers the event with something other than -2 wins. The id test comes
	// first and is what permits the static cast.
	for (GRAPHIC_OBJECT *object = set->First(); object && !found; object = set->Next())
		if (object->id == KIND_LABEL && object->Event(event) != -2)
			found = static_cast<LABEL_OBJECT *>(object);
	if (!found)
		return nullptr;
	UI_EVENT cancel(LABEL_CANCEL);
	cancel.position = event.position;
	for (GRAPHIC_OBJECT *object = set->First(); object; object = set->Next())
		if (object != found && object->id == KIND_LABEL)
			object->Event(cancel);
	return found;
}

void LABELS_LAYER::Erase(GRAPHIC_OBJECT *object)
{
	DLLIST<GRAPHIC_OBJECT> *set = Objects();
	// Take_Current removes the element the list stands on, so the object is searched for by
	// walking this same list. An object that is not in the set is left alone.
	for (GRAPHIC_OBJECT *o = set->First(); o; o = set->Next())
		if (o == object)
		{
			set->Take_Current();
			calculator->Erase_List().Add(static_cast<LABEL_OBJECT *>(object));
			return;
		}
}

void LABELS_LAYER::Notify_Layer(EVENT_TYPE type, LABEL_OBJECT *object)
{
	CONTOUR_CALC_LAYER *layer = calculator->Current_Layer();
	CONTOUR_LABEL_OBJECT *label = dynamic_cast<CONTOUR_LABEL_OBJECT *>(object);
	if (!layer || !label)
		return;
	UI_EVENT notice(type);
	// The notice points into the label object itself, so it has to be sent while that object still
	// exists.
	notice.data = &label->label;
	layer->Object_Event(notice);
}

EVENT_TYPE LABELS_LAYER::Object_Event(const UI_EVENT &event)
{
	LABEL_EVENT_DATA *data = static_cast<LABEL_EVENT_DATA *>(event.data);
	switch (event.type)
	{
	case CN_ADD_LABEL:
	{
		EVENT_TYPE answer = -2;
		if (data && data->level)
		{
			calculator->Add_Label_At_Point(data->layer, data->level, data->polyline, data->point);
			answer = event.type;
		}
		// The point is deleted on the refused path too, since the sender has handed it over.
		Drop_Point(data);
		return answer;
	}
	case LABEL_PICK:
	{
		LABEL_OBJECT *label = Pick_Label(event);
		if (!label)
			return -2;
		// The contour layer is told before the label leaves the set. The draw that follows paints
		// the label out at once.
		Notify_Layer(LB_LABEL_DELETED, label);
		Erase(label);
		if (label == picked)
			picked = nullptr;
		Draw_Layer(0);
		return event.type;
	}
	case CN_ADD_CONTOUR:
	{
		EVENT_TYPE answer = -2;
		if (data && data->level)
		{
			calculator->Set_Current_Layer(data->layer);
			for (POLYLINE_OBJECT *line = data->level->First(); line; line = data->level->Next())
				calculator->Place_Labels(data->level, line);
			// The colour of the layer's calculator takes precedence; the level's own colour serves
			// when there is no layer or it has no calculator.
			int colour = data->layer && data->layer->Calculator() ? data->layer->Calculator()->Contour_Color()
																: data->level->colour;
			calculator->Display_Level(data->level, colour);
			answer = event.type;
		}
		Drop_Point(data);
		return answer;
	}
	case CN_DELETE_CONTOUR:
		if (data && data->level)
		{
			DLLIST<GRAPHIC_OBJECT> *set = Objects();
			// The loop steps in its body: after a removal it goes on from the list's current
			// element, and calls Next only when nothing was taken.
			for (GRAPHIC_OBJECT *object = set->First(); object;)
			{
				CONTOUR_LABEL_OBJECT *label = dynamic_cast<CONTOUR_LABEL_OBJECT *>(object);
				if (label && label->label.level == data->level)
				{
					if (label == picked)
						picked = nullptr;
					set->Take_Current();
					calculator->Erase_List().Add(label);
					object = set->Current();
				}
				else
					object = set->Next();
			}
		}
		return event.type;
	case LABEL_SELECT:
		// A press that hits no label also drops the earlier pick.
		picked = Pick_Label(event);
		return picked ? event.type : -2;
	case LABEL_DRAG:
		if (!picked)
			return -2;
		// Sent at each drag event before the label handles it, so the contour layer sees the label
		// as it stood before this step.
		Notify_Layer(LB_LABEL_PICKED, picked);
		picked->Event(event);
		return event.type;
	case LABEL_DROP:
	{
		if (!picked)
			return -2;
		picked->Event(event);
		Erase(picked);
		picked = nullptr;
		return event.type;
	}
	default:
		return CALC_LAYER<LB_LCALC>::Object_Event(event);
	}
}
