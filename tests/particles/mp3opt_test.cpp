// The MODPATH settings file: its sections written in order, read back whole, and what a
// file with sections or keys missing leaves as it was.
#include "particles/mp3opt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const char *const DEFAULTS = "[General]\nInput type=12098\nName of namefile=modpath.in\nOutput mode=2\n"
							 "Compute budget=0\nCell-by-cell check=0\nSummarize final data=1\n\n"
							 "[Absolute time]\nTime=0\nTC factor=1\n\n"
							 "[Flow terms]\nFile type=1\nName=\n\n"
							 "[Sinks]\nHow=3\nDischarge percent=0.05\n\n"
							 "[Start location]\nForward from=1\nForward name=\nBackward from=1\nBackward name=\n\n";

std::string Written(MODPATH_SETTINGS &settings)
{
	char *text = nullptr;
	size_t size = 0;
	FILE *file = open_memstream(&text, &size);
	EXPECT_EQ(settings.Write(file), 1);
	std::fclose(file);
	std::string written(text, size);
	std::free(text);
	return written;
}

int Read(MODPATH_SETTINGS &settings, const std::string &text)
{
	FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
	int answer = settings.Read(file);
	std::fclose(file);
	return answer;
}

} // namespace

TEST(ModpathSettings, TheDefaultsAreWrittenAndReadBackAsTheyWere)
{
	MODPATH_SETTINGS settings;
	EXPECT_EQ(Written(settings), DEFAULTS);
	MODPATH_SETTINGS changed;
	changed.output_mode = 1;
	changed.sink_treatment = 1;
	changed.discharge_fraction = 0.5;
	ASSERT_EQ(Read(changed, DEFAULTS), 1);
	EXPECT_EQ(Written(changed), DEFAULTS);
	EXPECT_EQ(Read(changed, "[Sinks]\nHow=1\n"), 0);
	EXPECT_EQ(changed.sink_treatment, 3);
}

TEST(ModpathSettings, SectionsAndKeysThatAreMissingLeaveTheirValues)
{
	MODPATH_SETTINGS settings;
	settings.stop_at_time = 1;
	settings.reference_time = 4.0;
	ASSERT_EQ(Read(settings, "[General]\nOutput mode=3\n\n[Stop at zone]\n\n[Sinks]\nHow=7\nDischarge percent=0.1\n"), 1);
	EXPECT_EQ(settings.output_mode, 3);
	EXPECT_EQ(settings.stop_at_time, 0);
	EXPECT_EQ(settings.stop_at_zone, 1);
	EXPECT_EQ(settings.reference_time, 4.0);
	EXPECT_EQ(settings.sink_treatment, 3); // 7 is no treatment
	EXPECT_EQ(settings.discharge_fraction, 0.1);
	EXPECT_EQ(settings.name_file, "modpath.in");

	// Both forms of the reference time: the absolute one wins; the relative one is written
	// for any other kind.
	ASSERT_EQ(Read(settings, "[General]\n\n[Relative time]\nTime=2\nStress period=3\nTime step=4\n\n"
							 "[Absolute time]\nTime=7.5\nTC factor=86400\n"),
		1);
	EXPECT_EQ(settings.reference_kind, MODPATH_SETTINGS::ABSOLUTE_TIME);
	EXPECT_EQ(settings.reference_time, 7.5);
	EXPECT_EQ(settings.tc_factor, 86400.0);
	ASSERT_EQ(Read(settings, "[General]\n\n[Relative time]\nTime=2\nStress period=3\nTime step=4\n"), 1);
	EXPECT_EQ(settings.reference_kind, MODPATH_SETTINGS::RELATIVE_TIME);
	EXPECT_EQ(settings.stress_period, 3);
	EXPECT_NE(Written(settings).find("[Relative time]\nTime=2\nStress period=3\nTime step=4\n\n[Flow terms]\n"),
		std::string::npos);

	// A forward source other than a file reads no forward name; the backward part is read.
	ASSERT_EQ(Read(settings, "[General]\n\n[Start location]\nForward from=2\nForward name=f.in\nBackward from=1\n"
							 "Backward name=b.in\n"),
		1);
	EXPECT_EQ(settings.forward_from, 2);
	EXPECT_EQ(settings.forward_name, "");
	EXPECT_EQ(settings.backward_name, "b.in");
	// A name of any length is kept whole, and written back as read.
	const std::string long_name = std::string(300, 'n') + "\xC3\xA4.nam";
	ASSERT_EQ(Read(settings, "[General]\nName of namefile=" + long_name + "\n"), 1);
	EXPECT_EQ(settings.name_file, long_name);
	EXPECT_NE(Written(settings).find("Name of namefile=" + long_name + "\n"), std::string::npos);
}

TEST(ModpathSettings, AFileThatRefusesTheTextIsSaid)
{
	MODPATH_SETTINGS settings;
	FILE *file = std::fopen("/dev/full", "w");
	ASSERT_NE(file, nullptr);
	std::setvbuf(file, nullptr, _IONBF, 0);
	EXPECT_EQ(settings.Write(file), 0);
	std::fclose(file);
}

// A value that is no number is said with its line, and a save that did not change it keeps
// it as the file had it; one the user changed is written.
TEST(ModpathSettings, ADamagedValueIsNamedAndKeptUntilItIsChanged)
{
	std::string text = DEFAULTS;
	text.replace(text.find("Output mode=2"), 13, "Output mode=2x");
	text.replace(text.find("Discharge percent=0.05"), 22, "Discharge percent=5%");
	MODPATH_SETTINGS settings;
	FILE *file = fmemopen(text.data(), text.size(), "r");
	ASSERT_EQ(settings.Read(file, "site.mps"), 1);
	std::fclose(file);
	EXPECT_EQ(settings.Warnings(),
		(std::vector<std::string>{"site.mps line 4: the value \"2x\" of Output mode in [General] is not a number; 2 is used.",
			"site.mps line 19: the value \"5%\" of Discharge percent in [Sinks] is not a number; 0.05 is used."}));
	EXPECT_EQ(Written(settings), text);
	settings.output_mode = 1;
	std::string written = Written(settings);
	EXPECT_NE(written.find("Output mode=1\n"), std::string::npos) << written;
	EXPECT_NE(written.find("Discharge percent=5%\n"), std::string::npos) << written;
}
