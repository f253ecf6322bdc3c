// A recording device that also keeps the byte images put on it, pixel by pixel, and a
// contour layer over a small model for the shading tests.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "cnfix.h"
#include "contour/cn_lcalc.h"
#include "core/cube_def.h"
#include "recdev.h"

class IMAGE_DEVICE : public RECORDING_DEVICE
{
public:
	void Bitmap(int left, int top, int width, int height, const unsigned char *bytes, const UI_PALETTE *,
		const unsigned char *) override
	{
		Log(Gv_Format("Bitmap %d %d %d %d", left, top, width, height));
		Keep(left, top, width, height, bytes);
	}
	void Device_Bitmap(int left, int top, int width, int height, const unsigned char *bytes, const UI_PALETTE *,
		const UI_REGION *) override
	{
		Log(Gv_Format("Device_Bitmap %d %d %d %d", left, top, width, height));
		Keep(left, top, std::abs(width), std::abs(height), bytes);
	}
	void Keep(int left, int top, int width, int height, const unsigned char *bytes)
	{
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				pixels[{left + x, top + y}] = bytes[y * width + x];
	}
	// The byte last put at a pixel; -1 when none was.
	int Pixel(int x, int y) const
	{
		auto found = pixels.find({x, y});
		return found == pixels.end() ? -1 : found->second;
	}
	void Set_Type(unsigned char t) { type = t; }

	std::map<std::pair<int, int>, int> pixels;
};

class SHADE_LAYER : public CALC_LAYER<CN_LCALC>
{
public:
	SHADE_LAYER() : CALC_LAYER<CN_LCALC>("Contours", 95, 1, 1, 0) {}
};

// A model of 4 columns by 3 rows of 25 by 25 (two layers of 10), drawn one device unit
// per world unit on a 100 by 100 view (device y = 100 - world y).
struct SHADE_SCENE
{
	MODEL_DOMAIN domain{4, 3, 2, 0, 0, 0, 25, 25, 10};
	IMAGE_DEVICE device;
	SHADE_LAYER layer;
	std::unique_ptr<MEMORY_SOURCE> source;

	// f(layer from the top, engine row, column): the heads.
	explicit SHADE_SCENE(std::function<float(int, int, int)> f, int view = 0)
	{
		device.Set_Draw_Region(0, 0, 100, 100);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 100.0);
		device.Reset_View();
		source = std::make_unique<MEMORY_SOURCE>(4, 3, 2, 1, [f](int, int l, int r, int c) { return f(l, r, c); });
		layer.Set_Device(&device);
		layer.Set_Layer_View(static_cast<unsigned char>(view));
		layer.Set_Show_By(static_cast<unsigned char>(view));
		domain.Set_View_Mode(static_cast<unsigned char>(view));
		domain.Set_Current_Layer(1);
		layer.Set_Calculator(new CN_LCALC(nullptr, &domain, &layer, layer.Link(), source.get()));
	}
	CN_LCALC *Calc() { return layer.Calculator(); }
};
