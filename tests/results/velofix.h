// What the velocity tests share: a model of uniform cells with one conductivity and one
// storage zone, an owner that answers the calculator's requests, heads held in memory.
#pragma once

#include <functional>
#include <memory>

#include "cnfix.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "graphics/drawlayr.h"
#include "kit/ui_win.h"
#include "properties/propdef.h"
#include "results/requests.h"
#include "results/vl_lcalc.h"
#include "widgets/events.h"

class VELOCITY_OWNER : public UI_WINDOW_OBJECT
{
public:
	VELOCITY_OWNER() : UI_WINDOW_OBJECT(0, 0, 0, 0) {}
	void *Information(INFO_REQUEST request, void *data, int id) override
	{
		switch (request)
		{
		case RET_K_PROPERTIES:
			return &k_list;
		case RET_S_PROPERTIES:
			return &s_list;
		case RET_MODEL_UNITS:
			return &units;
		case RET_ANISOTROPY:
			return anisotropy.empty() ? nullptr : anisotropy.data();
		default:
			return UI_WINDOW_OBJECT::Information(request, data, id);
		}
	}
	PROPERTY_LIST k_list, s_list;
	MODEL_UNITS units;
	std::vector<double> anisotropy;
};

// NC x NR x NL cells of 10 x 10 x 10; zone 1: K everywhere, effective porosity 0.25.
struct VELOCITY_MODEL
{
	VELOCITY_MODEL(int nc, int nr, int nl, std::function<float(int t, int l, int r, int c)> f, double k = 10.0)
		: domain(nc, nr, nl, 0, 0, 0, 10, 10, 10), heads(nc, nr, nl, 1, std::move(f))
	{
		owner.k_list.Add(new K_PROPERTY(1, k, k, k));
		owner.s_list.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		domain.Set_Current_Layer(nl - 1);
	}
	// A calculator on the view (0 plan, 1 row, 2 column).
	std::unique_ptr<VL_LCALC> Calculator(unsigned char view = 0)
	{
		domain.Set_View_Mode(view);
		layer.Set_Show_By(view);
		auto calc = std::make_unique<VL_LCALC>(&owner, &domain, &layer, &heads, nullptr);
		calc->Set_Objects(&objects);
		calc->Read_Data();
		calc->Calculate_Vectors();
		return calc;
	}

	MODEL_DOMAIN domain;
	MEMORY_SOURCE heads;
	VELOCITY_OWNER owner;
	DRAWING_LAYER layer;
	DLLIST<GRAPHIC_OBJECT> objects;
};
