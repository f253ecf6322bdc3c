#include "results/vl_sett.h"

#include "core/numfmt.h"

#include <cstdlib>
#include <cstring>

namespace {

const int LINE_LENGTH = 512;

int Read_Line(FILE *file, char *line)
{
	return file && std::fgets(line, LINE_LENGTH, file) != nullptr;
}

} // namespace

VELOCITY_SETTINGS::VELOCITY_SETTINGS()
{
}

VL_POINT_LIST *VELOCITY_SETTINGS::Points(int view)
{
	switch (view)
	{
	case 0:
		return &LVL;
	case 1:
		return &RVL;
	case 2:
		return &CVL;
	default:
		return nullptr;
	}
}

void VELOCITY_SETTINGS::Clear_Points()
{
	LVL.Clear();
	RVL.Clear();
	CVL.Clear();
}

int VELOCITY_SETTINGS::Save(FILE *file) const
{
	if (!file)
		return 0;
	int ok = std::fprintf(file, "%i\n%s\n%s\n%i\n%i %i %i\n%i\n", vectors, Gv_Exact_Text(scale).c_str(),
				 Gv_Exact_Text(direction_scale).c_str(), mode, outward, inward, in_plane, flags) > 0;
	static const char *const tags[3] = {"LVL", "RVL", "CVL"};
	VL_POINT_LIST *lists[3] = {const_cast<VL_POINT_LIST *>(&LVL), const_cast<VL_POINT_LIST *>(&RVL),
		const_cast<VL_POINT_LIST *>(&CVL)};
	for (int k = 0; k < 3; ++k)
	{
		if (!lists[k]->Count())
			continue;
		ok = ok && std::fprintf(file, "%s: %i\n", tags[k], lists[k]->Count()) > 0;
		for (POINT_2D *p = lists[k]->First(); p; p = lists[k]->Next())
			ok = ok && std::fprintf(file, "%s\n", Gv_Exact_Words({p->x, p->y}).c_str()) > 0;
	}
	return ok && !std::ferror(file);
}

int VELOCITY_SETTINGS::Load(FILE *file)
{
	char line[LINE_LENGTH];
	if (!Read_Line(file, line))
		return 0;
	vectors = std::atoi(line);
	if (!Read_Line(file, line))
		return 0;
	scale = std::atof(line);
	if (!Read_Line(file, line))
		return 0;
	direction_scale = std::atof(line);
	if (!Read_Line(file, line))
		return 0;
	mode = std::atoi(line);
	if (!Read_Line(file, line))
		return 0;
	std::sscanf(line, "%i %i %i", &outward, &inward, &in_plane);
	if (!Read_Line(file, line))
		return 0;
	flags = std::atoi(line);
	static const char *const tags[3] = {"LVL:", "RVL:", "CVL:"};
	while (Read_Line(file, line))
	{
		VL_POINT_LIST *list = nullptr;
		for (int k = 0; k < 3 && !list; ++k)
			if (std::strncmp(line, tags[k], 4) == 0)
				list = Points(k);
		if (!list)
			break;
		int count = std::atoi(line + 4);
		for (int i = 0; i < count; ++i)
		{
			double x = 0.0, y = 0.0;
			if (!Read_Line(file, line) || std::sscanf(line, "%lf %lf", &x, &y) != 2)
			{
				list->Clear();
				return 1;
			}
			list->Add(new POINT_2D(x, y));
		}
	}
	return 1;
}
