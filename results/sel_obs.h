// Picking observation points in the result views and opening their calibration graphs.
//
// OBSERVATION_SELECTOR: the selection of a result view: one point at a time (single), by a
// box or by a polygon. A pick toggles the selection mark of the observation points it meets
// in the observation overlay of its kind (1 flow: requests 10136 and 10139; 2 concentration:
// 10169 and 10170), then tells the residual layer, which shows the labels of the selected
// points, and asks for the map to be drawn again.
//
// SELECT_TOOLBAR: the small "Select" window with "Single", "Box" and "Polygon"; a choice
// closes it and comes back to the current view as an event of its own.
//
// OBSERVATION_VIEW<BASE>: what every view with observation picking shares (heads,
// drawdowns, concentrations, the two calibration views and the RT3D species): the selector,
// the "Select" toolbar, the selection states of the cell-edit base and the opening of the
// calculated-versus-observed and value-versus-time windows on the results' calculator (the
// calibration subsystem makes the windows, results/out_serv.h). A graph whose calculator is
// missing (its engine file was missing or damaged) is greyed, and when asked for anyway says
// why in a warning; picking without the observation overlay and residual layer is greyed.
#pragma once

#include "core/geometry.h"
#include "graphics/grobject.h"
#include "kit/ui_win.h"
#include "shell/celledit.h"
#include "widgets/basedlg.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

#include <functional>
#include <string>

class DRAWING_LAYER;
class MENU_BUTTON;
class OBSERVATION_CALCULATOR;
class OBSERVATION_LIST;
class OWNER_LINK;

// Events of the observation picking.
enum
{
	OBS_SELECT = 14055,
	OBS_CALC_VS_OBS = 14056,
	OBS_VERSUS_TIME = 14057,
	OBS_SINGLE = 14058,
	OBS_BOX = 14059,
	OBS_POLYGON = 14060,
	OBS_SET_OVERLAY = 14117, // data: the observation overlay
	OBS_SET_LAYER = 14118,   // data: the residual layer
	OBS_PICK_TOOL = 10,      // the current tool while points are picked
	OBS_SINGLE_STATE = 10    // the selection state of single picks
};

class OBSERVATION_SELECTOR
{
public:
	// The device point of a pointer event when it lies in the map's drawing region.
	typedef std::function<int(const UI_EVENT &event, double &x, double &y)> LOCATE;

	// owner: the main window; view: the module whose device converts the pointer, located by
	// `locate`.
	OBSERVATION_SELECTOR(UI_WINDOW_OBJECT *owner, GRID_NAV_MODULE *view, LOCATE locate);
	virtual ~OBSERVATION_SELECTOR() {}

	// Kind 1 flow, 2 concentration: the overlay and the residual layer of the kind from the
	// owner. 1 when both exist; 0 otherwise (nothing can then be picked).
	int Set_Kind(int kind);
	// OBS_SINGLE, OBS_BOX, OBS_POLYGON set the mode (answer: the code); OBS_SET_OVERLAY /
	// OBS_SET_LAYER set the layers; a pointer press in single mode inside the drawing region
	// picks (the overlay's answer), a right press ends single mode; 18000 (data: the outline's
	// points) and 18001 pick the points inside; Escape ends every mode. -2 otherwise.
	virtual EVENT_TYPE Event(const UI_EVENT &event);

	int Mode() const { return mode; }
	int Kind() const { return kind; }
	OBSERVATION_LIST *Overlay() const { return _clb; }
	DRAWING_LAYER *Layer() const { return _clr; }
	const POLYGON_REGION &Region() const { return region; }

private:
	EVENT_TYPE Tell(EVENT_TYPE type, void *data);

	OBSERVATION_LIST *_clb = nullptr;
	DRAWING_LAYER *_clr = nullptr;
	int mode = 0;
	int kind = 0;
	UI_WINDOW_OBJECT *owner;
	GRID_NAV_MODULE *view;
	LOCATE locate;
	POLYGON_REGION region;
};

class SELECT_TOOLBAR : public BASE_DIALOG
{
public:
	SELECT_TOOLBAR();
	// A choice closes the toolbar and is put on the queue again for the current view.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "SELECT_TOOLBAR"; }
};

// What a view's graphs are.
struct OBSERVATION_GRAPHS
{
	int kind;                         // 1 flow, 2 concentration
	REQUEST<OBSERVATION_CALCULATOR> calculator_request;  // the calculator of the graphs (10137, 10140, 10166)
	const char *versus_title;         // "Head Vs. Time" ...
	const char *versus_label;         // "Head[%s]" ...: the length unit, or the long concentration unit
	int scatter;                      // the view offers "Calc. vs. Obs."
	const char *missing;              // what a graph without its calculator says
};
extern const OBSERVATION_GRAPHS HEAD_GRAPHS, DRAWDOWN_GRAPHS, CONCENTRATION_GRAPHS;

// Shared by the OBSERVATION_VIEW template: the window makers and the warnings.
struct OBSERVATION_VIEW_SERVICES
{
	// The graph window of the event (OBS_CALC_VS_OBS or OBS_VERSUS_TIME), added to the
	// window manager; a warning instead when it cannot be made.
	static void Open_Graph(UIW_WINDOW *owner, OWNER_LINK *link, const OBSERVATION_GRAPHS &graphs, EVENT_TYPE type);
	// Whether the graph of the event can be opened now.
	static int Graph_Available(UIW_WINDOW *owner, const OBSERVATION_GRAPHS &graphs, EVENT_TYPE type);
	static void Set_Selectable(UI_WINDOW_OBJECT *object, int selectable);
	// A key event of the Escape key, as the view sends itself to end a pick.
	static UI_EVENT Escape();
	static int Is_Escape(const UI_EVENT &event);
};

template <class BASE> class OBSERVATION_VIEW : public BASE
{
public:
	template <class... ARGS>
	explicit OBSERVATION_VIEW(const OBSERVATION_GRAPHS &graphs_, UIW_WINDOW *owner_, ARGS... args)
		: BASE(owner_, args...), graphs(graphs_),
		  selector(owner_, this, [this](const UI_EVENT &event, double &x, double &y) {
			  return this->Map_Position(event, x, y) && this->In_Draw_Region(x, y);
		  })
	{
	}
	const OBSERVATION_SELECTOR &Selector() const { return selector; }
	OWNER_LINK *Link() { return &link; }

protected:
	// The "Select" button is released and a pick in progress abandoned before another tool.
	void End_Pick()
	{
		if (this->tool == OBS_PICK_TOOL)
		{
			if (select_button)
				select_button->Release();
			this->Event(OBSERVATION_VIEW_SERVICES::Escape());
		}
	}
	// The graphs and the picking selectable when they can be used; the selector's kind.
	void Offer_Observations(MENU_BUTTON *versus_time, MENU_BUTTON *scatter, int allow_versus_time = 1)
	{
		int pickable = selector.Set_Kind(graphs.kind);
		if (select_button)
			OBSERVATION_VIEW_SERVICES::Set_Selectable(select_button, pickable);
		if (versus_time)
			OBSERVATION_VIEW_SERVICES::Set_Selectable(versus_time,
				allow_versus_time && OBSERVATION_VIEW_SERVICES::Graph_Available(this->owner, graphs, OBS_VERSUS_TIME));
		if (scatter)
			OBSERVATION_VIEW_SERVICES::Set_Selectable(scatter,
				OBSERVATION_VIEW_SERVICES::Graph_Available(this->owner, graphs, OBS_CALC_VS_OBS));
	}
	// The picking and graph events; -3 for an event that is none of them (the view then
	// goes on with it).
	EVENT_TYPE Observation_Event(const UI_EVENT &event)
	{
		switch (event.type)
		{
		case E_MOUSE:
		{
			if (selector.Event(event) == -2)
			{
				RAW_CODE raw = event.rawCode;
				int right = (raw & M_RIGHT) && (raw & M_RIGHT_CHANGE);
				int state = this->selection_state;
				// The rubber band is the base's: a right press with no outline on the map ends a
				// polygon pick, one with an outline closes it.
				if (state == CELL_EDIT_MODULE::POLYGON && this->rubber_band && right && !this->points.Count())
					this->selection_state = 0;
				else if ((state == CELL_EDIT_MODULE::WINDOW_FIRST_CORNER || state == OBS_SINGLE_STATE) && right)
					this->selection_state = 0;
			}
			return -3;
		}
		case S_CHANGED:
		case S_SIZE:
			// A new layout of the main window leaves single picks on (nothing of them is
			// drawn on the map); it ends the other tools.
			if (this->tool == OBS_PICK_TOOL && this->selection_state == OBS_SINGLE_STATE)
				return S_UNKNOWN;
			return -3;
		case OBS_SELECT:
			this->Set_Tool(0);
			if (this->windowManager)
				this->windowManager->Add(new SELECT_TOOLBAR);
			return event.type;
		case OBS_CALC_VS_OBS:
		case OBS_VERSUS_TIME:
			OBSERVATION_VIEW_SERVICES::Open_Graph(this->owner, &link, graphs, event.type);
			return event.type;
		case OBS_SINGLE:
		case OBS_BOX:
		case OBS_POLYGON:
			this->points.Clear();
			if (event.type != OBS_SINGLE)
				this->rubber_band = 1;
			if (event.type == OBS_SINGLE)
				this->selection_state = OBS_SINGLE_STATE;
			else
				this->selection_state =
					event.type == OBS_BOX ? CELL_EDIT_MODULE::WINDOW_FIRST_CORNER : CELL_EDIT_MODULE::POLYGON;
			this->tool = OBS_PICK_TOOL;
			selector.Event(event);
			return event.type;
		case CELL_EDIT_MODULE::WINDOW_DONE:
		case CELL_EDIT_MODULE::POLYGON_CLOSED:
		{
			if (event.type == CELL_EDIT_MODULE::WINDOW_DONE)
				this->selection_state = CELL_EDIT_MODULE::WINDOW_FIRST_CORNER;
			UI_EVENT closed(CELL_EDIT_MODULE::POLYGON_CLOSED);
			closed.data = &this->points;
			selector.Event(closed);
			this->points.Clear();
			this->rubber_band = 1;
			return event.type;
		}
		case KEY_EVENT:
			if (OBSERVATION_VIEW_SERVICES::Is_Escape(event))
			{
				selector.Event(event);
				int state = this->selection_state;
				if (state == CELL_EDIT_MODULE::WINDOW_FIRST_CORNER || state == OBS_SINGLE_STATE ||
					(state == CELL_EDIT_MODULE::POLYGON && this->rubber_band))
					this->selection_state = 0;
			}
			return -3;
		default:
			return -3;
		}
	}

	const OBSERVATION_GRAPHS &graphs;
	OBSERVATION_SELECTOR selector;
	OWNER_LINK link;
	MENU_BUTTON *select_button = nullptr;
};
