/*
 * Keeps children of a window tied to its client edges or to each other. When the window is sized
 * or changed, the manager's Event calls Apply, which measures the parent's area and runs the
 * attachments in the order they were added. Each one works out a new region from the object's
 * current one and hands it to Set_Pixel_Region.
 */
#include "kit/ui_geo.h"

#include <algorithm>

int UI_ATTACHMENT::Valid() const
{
	// Pointers are checked with the serials taken at construction. A null object makes the
	// attachment invalid; a null reference does not, as it stands for the client area.
	return object && UI_WINDOW_OBJECT::Alive(object, objectSerial) &&
		(!reference || UI_WINDOW_OBJECT::Alive(reference, referenceSerial));
}

void UI_ATTACHMENT::Apply(int clientWidth, int clientHeight) const
{
	if (!Valid() || !object->Converted())
		return;
	UI_REGION region = object->relative;
	int width = region.Width(), height = region.Height();
	// The reference's edges in the same client coordinates.
	int refLeft = 0, refTop = 0, refRight = clientWidth - 1, refBottom = clientHeight - 1;
	if (reference)
	{
		refLeft = reference->relative.left;
		refTop = reference->relative.top;
		refRight = reference->relative.right;
		refBottom = reference->relative.bottom;
	}
	int opposite = (flags & ATCF_OPPOSITE) != 0;
	int stretch = (flags & ATCF_STRETCH) != 0;
	if (flags & ATCF_LEFT)
	{
		// With ATCF_OPPOSITE the object starts just past the reference: right edge 99 and offset 5
		// give left 105, and a width of 50 gives right 154.
		int edge = opposite ? refRight + 1 : refLeft;
		region.left = edge + offset;
		if (!stretch)
			region.right = region.left + width - 1;
	}
	if (flags & ATCF_TOP)
	{
		int edge = opposite ? refBottom + 1 : refTop;
		region.top = edge + offset;
		if (!stretch)
			region.bottom = region.top + height - 1;
	}
	if (flags & ATCF_RIGHT)
	{
		int edge = opposite ? refLeft - 1 : refRight;
		// Offsets from the right and bottom count inwards: in a client 200 wide, offset 10 gives
		// right 189. Without ATCF_STRETCH this also resets the left edge, so it overrides
		// ATCF_LEFT.
		region.right = edge - offset;
		if (!stretch)
			region.left = region.right - width + 1;
	}
	if (flags & ATCF_BOTTOM)
	{
		int edge = opposite ? refTop - 1 : refBottom;
		region.bottom = edge - offset;
		if (!stretch)
			region.top = region.bottom - height + 1;
	}
	// A window smaller than its attachments leaves the object one pixel wide, not inverted.
	region.right = std::max(region.right, region.left);
	region.bottom = std::max(region.bottom, region.top);
	object->Set_Pixel_Region(region);
}

UI_GEOMETRY_MANAGER::UI_GEOMETRY_MANAGER() : UI_WINDOW_OBJECT(0, 0, 0, 0, WOF_SUPPORT_OBJECT)
{
	windowID[0] = ID_GEOMETRY_MANAGER;
}

UI_GEOMETRY_MANAGER::~UI_GEOMETRY_MANAGER()
{
	for (UI_ATTACHMENT *constraint : constraints)
		delete constraint;
}

UI_ATTACHMENT *UI_GEOMETRY_MANAGER::Add(UI_ATTACHMENT *constraint)
{
	// A pointer is kept once even if added twice, since the destructor deletes every entry.
	if (constraint && std::find(constraints.begin(), constraints.end(), constraint) == constraints.end())
		constraints.push_back(constraint);
	return constraint;
}

void UI_GEOMETRY_MANAGER::Subtract(UI_ATTACHMENT *constraint)
{
	constraints.erase(std::remove(constraints.begin(), constraints.end(), constraint), constraints.end());
}

void UI_GEOMETRY_MANAGER::Forget(UI_WINDOW_OBJECT *object)
{
	for (auto it = constraints.begin(); it != constraints.end();)
	{
		// Attachments that merely refer to the object go too, not just those that move it.
		if ((*it)->object == object || (*it)->reference == object)
		{
			delete *it;
			it = constraints.erase(it);
		}
		else
			++it;
	}
}

void UI_GEOMETRY_MANAGER::Support_Place(UI_REGION &client_)
{
	client = client_;
	placeRegion = client_;
	// An empty region, and client_ left as it was: the manager takes no room from the other
	// children.
	placeRegion.right = placeRegion.left - 1;
	placeRegion.bottom = placeRegion.top - 1;
}

void UI_GEOMETRY_MANAGER::Apply()
{
	if (!parent)
		return;
	UI_REGION area = parent->trueRegion;
	if (parent->Inherited(ID_WINDOW))
		area = ((UIW_WINDOW *)parent)->clientRegion;
	// An object that has moved to another parent is passed over, as this area is not its own.
	for (UI_ATTACHMENT *constraint : constraints)
		if (constraint->Valid() && constraint->object->parent == parent)
			constraint->Apply(area.Width(), area.Height());
}

EVENT_TYPE UI_GEOMETRY_MANAGER::Event(const UI_EVENT &event)
{
	if (event.type == S_CHANGED || event.type == S_SIZE)
	{
		Apply();
		return event.type;
	}
	return UI_WINDOW_OBJECT::Event(event);
}
