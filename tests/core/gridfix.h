// Model domains of chosen grid lines for the editing and selection tests.
#pragma once

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A domain with these column lines, row lines and (uniform) surface elevations, every cell
// active, read from a grid file of the older kind that has no full surfaces.
inline std::unique_ptr<MODEL_DOMAIN> Domain_With(const std::vector<double> &xs, const std::vector<double> &ys,
                                                 const std::vector<double> &zs)
{
	std::string text = Gv_Format("%d\n", static_cast<int>(xs.size()) - 1);
	for (double x : xs)
		text += Gv_Format("%f\n", x);
	text += Gv_Format("%d\n", static_cast<int>(ys.size()) - 1);
	for (double y : ys)
		text += Gv_Format("%f\n", y);
	text += Gv_Format("%d\n", static_cast<int>(zs.size()) - 1);
	for (double z : zs)
		text += Gv_Format("%f\n", z);
	text += "\n";
	for (size_t k = 0; k + 1 < zs.size(); ++k)
	{
		for (size_t r = 0; r + 1 < ys.size(); ++r)
		{
			for (size_t c = 0; c + 1 < xs.size(); ++c)
				text += "1 ";
			text += "\n";
		}
		text += "\n";
	}
	std::unique_ptr<MODEL_DOMAIN> domain(new MODEL_DOMAIN(1, 1, 1, 0, 0, 0, 1, 1, 1));
	FILE_PTR file = Text_File(text);
	EXPECT_EQ(domain->Load(file.get(), SECTION_GRID), 1) << domain->Error_Text();
	return domain;
}

inline std::vector<double> Column_Lines(const MODEL_DOMAIN &d)
{
	std::vector<double> lines(static_cast<size_t>(d.Columns()) + 1);
	d.Column_Lines(lines.data());
	return lines;
}

inline std::vector<double> Row_Lines(const MODEL_DOMAIN &d)
{
	std::vector<double> lines(static_cast<size_t>(d.Rows()) + 1);
	d.Row_Lines(lines.data());
	return lines;
}

inline std::vector<double> Elevations(const MODEL_DOMAIN &d, int c, int r)
{
	std::vector<double> values(static_cast<size_t>(d.Layers()) + 1);
	d.Surface_Elevations(c, r, values.data());
	return values;
}

// Everything the domain writes of one section.
inline std::string Section_Text(MODEL_DOMAIN &d, int section)
{
	return Written([&](FILE *f) { d.Save(f, section); });
}
