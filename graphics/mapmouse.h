// The pointer shape around the map view's drawing, on the kit's mouse (the input device
// of type 30 among the event manager's devices). Without a mouse nothing changes and
// the wait answers 0.
#pragma once

class UI_EVENT_MANAGER;

int Map_Pointer_Wait(UI_EVENT_MANAGER *events);
int Map_Pointer_View(UI_EVENT_MANAGER *events);
void Map_Pointer_Previous_State(UI_EVENT_MANAGER *events, int state);

// The kit's side of it.
int Map_Mouse_Present(UI_EVENT_MANAGER *events);
int Map_Mouse_State(UI_EVENT_MANAGER *events);
void Map_Mouse_Send(UI_EVENT_MANAGER *events, int state);
