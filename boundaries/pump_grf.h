// The "Pumping schedules" window of the wells mode: the user picks up to eight wells from
// the list of all wells and sees their pumping rates against time, as steps or as lines.
// PUMPING_GRAPH_WINDOW holds the list, the legend (GRAPH_LEGEND_PROMPT) and the graph
// (PUMPING_GRAPH), which draws itself through a screen device. Nothing is changed.
#pragma once

#include "widgets/basedlg.h"
#include "widgets/helpbtn.h"

#include <string>
#include <vector>

class DEVICE;
class MODEL_UNITS;
class UIW_VT_LIST;
class WELL_OVERLAY;

struct GRAPH_POINT
{
	double x;
	double y;
};

class PUMPING_GRAPH : public UI_WINDOW_OBJECT
{
public:
	PUMPING_GRAPH();
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "PUMPING_GRAPH"; }

	void Set_Title(const char *text) { title = text ? text : ""; }
	void Set_X_Title(const char *text) { x_title = text ? text : ""; }
	void Set_Y_Title(const char *text) { y_title = text ? text : ""; }
	const std::string &Title() const { return title; }
	const std::string &X_Title() const { return x_title; }
	const std::string &Y_Title() const { return y_title; }
	void Add_Series(std::vector<GRAPH_POINT> series) { all.push_back(std::move(series)); }
	// The series at a 1-based position goes; nothing outside the range.
	void Remove_Series(int position);
	const std::vector<std::vector<GRAPH_POINT>> &Series() const { return all; }
	void Set_Step(int flag) { step = flag; }
	int Step() const { return step; }
	// Every range starts at 0 and grows to hold every point.
	void Extents(double &xmin, double &xmax, double &ymin, double &ymax) const;

	// The graph on a device whose device region is the graph's and whose draw region is
	// the plot inside it (the device's world is set here).
	void Draw_On(DEVICE *device);

private:
	std::vector<std::vector<GRAPH_POINT>> all;
	std::string title, y_title, x_title;
	int step = 1;
};

// A legend line: its text, after a swatch of its series' colour at its left.
class GRAPH_LEGEND_PROMPT : public LABEL_PROMPT
{
public:
	GRAPH_LEGEND_PROMPT(int left, int top, int colour);
	void Native_Paint() override;
	const char *ClassName() const override { return "GRAPH_LEGEND_PROMPT"; }

private:
	int swatch;
};

class PUMPING_GRAPH_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		SELECTED = 12064, // data: new int, the 1-based position of the well named
		STEP_GRAPH = 12065,
		LINE_GRAPH = 12066,
		MOST = 8
	};

	PUMPING_GRAPH_WINDOW(WELL_OVERLAY *wells, MODEL_UNITS *units);
	~PUMPING_GRAPH_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PUMPING_GRAPH_WINDOW"; }

	// The user function of each name: choosing it posts SELECTED with its position.
	static EVENT_TYPE Select_Callback(UI_WINDOW_OBJECT *object, UI_EVENT &event, EVENT_TYPE ccode);

	UIW_VT_LIST *Name_List() const { return names; }
	PUMPING_GRAPH *Graph() const { return graph; }
	const char *Legend(int index) const;
	int Shown(int index) const { return index >= 0 && index < MOST ? selected[index] : -1; }
	int Last() const { return last; }

private:
	void Name_Chosen(int position);
	void Redraw_Graph();

	WELL_OVERLAY *wells;
	UIW_VT_LIST *names = nullptr;
	GRAPH_LEGEND_PROMPT *legend[MOST] = {};
	int selected[MOST] = {-1, -1, -1, -1, -1, -1, -1, -1};
	int last = -1;
	PUMPING_GRAPH *graph = nullptr;
	HELP_BUTTON *step_button = nullptr;
	HELP_BUTTON *line_button = nullptr;
};
