// What the primitive tests share: a recording device over a world of 100 by 100 drawn
// one device unit per world unit (device y = 100 - world y), and the layer whose view the
// primitives are drawn in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/drawlayr.h"
#include "graphics/grobject.h"
#include "recdev.h"

template <class RECORDER = RECORDING_DEVICE> class PRIMITIVE_FIXTURE : public ::testing::Test
{
protected:
	void SetUp() override
	{
		device.Set_Draw_Region(0, 0, 100, 100);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 100.0);
		device.Reset_View();
	}
	// What the owning set does before it draws an object.
	void Attach(GRAPHIC_OBJECT &object)
	{
		object.Set_Device(&device);
		object.Set_Owner(&link);
	}
	std::vector<std::string> &Calls() { return device.calls; }

	RECORDER device;
	DRAWING_LAYER layer;
	OWNER_LINK link{&layer};
};

using PRIMITIVES = PRIMITIVE_FIXTURE<>;
