// What the map-view tests share: a layer that reports how it was drawn, a screen device
// that can be told to stop, and a device that is not the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/draw_man.h"
#include "graphics/scrndev.h"

class SPY_LAYER : public DRAWING_LAYER
{
public:
	SPY_LAYER(const char *name_, int type_, int *deleted_ = nullptr) : deleted(deleted_)
	{
		Set_Layer_Name(name_);
		type = type_;
	}
	~SPY_LAYER() override
	{
		if (deleted)
			++*deleted;
	}
	void Draw_Layer(int) override
	{
		++draws;
		seen_device = device;
		seen_section = section;
		seen_show_by = show_by;
		if (journal)
			journal->push_back(name);
		if (action)
			action(*this);
	}

	int draws = 0;
	DEVICE *seen_device = nullptr;
	float *seen_section = nullptr;
	int seen_show_by = -1;
	std::vector<std::string> *journal = nullptr;
	std::function<void(SPY_LAYER &)> action;

private:
	int *deleted;
};

class STOPPING_SCREEN : public SCREEN_DEVICE
{
public:
	using SCREEN_DEVICE::SCREEN_DEVICE;
	void Stop() { aborted = 1; }
};

// Any device that is not the screen.
class PRINTER_STANDIN : public SCREEN_DEVICE
{
public:
	PRINTER_STANDIN() { type = DEVICE_WINDOWS_PRINTER; }
};
