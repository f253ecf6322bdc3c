// Small wells and well files for the boundary tests.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "boundaries/well.h"
#include "boundaries/well_ovr.h"

// A well at (x, y) with screens {bottom, top} and periods {start, stop, rate}.
inline WELL *Make_Well(const char *name, double x, double y,
	std::initializer_list<std::pair<double, double>> screens = {},
	std::initializer_list<std::vector<double>> periods = {})
{
	WELL *well = new WELL;
	well->Set_Name(name);
	well->x = x;
	well->y = y;
	for (const auto &s : screens)
		well->screens.Add(new WELL_SCREEN{s.first, s.second});
	for (const auto &p : periods)
		well->schedule.Add(new PUMPING_PERIOD(p[0], p[1], p[2]));
	return well;
}

// The screens as "bottom-top" texts, in list order.
inline std::vector<std::string> Screens(WELL &well)
{
	std::vector<std::string> out;
	char text[64];
	for (WELL_SCREEN *s = well.screens.First(); s; s = well.screens.Next())
	{
		std::snprintf(text, sizeof text, "%g-%g", s->bottom, s->top);
		out.push_back(text);
	}
	return out;
}

// What Write_Wells puts in a file.
inline std::string Written(WELL_OVERLAY &overlay)
{
	char *buffer = nullptr;
	size_t size = 0;
	FILE *file = open_memstream(&buffer, &size);
	overlay.Write_Wells(file);
	std::fclose(file);
	std::string text(buffer, size);
	std::free(buffer);
	return text;
}

// Read_Wells of a text.
inline int Read_Text(WELL_OVERLAY &overlay, const std::string &text)
{
	std::string copy = text;
	FILE *file = copy.empty() ? std::fopen("/dev/null", "r") : fmemopen(copy.data(), copy.size(), "r");
	int ok = overlay.Read_Wells(file);
	std::fclose(file);
	return ok;
}
