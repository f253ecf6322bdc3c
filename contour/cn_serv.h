// What contouring asks of the windows above it: progress lines in a Status window, the
// Labels layer, the shared file dialog, warnings and the busy pointer. The program installs
// its services at start; without them contouring works silently (tests, tools).
#pragma once

#include <string>

class DRAWING_LAYER;
class STATUS_WINDOW;
class UI_WINDOW_OBJECT;

class CONTOUR_SERVICES
{
public:
	virtual ~CONTOUR_SERVICES() {}
	virtual void Status_Line(STATUS_WINDOW *window, const char *text) = 0;
	// Has the Labels layer (the owner's request 10124) make the label candidates of the
	// contour layer's lines (its calculator's request 14102).
	virtual void Create_Labels(UI_WINDOW_OBJECT *owner, DRAWING_LAYER *layer) = 0;
	// The file last chosen in the shared export dialog (the owner's request 10126); 0 when
	// there is none.
	virtual int Export_File_Name(UI_WINDOW_OBJECT *owner, std::string &name) = 0;
	// A modal "Warning" window with the text.
	virtual void Warning(UI_WINDOW_OBJECT *owner, const char *text) = 0;
	// The busy pointer on (1) and back to what it was (0).
	virtual void Busy(UI_WINDOW_OBJECT *owner, int on) = 0;
};

// Null removes them.
void Set_Contour_Services(CONTOUR_SERVICES *services);
CONTOUR_SERVICES *Contour_Services();

// The busy pointer through the installed services; nothing without them.
void Contour_Busy(UI_WINDOW_OBJECT *owner, int on);
