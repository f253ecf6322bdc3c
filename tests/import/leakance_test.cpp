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

} // namespace
