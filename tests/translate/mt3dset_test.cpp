// The transport run's settings sections: their exact text, reading them back, and the
// damaged or foreign sections that change nothing.
#include "tests/core/textfile.h"
#include "translate/mt3dset.h"

#include "core/chemset.h"
#include "core/dispset.h"
#include "core/units.h"

#include <gtest/gtest.h>

namespace {

template <class SETTINGS> int Read_From(const std::string &text, SETTINGS &settings, std::string *why = nullptr)
{
	FILE_PTR file = Text_File(text);
	return settings.Read(file.get(), why);
}

TEST(TransportSettings, AdvectionSectionsRoundTripAndNeedTheirExactMarker)
{
	ADVECTION_SETTINGS settings;
	EXPECT_EQ(Written([&](FILE *file) { EXPECT_EQ(settings.Write(file), 1); }),
		"--- Advection Data ---\n"
		"0 0.75 100000 1 0.5 1e-005\n"
		"0 0 16 2 30 1 0\n"
		"1 0 16 0.001\n");
	ADVECTION_SETTINGS read;
	EXPECT_EQ(Read_From("other\n--- Advection Data ---\n3 1.5 5000 2 0.25 0.0001\n2 4 8 1 20 2.0 4\n2 2 8 0.01\n",
				  read),
		1);
	EXPECT_EQ(read.mixelm, 3);
	EXPECT_EQ(read.percel, 1.5);
	EXPECT_EQ(read.pattern, 4);
	EXPECT_EQ(read.dchmoc, 0.01);
	// A marker with trailing blanks is not the marker; a damaged section changes nothing.
	struct
	{
		const char *text, *why;
	} cases[] = {
		{"--- Advection Data --- \n1 1 1 1 1 1\n1 1 1 1 1 1 1\n1 1 1 1\n", "no line \"--- Advection Data ---\""},
		{"--- Advection Data ---\n1 x 1 1 1 1\n1 1 1 1 1 1 1\n1 1 1 1\n",
			"line 2, its scheme line, holds \"x\", which is not a number"},
		{"--- Advection Data ---\n1 1 1 1 1 1\n1 1 1 1 1 1 1\n", "it ends before its sink line"},
	};
	for (auto &c : cases)
	{
		std::string why;
		EXPECT_EQ(Read_From(c.text, read, &why), 0) << c.text;
		EXPECT_EQ(why, c.why);
		EXPECT_EQ(read.mixelm, 3);
	}
}

TEST(TransportSettings, BasicSectionsNameTheUnitsAndListTheOutputTimes)
{
	MODEL_UNITS units;
	units.mass = 0;
	MT3D_BASIC_SETTINGS settings;
	settings._nprs = 2;
	settings._timprs = {10.0, 250.5};
	settings._perlen = 365.0;
	std::string text = Written([&](FILE *file) { EXPECT_EQ(settings.Write(file, units), 1); });
	EXPECT_EQ(text, "--- MT3D BASIC DATA ---\n"
	                "MT3D dataset                                                                    \n"
	                "Translated by Gravelon                                                          \n"
	                "day\nm\nKg\n"
	                "1 0 1 0 0 0 0 0 0 0 \n"
	                "0 0 0 2 1 365\n"
	                "1e+030 0 0 0 0\n"
	                "1 1 0 1000 0\n"
	                "2\n10\n250.5\n");
	MT3D_BASIC_SETTINGS read;
	EXPECT_EQ(Read_From(text + "--- SOURCE SINK DATA ---\n", read), 1);
	EXPECT_EQ(read._timprs, settings._timprs);
	EXPECT_EQ(read._perlen, 365.0);
	EXPECT_EQ(read._tunit, "day");
	EXPECT_EQ(read._cinact, 1e30);
	// A section without the list (or followed by another section) keeps the times held.
	std::string without = text.substr(0, text.find("2\n10\n"));
	read._timprs = {7.0};
	EXPECT_EQ(Read_From(without, read), 1);
	EXPECT_EQ(read._timprs, std::vector<double>{7.0});
	EXPECT_EQ(Read_From(without + "--- Advection Data ---\n", read), 1);
	EXPECT_EQ(read._timprs, std::vector<double>{7.0});
	// Another number of times than announced: the times are kept, the file said damaged.
	std::string why;
	EXPECT_EQ(Read_From(without + "3\n1\n2\n3\n", read, &why), 0);
	EXPECT_EQ(why, "it lists 3 output times for 2");
	EXPECT_EQ(read._nprs, 3);
	EXPECT_EQ(read._timprs, (std::vector<double>{1.0, 2.0, 3.0}));
	// Too few times: nothing changes.
	EXPECT_EQ(Read_From(without + "3\n1\n", read, &why), 0);
	EXPECT_EQ(why, "it ends before its output times");
	EXPECT_EQ(read._timprs, (std::vector<double>{1.0, 2.0, 3.0}));
}

// Each section written and read back: a value of any precision comes back unchanged, and a
// section written before with "%g" (six digits) reads as it always did.
TEST(TransportSettings, EveryValueComesBackAsItWasSet)
{
	MODEL_UNITS units;
	for (double value : {4565.625, 1e-7, 1e-12, 3.3333333333, 0.1, 1e30, -2.5e-300, 123456789.0})
	{
		MT3D_BASIC_SETTINGS basic;
		basic._perlen = basic._dt0 = basic._cinact = value;
		basic._timprs = {value, 2 * value};
		basic._nprs = 2;
		MT3D_BASIC_SETTINGS basic_read;
		EXPECT_EQ(Read_From(Written([&](FILE *file) { basic.Write(file, units); }), basic_read), 1);
		EXPECT_EQ(basic_read._perlen, value);
		EXPECT_EQ(basic_read._dt0, value);
		EXPECT_EQ(basic_read._cinact, value);
		EXPECT_EQ(basic_read._timprs, basic._timprs);

		ADVECTION_SETTINGS advection;
		advection.percel = advection.wd = advection.dceps = advection.srmult = advection.dchmoc = value;
		ADVECTION_SETTINGS advection_read;
		EXPECT_EQ(Read_From(Written([&](FILE *file) { advection.Write(file); }), advection_read), 1);
		for (double read : {advection_read.percel, advection_read.wd, advection_read.dceps, advection_read.srmult,
				 advection_read.dchmoc})
			EXPECT_EQ(read, value);

		DISPERSION_SETTINGS dispersion;
		dispersion.horizontal_ratio[0] = dispersion.vertical_ratio[30] = dispersion.diffusion[59] = value;
		DISPERSION_SETTINGS dispersion_read;
		EXPECT_EQ(Read_From(Written([&](FILE *file) { dispersion.Write(file); }), dispersion_read), 1);
		EXPECT_EQ(dispersion_read.horizontal_ratio[0], value);
		EXPECT_EQ(dispersion_read.vertical_ratio[30], value);
		EXPECT_EQ(dispersion_read.diffusion[59], value);

		CHEMICAL_REACTION_SETTINGS chemistry(&units);
		chemistry.bulk_density[7] = chemistry.sorbed_rate[59] = value;
		CHEMICAL_REACTION_SETTINGS chemistry_read(&units);
		EXPECT_EQ(Read_From(Written([&](FILE *file) { chemistry.Write(file); }), chemistry_read), 1);
		EXPECT_EQ(chemistry_read.bulk_density[7], value);
		EXPECT_EQ(chemistry_read.sorbed_rate[59], value);
	}
	// The text is "%g"'s wherever "%g" keeps the value: such files do not change.
	MT3D_BASIC_SETTINGS basic;
	basic._perlen = 4565.625;
	basic._dt0 = 1e-7;
	std::string text = Written([&](FILE *file) { basic.Write(file, units); });
	EXPECT_NE(text.find("\n0 0 0 0 1 4565.625\n1e+030 0 0 0 0\n1 1 1e-007 1000 0\n"), std::string::npos) << text;
	// A section of "%g" reads as it did: its six digits.
	MT3D_BASIC_SETTINGS old;
	EXPECT_EQ(Read_From("--- MT3D BASIC DATA ---\nh1\nh2\nday\nm\nKg\n1 0 1 0 0 0 0 0 0 0 \n"
						"0 0 0 0 1 4565.62\n1e+030 0 0 0 0\n1 1 1e-007 1000 0\n",
				  old),
		1);
	EXPECT_EQ(old._perlen, 4565.62);
	EXPECT_EQ(old._dt0, 1e-7);
}

// The engine reads each heading as 80 bytes: a longer one read is cut between characters and
// padded back to 80 with blanks, so its file keeps whole characters in the same layout.
TEST(TransportSettings, HeadingsKeepEightyBytesOfWholeCharacters)
{
	const std::string A78(78, 'a'), A79(79, 'a');
	struct
	{
		std::string read, kept;
	} cases[] = {
		{"short", "short" + std::string(75, ' ')},
		{std::string(90, 'h'), std::string(80, 'h')},
		{A79 + "\xC3\xA4" "bc", A79 + " "},
		{A78 + "\xE2\x82\xAC", A78 + "  "},
		{A78 + "\xC3\xA4", A78 + "\xC3\xA4"},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(MT3D_BASIC_SETTINGS::Heading_Line(c.read), c.kept) << c.read;
		MT3D_BASIC_SETTINGS read;
		ASSERT_EQ(Read_From("--- MT3D BASIC DATA ---\n" + c.read + "\n" + c.read + "\nday\nm\nKg\n1 0 1 0 0 0 0 0 0 0 \n"
		                    "0 0 0 0 1 10\n1e+030 0 0 0 0\n1 1 0 1000 0\n",
		              read),
		          1);
		EXPECT_EQ(read._headng1, c.kept);
		EXPECT_EQ(read._headng2, c.kept);
		MODEL_UNITS units;
		std::string text = Written([&](FILE *file) { read.Write(file, units); });
		EXPECT_EQ(text.substr(0, text.find("day\n")), "--- MT3D BASIC DATA ---\n" + c.kept + "\n" + c.kept + "\n");
	}
}

TEST(TransportSettings, SourceSinkCountsRoundTrip)
{
	SOURCE_SINK_SETTINGS settings;
	settings._fwel = 2;
	settings._mxss = 7;
	std::string text = Written([&](FILE *file) { EXPECT_EQ(settings.Write(file), 1); });
	EXPECT_EQ(text, "--- SOURCE SINK DATA ---\n2 0 0 0 0 0 7\n");
	SOURCE_SINK_SETTINGS read;
	EXPECT_EQ(Read_From(text, read), 1);
	EXPECT_EQ(read._mxss, 7);
	EXPECT_EQ(Read_From("nothing here\n", read), 0);
	EXPECT_EQ(read._fwel, 2);
}

} // namespace
