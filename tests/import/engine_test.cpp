// The engines themselves on the twin data sets the import tests read: MODFLOW-88 on the
// fixed-format set and MODFLOW-96 on its free-form twin compute the same heads, so the two
// files mean one model to the engines, as they do to the import.
#include "twins.h"

#include <cmath>
#include <cstdlib>

namespace {

// The values of the array records of a binary head file with record markers.
std::vector<float> Heads(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::vector<float> values;
	int32_t length = 0;
	while (file.read(reinterpret_cast<char *>(&length), 4))
	{
		std::vector<char> record(static_cast<size_t>(length));
		file.read(record.data(), length);
		file.read(reinterpret_cast<char *>(&length), 4);
		if (record.size() != 44)
			for (size_t i = 0; i + 4 <= record.size(); i += 4)
			{
				float v;
				std::memcpy(&v, &record[i], 4);
				values.push_back(v);
			}
	}
	return values;
}

class Engines : public ImportTest
{
};

TEST_F(Engines, BothEnginesReadTheTwinsAsOneModel)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the engines are not run";
	std::filesystem::create_directories(folder / "m88");
	std::filesystem::create_directories(folder / "m96");

	Write("m88/m88.bas", BAS_88);
	Write("m88/m88.bcf", BCF_88);
	Write("m88/m88.sip", "        50         5\n       1.0    0.0001         0     0.001         1\n");
	// Heads saved at the end of each period: one step, then four.
	Write("m88/m88.oc", "         0         0        30         0\n"
	                    "         0         1         0         0\n         0         0         1         0\n"
	                    "        -1         0         0         0\n        -1         0         0         0\n"
	                    "        -1         0         0         0\n        -1         1         0         0\n");
	Write("m88/modflow.in", "LIST 6 m88.lst\nBAS 5 m88.bas\nBCF 11 m88.bcf\nSIP 13 m88.sip\nOC 22 m88.oc\n"
	                        "DATA(BINARY) 30 m88.hds\n");
	std::string run88 = std::string(engines) + "/mf88 '" + Path("m88/modflow.in") + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(run88.c_str()), 0) << Read("m88/m88.lst");

	Write("m96/twin.bas", BAS_96);
	Write("m96/twin.bcf", BCF_96);
	Write("m96/twin.nam", TWIN_NAME_FILE);
	Write("m96/twin.sip", "50 5\n1.0 0.0001 0 0.001 1\n");
	Write("m96/twin.oc", "HEAD SAVE UNIT 30\nPERIOD 1 STEP 1\n  SAVE HEAD\nPERIOD 2 STEP 4\n  SAVE HEAD\n");
	Write_Twin_Arrays(*this, "m96/");
	std::string run96 = std::string(engines) + "/mf96-run '" + Path("m96/twin.nam") + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(run96.c_str()), 0) << Read("m96/twin.lst");

	std::vector<float> heads88 = Heads(Path("m88/m88.hds")), heads96 = Heads(Path("m96/twin.hds"));
	ASSERT_EQ(heads88.size(), 48u) << Read("m88/m88.lst");
	ASSERT_EQ(heads96.size(), 48u) << Read("m96/twin.lst");
	for (size_t i = 0; i < heads88.size(); ++i)
		EXPECT_NEAR(heads88[i], heads96[i], 1e-4) << i;
	// Between the constant head of 25 in the top layer and the bottom layer's 35, the
	// heads depend on the arrays both engines read.
	EXPECT_GT(heads88[0], 25.5f);
	EXPECT_LT(heads88[0], 34.5f);
	EXPECT_EQ(heads88[2], -999.0f); // the inactive cell
}

} // namespace
