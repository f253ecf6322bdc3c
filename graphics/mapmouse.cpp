// Kept apart from the kit's headers: the pointer functions name the pointer states
// themselves.
#include "graphics/mapmouse.h"

#include "graphics/bcontrol.h"

namespace
{
// Presents the event manager's mouse as a POINTER_DEVICE for the Pointer functions. It borrows the
// event manager and lives on the stack for a single call.
class MAP_MOUSE : public POINTER_DEVICE
{
public:
	explicit MAP_MOUSE(UI_EVENT_MANAGER *events_) : events(events_) {}
	int State() const override { return Map_Mouse_State(events); }
	void Send_State(int state) override { Map_Mouse_Send(events, state); }
	// Null stands for a missing mouse, and the Pointer functions are handed that null.
	POINTER_DEVICE *Present() { return Map_Mouse_Present(events) ? this : nullptr; }

private:
	UI_EVENT_MANAGER *events;
};
}

int Map_Pointer_Wait(UI_EVENT_MANAGER *events)
{
	MAP_MOUSE mouse(events);
	return Pointer_Wait(mouse.Present());
}

int Map_Pointer_View(UI_EVENT_MANAGER *events)
{
	MAP_MOUSE mouse(events);
	return Pointer_View(mouse.Present());
}

void Map_Pointer_Previous_State(UI_EVENT_MANAGER *events, int state)
{
	MAP_MOUSE mouse(events);
	Pointer_Previous_State(mouse.Present(), state);
}
