// What the well window tests share: flow observations kept in memory, and a window that
// stands for the main window behind the well dialogs (it answers their requests and notes
// the program events that reach it).
#pragma once

#include "boundaries/flowobs.h"
#include "kit/kit_test.h"
#include "kit/uiw_frame.h"
#include "widgets/basedlg.h"
#include "windowsteps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Points kept in a list; the file holds the count, then one line per point "name,x,y,z,well".
class MEMORY_OBSERVATIONS : public FLOW_OBSERVATIONS
{
public:
	std::vector<std::unique_ptr<OBS_POINT>> points;
	std::vector<std::string> calls;
	int open_editor = 1; // Point_Window makes a small window

	OBS_POINT *Point(const char *name, const char *well = "")
	{
		points.push_back(std::make_unique<OBS_POINT>());
		points.back()->Set_Name(name);
		points.back()->Set_Well_Name(well);
		return points.back().get();
	}
	int Read(FILE *file) override
	{
		int count = 0;
		if (std::fscanf(file, "%d", &count) != 1)
			return 0;
		points.clear();
		for (int i = 0; i < count; ++i)
		{
			char name[64] = {0};
			if (std::fscanf(file, "%63s", name) != 1)
				return 0;
			Point(name);
		}
		calls.push_back("read " + std::to_string(count));
		return 1;
	}
	int Write(FILE *file) override
	{
		std::fprintf(file, "%d\n", static_cast<int>(points.size()));
		for (auto &point : points)
			std::fprintf(file, "%s\n", point->name);
		return 1;
	}
	OBS_POINT *Find(const char *name) override
	{
		for (auto &point : points)
			if (std::strcmp(point->name, name) == 0)
				return point.get();
		return nullptr;
	}
	void Remove(const char *name) override
	{
		calls.push_back(std::string("remove ") + name);
		std::erase_if(points, [name](auto &point) { return std::strcmp(point->name, name) == 0; });
	}
	void Add(OBS_POINT *point) override
	{
		calls.push_back("add");
		points.emplace_back(point);
	}
	void Move_Point(double x, double y) override
	{
		calls.push_back("move " + std::to_string((int)x) + " " + std::to_string((int)y));
	}
	UIW_WINDOW *Point_Window(int, int, OBS_POINT *, MODEL_UNITS *, MODEL_DOMAIN *, EVENT_TYPE cancel,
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
	FLOW_OBSERVATIONS *observations = nullptr;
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
		if (request == FLOW_OBSERVATIONS::REQUEST)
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
