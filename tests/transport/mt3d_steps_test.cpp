// The transport packages in a translation: every writer in the engine's order, the
// dispersion and reaction files only when the model gives them something, and a package
// without its writer stopping the translation.
#include "tests/translate/tranfix.h"

#include "core/chemset.h"
#include "core/dispset.h"
#include "core/units.h"
#include "translate/prjini.h"
#include "translate/tran_drv.h"
#include "transport/chr_tran.h"
#include "transport/dsp_tran.h"

namespace {

// Stands for the packages written elsewhere: one line with its name.
class NAME_WRITER : public PACKAGE_TRANSLATOR
{
public:
	NAME_WRITER(const std::string &file, const char *name_) : name(name_) { Set_File_Name(file); }
	int Translate() override
	{
		Put(std::string(name) + "\n");
		return 1;
	}
	const char *name;
};

class MT3DSteps : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		model = Domain(2, 2, 2);
		chemistry.reset(new CHEMICAL_REACTION_SETTINGS(&units));
		Write(Path("engine.dat"), "1\nMODFLOW 96\nmf96\n1\nMODPATH 3\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D96\nmt3d96\n");
		ASSERT_EQ(driver.Read_Engines(Path("")), 1);
		settings.run_mt3d = 1;
		data.domain = model.get();
		data.units = &units;
		data.project_path = Path("site.gvf");
		data.program_folder = "/opt/gravelon";
		data.engine_choice = choice;
		auto named = [](const char *extension, const char *name) {
			return [extension, name](RUN_SETTINGS &, RUN_DATA &, const std::string &base, int) -> PACKAGE_TRANSLATOR * {
				return new NAME_WRITER(base + extension, name);
			};
		};
		data.mt3d.basic = named(".BT3", "basic");
		data.mt3d.advection = named(".AD3", "advection");
		data.mt3d.source_sink = named(".SS3", "source");
		data.mt3d.dispersion = [this](RUN_SETTINGS &, RUN_DATA &run, const std::string &base, int) {
			return Make_Dispersion_Writer(run.domain, base, &dispersivity, run.units, &dispersion);
		};
		data.mt3d.reaction = [this](RUN_SETTINGS &, RUN_DATA &run, const std::string &base, int version) {
			return Make_Reaction_Writer(run.domain, base, chemistry.get(), &zones, run.units, version);
		};
	}
	int Translate()
	{
		lines.clear();
		return driver.Translate_Model(settings, data, nullptr, [this](const char *line) { lines.push_back(line); });
	}

	std::unique_ptr<MODEL_DOMAIN> model;
	MODEL_UNITS units;
	PROPERTY_LIST dispersivity, zones;
	DISPERSION_SETTINGS dispersion;
	std::unique_ptr<CHEMICAL_REACTION_SETTINGS> chemistry;
	RUN_SETTINGS settings;
	RUN_DATA data;
	int choice[6] = {1, 1, 1, 1, 1, 1};
	TRANSLATION_DRIVER driver;
	std::vector<std::string> lines;
};

TEST_F(MT3DSteps, PackagesAreWrittenInTheEnginesOrderWhenTheModelHasThem)
{
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_EQ(lines, (std::vector<std::string>{"Translating MT3D Basic Transport",
						 "MT3D Basic Transport translation complete", "Translating MT3D Advection",
						 "MT3D Advection translation complete", "Translating MT3D Source/Sink Mixing",
						 "MT3D Source/Sink Mixing translation complete", "Translation complete"}));
	EXPECT_FALSE(std::filesystem::exists(Path("site.DP3")));
	EXPECT_FALSE(std::filesystem::exists(Path("site.RC3")));

	dispersivity.Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	chemistry->decay = 1;
	chemistry->Update_Reaction_Flag();
	zones.Add(new CHEMICAL_REACTION_PROPERTY(1, 0.0, 0.0, 1700.0, 0.5, 0.0));
	ASSERT_EQ(Translate(), 1) << driver.Error_Text();
	EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
		(std::vector<std::string>{"Translating MT3D Dispersivity", "MT3D Dispersivity translation complete",
			"Translating MT3D Source/Sink Mixing", "MT3D Source/Sink Mixing translation complete",
			"Translating MT3D Chemical Reactions", "MT3D Chemical Reactions translation complete",
			"Translation complete"}));
	EXPECT_EQ(Lines(Read(Path("site.DP3"))).size(), 8u);
	// The engine chosen is MT3D96: the reactions go cell by cell.
	EXPECT_EQ(Lines(Read(Path("site.RC3")))[0], "         0         1         2");
}

TEST_F(MT3DSteps, APackageWithoutItsWriterStopsTheTranslation)
{
	data.mt3d.advection = nullptr;
	EXPECT_EQ(Translate(), 0);
	EXPECT_EQ(driver.Error_Text(), "MT3D cannot be translated: its advection writer is not available");
	EXPECT_TRUE(std::filesystem::exists(Path("site.BT3")));
	EXPECT_FALSE(std::filesystem::exists(Path("site.SS3")));
}

} // namespace
