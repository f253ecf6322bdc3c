// The frame of a window: border, title and the system, minimise and maximise buttons.
// They are support objects. The border is drawn by the kit three pixels wide inside the
// window; the title names the native window, whose title bar and buttons the window
// system draws.
#pragma once

#include "kit/ui_win.h"

#include <string>

class UIW_BORDER : public UI_WINDOW_OBJECT
{
public:
	enum { WIDTH = 3 };
	UIW_BORDER(int width = WIDTH);
	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	void Native_Paint() override;
	const char *ClassName() const override { return "UIW_BORDER"; }

private:
	int width;
};

class UIW_TITLE : public UI_WINDOW_OBJECT
{
public:
	UIW_TITLE(const char *text, WOF_FLAGS woFlags = WOF_JUSTIFY_CENTER);
	const char *DataGet() const { return text.c_str(); }
	void DataSet(const char *text);
	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "UIW_TITLE"; }
	void Native_Create() override;

private:
	std::string text;
};

class UIW_SYSTEM_BUTTON : public UI_WINDOW_OBJECT
{
public:
	explicit UIW_SYSTEM_BUTTON(SYF_FLAGS syFlags = SYF_NO_FLAGS);
	SYF_FLAGS syFlags;
	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	const char *ClassName() const override { return "UIW_SYSTEM_BUTTON"; }
};

class UIW_MINIMIZE_BUTTON : public UI_WINDOW_OBJECT
{
public:
	UIW_MINIMIZE_BUTTON();
	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	const char *ClassName() const override { return "UIW_MINIMIZE_BUTTON"; }
};

class UIW_MAXIMIZE_BUTTON : public UI_WINDOW_OBJECT
{
public:
	UIW_MAXIMIZE_BUTTON();
	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	const char *ClassName() const override { return "UIW_MAXIMIZE_BUTTON"; }
};
