/*
 * Checks the text ZONE_TRANSLATOR writes for the zone references of a domain's cells. The tests
 * build a small domain and set references on single cells; the first two compare all the output,
 * so row order, field widths and line breaks all count. The last calls Translate without opening
 * the file and expects 0 with an error text.
 */
#include "tranfix.h"

#include "translate/zonetran.h"

namespace {

TEST_F(TranslateTest, TheZoneFileHoldsEveryLayerFromTheTopInTheEngineFormat)
{
	// Two layers of three columns and two rows; domain row 0 is the engine's last row.
	auto domain = Domain(3, 2, 2);
	// Domain row 1 is written first, so the top layer reads 1 1 3 and then 2 1 1.
	domain->Cell(1, 0, 0)->Set_Z_Ref(2);
	domain->Cell(1, 2, 1)->Set_Z_Ref(3);
	domain->Cell(0, 1, 0)->Set_Z_Ref(4);
	domain->Cell(0, 1, 1)->Set_Active(0); // inactive: zone 0 whatever it holds
	domain->Cell(0, 1, 1)->Set_Z_Ref(5);
	ZONE_TRANSLATOR writer(domain.get(), Path("site.ZBI"));
	const char *control = "INTERNAL             (40I3)             -1\n";
	EXPECT_EQ(Run(writer), std::string("         2         2         3\n") + control + "  1  1  3\n  2  1  1\n" + control +
	                           "  1  0  1\n  1  4  1\n0\n\n");
}

TEST_F(TranslateTest, ARowOfFortyColumnsTakesOneLineAndFortyOneTakeTwo)
{
	for (int columns : {40, 41})
	{
		auto domain = Domain(columns, 1, 1);
		// The 7 marks the last column: fortieth on the first line, or alone on a second.
		domain->Cell(0, columns - 1, 0)->Set_Z_Ref(7);
		ZONE_TRANSLATOR writer(domain.get(), Path("site.ZBI"));
		std::vector<std::string> lines = Lines(Run(writer));
		std::string forty;
		for (int c = 0; c < 39; ++c)
			forty += "  1";
		if (columns == 40)
			EXPECT_EQ(lines, (std::vector<std::string>{"         1         1        40",
			                     "INTERNAL             (40I3)             -1", forty + "  7", "0", ""}));
		else
			EXPECT_EQ(lines, (std::vector<std::string>{"         1         1        41",
			                     "INTERNAL             (40I3)             -1", forty + "  1", "  7", "0", ""}));
	}
}

TEST_F(TranslateTest, TheZoneFileIsNotWrittenUnopened)
{
	auto domain = Domain(2, 2, 1);
	ZONE_TRANSLATOR writer(domain.get(), Path("site.ZBI"));
	EXPECT_EQ(writer.Translate(), 0);
	EXPECT_FALSE(writer.Error_Text().empty());
}

} // namespace
