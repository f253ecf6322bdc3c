// A contour layer in the setting the main window gives it, without a window: an owner that
// answers the drawing manager, the Labels layer, the model units and the domain, a
// recording device that also logs its text, and binary result files made by the test.
#pragma once

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "contour/cn_inst.h"
#include "contour/cn_layr.h"
#include "contour/cn_serv.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "kit/ui_dsp.h"
#include "shadefix.h"
#include "tests/translate/resultfile.h"
#include "widgets/events.h"

// Logs text with its place; 8 units a character, 10 high.
class LEGEND_DEVICE : public IMAGE_DEVICE
{
public:
	void Text(int x, int y, const char *text, int colour, int, int, unsigned char, unsigned char) override
	{
		Log(Gv_Format("Text %d %d c%d %s", x, y, colour, text));
	}
	int Text_Height(const char *) override { return 10; }
	int Text_Width(const char *text) override { return 8 * static_cast<int>(std::strlen(text)); }
};

class LAYER_OWNER : public UI_WINDOW_OBJECT
{
public:
	LAYER_OWNER() : UI_WINDOW_OBJECT(0, 0, 0, 0) {}
	void *Information(INFO_REQUEST request, void *data, int id) override
	{
		switch (request)
		{
		case RET_MODEL_DOMAIN:
			return domain;
		case RET_MODEL_UNITS:
			return &units;
		case RET_DRAWING_MANAGER:
			return manager;
		case RET_LABELS_LAYER:
			return labels ? static_cast<DRAWING_LAYER *>(labels) : nullptr;
		default:
			return UI_WINDOW_OBJECT::Information(request, data, id);
		}
	}
	MODEL_DOMAIN *domain = nullptr;
	DRAWING_MANAGER *manager = nullptr;
	LABELS_LAYER *labels = nullptr;
	MODEL_UNITS units;
};

class TEST_CONTOURS : public CONTOUR_LAYER
{
public:
	TEST_CONTOURS(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, SLICE_SOURCE *source)
		: CONTOUR_LAYER(owner, "Contours", 95, 1, 1, 0)
	{
		Set_Calculator(new CN_LCALC(owner, domain, this, Link(), source));
		Set_Modified(1);
	}
};

// Heads rising by 10 a column and 1 a row.
inline float Slope(int, int, int r, int c)
{
	return static_cast<float>(10 * c + r);
}

// Levels of their own, not reset from the data.
inline void Fixed_Levels(CN_SETTINGS *s, double min, double max, double delta)
{
	s->auto_reset = 0;
	s->Set_Min(min);
	s->Set_Max(max);
	s->Set_Delta(delta);
}

// The owner, its drawing manager and Labels layer, and a 100 by 100 device over the model
// of 4 columns by 3 rows of 25 (two layers of 10), with the program's contour services.
struct LAYER_WORLD
{
	MODEL_DOMAIN domain{4, 3, 2, 0, 0, 0, 25, 25, 10};
	LAYER_OWNER owner;
	LEGEND_DEVICE device;
	std::unique_ptr<LABELS_LAYER> labels;

	void Build()
	{
		owner.manager = new DRAWING_MANAGER;
		owner.domain = &domain;
		labels = std::make_unique<LABELS_LAYER>(&owner, "Labels", 97, 1, 1, 0);
		owner.labels = labels.get();
		device.Set_Draw_Region(0, 0, 100, 100);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 100.0);
		device.Reset_View();
		labels->Set_Device(&device);
		domain.Set_Current_Layer(1);
		// The contour layers label through the owner's Labels layer.
		Install_Contour_Services();
	}
	void Take_Down()
	{
		Set_Contour_Services(nullptr);
		labels.reset();
		delete owner.manager;
		owner.manager = nullptr;
	}
};

// The world without a window: the drawing manager draws into a display of its own.
class LayerScene : public ::testing::Test, protected LAYER_WORLD
{
protected:
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = nullptr;

	void SetUp() override
	{
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &display;
		Build();
	}
	void TearDown() override
	{
		Take_Down();
		UI_WINDOW_OBJECT::display = saved_display;
	}
	// Draws the layer as the drawing manager does.
	void Draw(DRAWING_LAYER &layer)
	{
		layer.Set_Device(&device);
		layer.Set_Show_By(owner.manager->Show_By());
		layer.Draw_Layer(1);
	}
	int Logged(const std::string &start) const
	{
		int n = 0;
		for (const std::string &call : device.calls)
			n += call.rfind(start, 0) == 0;
		return n;
	}
};

// A result file of NCOL x NROW x NLAY records for each output time, values by
// f(time, layer from the top, engine row, column).
inline void Write_Result_File(const std::filesystem::path &path, int ncol, int nrow, int nlay, int times,
	const std::function<float(int, int, int, int)> &f, const char *text = "            HEAD")
{
	std::string bytes;
	for (int t = 1; t <= times; ++t)
		for (int k = 1; k <= nlay; ++k)
		{
			result_file::RECORD record;
			record.time = t;
			record.kstp = t;
			record.kper = 1;
			record.pertim = record.totim = static_cast<float>(t);
			record.ncol = ncol;
			record.nrow = nrow;
			record.ilay = k;
			std::string header = result_file::Header(record);
			std::memcpy(&header[16], text, 16);
			bytes += header;
			for (int r = 0; r < nrow; ++r)
				for (int c = 0; c < ncol; ++c)
					result_file::Put_Float(bytes, f(t, k - 1, r, c));
		}
	result_file::Write(path, bytes);
}
