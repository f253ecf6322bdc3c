// The run settings file of an imported project, line by line.
#include "import/runset.h"

#include "importtest.h"

namespace {

// Fills a RUN_SETTINGS_FILE field by field, has it write itself to a file, then reads that file
// back and compares the whole text. The comparison is exact, so a changed default, section order,
// number of decimals or line break fails the test. The fixture adds nothing to ImportTest, whose
// Path and Read lead to the same file.
class RunSettings : public ImportTest
{
};

TEST_F(RunSettings, TheDataSetsRunTypeLayerTypesAndAnisotropyWithANewProjectsDefaults)
{
	RUN_SETTINGS_FILE run;
	// The periods join end to end: the first stops at 100, where the second starts.
	STRESS_PERIOD first, second;
	first.Set_Start(0.0);
	first.Set_Stop(100.0);
	first.Set_Time_Steps(1);
	first.Set_Multiplier(1.0);
	second.Set_Start(100.0);
	second.Set_Stop(300.0);
	second.Set_Time_Steps(4);
	second.Set_Multiplier(1.5);
	run.stress_periods = {first, second};
	run.run_type = RUN_SETTINGS_FILE::TRANSIENT;
	run.layers = 3;
	// Two types for three layers: the text lists each layer number with its type, and the third
	// comes out as 3.
	run.layer_types = {1, 0}; // the third not given
	// One value short as well; the third layer is written as 1.000000.
	run.anisotropy = {1.0, 0.5};
	run.wetting_active = 1;
	// The factor and the interval come back in "0.500000 0.100000 2 1 0 1 0"; the 0.1 is set
	// nowhere here, so it is a default.
	run.wetting_factor = 0.5;
	run.wetting_interval = 2;
	run.rewet_option = 1;
	FILE *file = std::fopen(Path("new.GVR").c_str(), "w");
	ASSERT_EQ(run.Write(file), 1);
	// Closing flushes the buffered text, so it must come before the file is read back.
	std::fclose(file);
	// The count of periods leads, then a line for each with its start, stop, steps and multiplier.
	EXPECT_EQ(Read("new.GVR"), "2\n"
	                           "0.000000 100.000000 1 1.000000\n"
	                           "100.000000 300.000000 4 1.500000\n"
	                           "12108\n"
	                           "12097\n"
	                           "12092\n"
	                           "0\n"
	                           "0\n"
	                           "--- PCG SECTION ---\n"
	                           "25 10 1 0.010000 0.010000\n"
	                           "1.000000 2 10 1 0\n"
	                           "--- SIP SECTION ---\n"
	                           "200 5 1.000000 0.010000 1 0.010000 10\n"
	                           "--- SOR SECTION ---\n"
	                           "50 1.000000 0.010000 10\n"
	                           "12121\n"
	                           "0\n"
	                           "--- LT SECTION ---\n"
	                           "3\n"
	                           "1\n1\n"
	                           "2\n0\n"
	                           "3\n3\n"
	                           "0.500000 0.100000 2 1 0 1 0\n"
	                           "0\n"
	                           "\n"
	                           "1\n"
	                           "3\n"
	                           "1.000000\n0.500000\n1.000000\n"
	                           "Print Options\n"
	                           "-1 -1 -1 -1 0 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 "
	                           "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \n"
	                           "Model Flags\n"
	                           "0 0 0 0\n"
	                           "--- KTR PCGS SECTION ---\n"
	                           "50 25 0.010000 0.001000 1.000000\n"
	                           "0.000000 1\n"
	                           "0\n"
	                           "--- Init Conc Import ---\n"
	                           "16\n"
	                           "0\n"
	                           "0\n");
}

} // namespace
