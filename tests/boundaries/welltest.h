// What the well window tests share: flow observations kept in memory, and a window that
// stands for the main window behind the well dialogs (it answers their requests and notes
// the program events that reach it).
#pragma once

#include "boundaries/obs_list.h"
#include "kit/kit_test.h"
#include "kit/uiw_frame.h"
#include "widgets/basedlg.h"
#include "windowsteps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The flow observations without a window: the list notes what the wells ask of it, and its
// editor is a small window titled as the real one.
class MEMORY_OBSERVATIONS : public OBSERVATION_LIST
{
public:
	std::vector<std::string> calls;
	int open_editor = 1; // Point_Window makes a small window

	MEMORY_OBSERVATIONS() : OBSERVATION_LIST(nullptr, FLOW) {}
	OBS_POINT *Point(const char *name, const char *well = "")
	{
		OBS_POINT *point = new OBS_POINT;
		point->Set_Name(name);
		point->Set_Well_Name(well);
		OBSERVATION_LIST::Add(point);
		return point;
	}
	OBS_POINT *Last() { return Get(Count()); }
	void Remove(const char *name) override
	{
		calls.push_back(std::string("remove ") + name);
		OBSERVATION_LIST::Remove(name);
	}
	void Add(OBS_POINT *point) override
	{
		calls.push_back("add");
		OBSERVATION_LIST::Add(point);
	}
	void Move_Point(double x, double y) override
	{
		calls.push_back("move " + std::to_string((int)x) + " " + std::to_string((int)y));
	}
	UIW_WINDOW *Point_Window(int, int, OBS_POINT *, MODEL_UNITS *, MODEL_DOMAIN *, EVENT_TYPE cancel, UIW_WINDOW *,
		UIW_WINDOW *) override
	{
		calls.push_back("editor " + std::to_string(cancel));
		if (!open_editor)
			return nullptr;
		BASE_DIALOG *editor = new BASE_DIALOG(40, 2, 24, 4);
		*editor + new UIW_BORDER + new UIW_TITLE("Edit Observation Point");
		return editor;
	}
};

// The window behind the dialogs: answers the flow observations (when set), the file dialog
// and any request a test adds; notes the program events it gets.
class OWNER_WINDOW : public UIW_WINDOW
{
public:
	OBSERVATION_LIST *observations = nullptr;
	UIW_WINDOW *file_dialog = nullptr;
	std::vector<std::pair<INFO_REQUEST, void *>> answers;
	std::vector<EVENT_TYPE> got;
	std::vector<void *> data;

	OWNER_WINDOW() : UIW_WINDOW(0, 0, 20, 4)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Main"));
	}
	void *Information(INFO_REQUEST request, void *request_data, int objectID = 0) override
	{
		if (request == OBSERVATION_LIST::FLOW_REQUEST)
			return observations;
		if (request == 10110)
			return file_dialog;
		for (auto &answer : answers)
			if (answer.first == request)
				return answer.second;
		return UIW_WINDOW::Information(request, request_data, objectID);
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type >= 10000 && event.type < 30000 && event.type != 18008)
		{
			got.push_back(event.type);
			data.push_back(event.data);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};
