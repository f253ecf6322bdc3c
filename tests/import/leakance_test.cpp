// Kz from the leakances of a column: what comes back through the writer's formula, which
// Kz a column gets when several would do, and which links are lost.
#include "import/leakance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CASE
{
	const char *what;
	LEAKANCE_COLUMN column;
	std::vector<char> lost;
	std::vector<double> kz; // empty: any Kz that gives the leakances back
};

TEST(Leakance, EachLinkComesBackOrIsCountedAsLost)
{
	const double rule = 1.0 / (5.0 / 0.1 + 5.0 / 0.3); // Kz = Kx / 10 over cells 10 thick
	const CASE cases[] = {
		{"leakance of Kz = Kx / 10: the rule comes back", {{10, 10}, {1, 3}, {1, 1}, {rule}}, {0}, {0.1, 0.3}},
		{"another leakance: Kz one fraction of Kx in both cells", {{10, 20}, {1, 4}, {1, 1}, {0.01}}, {0}, {}},
		{"three links, resistances 1, 10, 1: no positive Kz; Kx / 10 kept",
		 {{1, 1, 1, 1}, {10, 10, 10, 10}, {1, 1, 1, 1}, {1, 0.1, 1}},
		 {1, 1, 1},
		 {1, 1, 1, 1}},
		{"an inactive cell between: no link to keep", {{1, 1, 1}, {10, 20, 30}, {1, 0, 1}, {5, 7}}, {0, 0}, {1, 2, 3}},
		{"no leakance under the top cell: Kz 0 there", {{1, 1, 1}, {10, 20, 30}, {1, 1, 1}, {0, 1.0 / (0.25 + 0.5 / 3)}},
		 {0, 0},
		 {0, 2, 3}},
		{"a cell without thickness: its links are lost", {{1, 0, 1}, {10, 20, 30}, {1, 1, 1}, {5, 5}}, {1, 1}, {1, 2, 3}},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		std::vector<double> kz;
		std::vector<char> lost;
		Leakance_Kz(c.column, kz, lost);
		EXPECT_EQ(lost, c.lost);
		const LEAKANCE_COLUMN &col = c.column;
		for (size_t k = 0; k < c.kz.size(); ++k)
			EXPECT_NEAR(kz[k], c.kz[k], 1e-12 * c.kz[k]) << k;
		for (size_t k = 0; k + 1 < kz.size(); ++k)
			if (!lost[k] && col.active[k] && col.active[k + 1])
			{
				EXPECT_NEAR(Writer_Leakance(col.thickness[k], kz[k], col.thickness[k + 1], kz[k + 1]), col.vcont[k],
				            1e-12 * col.vcont[k])
					<< k;
			}
	}
	// Two cells: one fraction of Kx.
	std::vector<double> kz;
	std::vector<char> lost;
	Leakance_Kz(cases[1].column, kz, lost);
	EXPECT_NEAR(kz[0] / 1, kz[1] / 4, 1e-12);
}

TEST(Leakance, KzKeepsItsBitsFromColumnToColumn)
{
	// The solver's arithmetic, pinned: imports must give the zones they always gave. A
	// column of ten cells as large imports hold, one with a cell without Kx, one of small
	// values, one with an inactive cell.
	struct PINNED
	{
		LEAKANCE_COLUMN column;
		std::vector<double> kz;
		std::vector<char> lost;
	};
	const PINNED pinned[] = {
		{{{50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
		  {370.001, 870.001, 370.001, 870.001, 120.5, 3.25, 0.001, 999.991, 42, 7.5},
		  {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
		  {0.01, 0.011, 0.012, 0.013, 0.014, 0.01, 0.011, 0.512, 0.013}},
		 {0x1.4a9986e6417c3p-2, 0x1.1ba02117bfc8cp+0, 0x1.769332cb15401p-2, 0x1.aaf94d4a1acfdp+0, 0x1.9d58180b8035cp-2,
		  0x1.5107aef0228c1p+1, 0x1.1adb3b4d5e5cbp-2, 0x1.ef4d3da0e6849p+5, 0x1.022d0df4147ffp+4, 0x1.53a40bf0a8165p-2},
		 {0, 0, 0, 0, 0, 0, 0, 0, 0}},
		{{{12.5, 30, 7.25, 100}, {4, 0, 2.5, 16}, {1, 1, 1, 1}, {0.3, 0.02, 0.05}},
		 {0x1.999999999999ap-2, 0x0p+0, 0x1p-2, 0x1.999999999999ap+0},
		 {1, 1, 1}},
		{{{10, 20, 30}, {1e-4, 2e-3, 5e-5}, {1, 1, 1}, {1e-5, 2e-6}},
		 {0x1.bf647612f3697p-15, 0x1.a36e2eb1c432dp-10, 0x1.fdb004e4fb616p-16},
		 {0, 0}},
		{{{5, 5, 5, 5, 5, 5}, {1, 2, 3, 4, 5, 6}, {1, 1, 0, 1, 1, 1}, {0.05, 0.02, 0.02, 0.07, 0.01}},
		 {0x1.7ffffffffffffp-3, 0x1.8000000000002p-2, 0x1.3333333333333p-2, 0x1.5f7f6992a167dp-2, 0x1.6d942c735d762p-2,
		  0x1.b87140b1bb81ep-6},
		 {0, 0, 0, 0, 0}},
	};
	for (const PINNED &p : pinned)
	{
		std::vector<double> kz;
		std::vector<char> lost;
		Leakance_Kz(p.column, kz, lost);
		EXPECT_EQ(lost, p.lost);
		ASSERT_EQ(kz.size(), p.kz.size());
		for (size_t k = 0; k < kz.size(); ++k)
			EXPECT_EQ(kz[k], p.kz[k]) << std::hexfloat << k << ": " << kz[k] << " not " << p.kz[k];
	}
}

TEST(Leakance, KzOfManyColumnsKeepsItsBits)
{
	// Columns of every height to twelve cells, of thicknesses, conductivities and leakances
	// drawn at random (some cells inactive, without thickness or Kx, some leakances 0): the
	// bits of every Kz and every lost link, hashed, are those imports have always made.
	uint64_t seed = 987654321, hash = 0xcbf29ce484222325ULL;
	auto next = [&seed] {
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<double>(seed >> 11) * 0x1p-53;
	};
	auto add = [&hash](const void *item, size_t size) {
		const unsigned char *bytes = static_cast<const unsigned char *>(item);
		for (size_t i = 0; i < size; ++i)
			hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
	};
	int searched = 0, lost_links = 0;
	for (int n = 0; n < 4000; ++n)
	{
		const size_t cells = 1 + static_cast<size_t>(n % 12);
		LEAKANCE_COLUMN column;
		std::vector<double> half; // of some Kz of each cell, which the leakances mostly follow
		for (size_t k = 0; k < cells; ++k)
		{
			const double odd = next();
			column.thickness.push_back(odd < 0.02 ? 0.0 : 0.5 + 60.0 * next());
			column.kx.push_back(odd > 0.98 ? 0.0 : std::pow(10.0, -4.0 + 6.0 * next()));
			column.active.push_back(next() < 0.04 ? 0 : 1);
			half.push_back(0.5 * column.thickness[k] / (column.kx[k] * (0.01 + next())));
		}
		for (size_t k = 0; k + 1 < cells; ++k)
		{
			const double x = next();
			column.vcont.push_back(x < 0.02 ? 0.0 : x < 0.06 ? std::pow(10.0, -6.0 + 5.0 * next()) : 1.0 / (half[k] + half[k + 1]));
		}
		std::vector<double> kz;
		std::vector<char> lost;
		Leakance_Kz(column, kz, lost);
		for (size_t k = 0; k < cells; ++k)
			searched += cells > 2 && kz[k] != column.kx[k] / 10.0;
		for (char l : lost)
			lost_links += l;
		add(kz.data(), kz.size() * sizeof(double));
		add(lost.data(), lost.size());
	}
	EXPECT_GT(searched, 10000);
	EXPECT_EQ(lost_links, 3500);
	EXPECT_EQ(hash, 15556446100781783979u);
}

} // namespace
