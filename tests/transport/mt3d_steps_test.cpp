// The transport packages in a translation: every writer in the engine's order, the
// dispersion and reaction files only when the model gives them something, and a package
// without its writer stopping the translation.
#include "tests/translate/tranfix.h"

#include "core/chemset.h"
#include "core/dispset.h"
#include "core/units.h"
#include "translate/prjini.h"
#include "translate/tran_drv.h"
#include "translate/mt3dset.h"
#include "transport/install.h"
#include "transport/trn_mod.h"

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
	// Held as a bare pointer, not a copy: the makers below pass string literals, which last as
	// long as the program.
	const char *name;
};

PACKAGE_TRANSLATOR *Basic_Stand_In(const RUN_CONTEXT &c)
{
	return new NAME_WRITER(c.file, "basic");
}
PACKAGE_TRANSLATOR *Advection_Stand_In(const RUN_CONTEXT &c)
{
	return new NAME_WRITER(c.file, "advection");
}
PACKAGE_TRANSLATOR *Source_Stand_In(const RUN_CONTEXT &c)
{
	return new NAME_WRITER(c.file, "source");
}

class MT3DSteps : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		model = Domain(2, 2, 2);
		chemistry.reset(new CHEMICAL_REACTION_SETTINGS(&units));
		// Each group names an engine and then its program. The last pair, MT3D96 and mt3d96, turns
		// up again in the ini file and in run.bat of the last test.
		Write(Path("engine.dat"), "1\nMODFLOW 96\nmf96\n1\nMODPATH 3\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D96\nmt3d96\n");
		ASSERT_EQ(driver.Read_Engines(Path("")), 1);
		settings.run_mt3d = 1;
		// The one period of a steady run: a translation is made of the run's times.
		Add_Periods(settings.stress_periods, {0, 1}, 1, 1.0);
		// data holds addresses of the fixture's own members, so what a test changes in them is
		// seen by the next Translate.
		data.domain = model.get();
		data.units = &units;
		data.project_path = Path("site.gvf");
		data.program_folder = "/opt/gravelon";
		data.engine_choice = choice;
		// The dispersion and reaction writers the transport subsystem installs, which take
		// the transport module's tables through its requests.
		Install_Transport_Services();
		// The answers travel as void pointers, so each case must hand out exactly the type the
		// asking writer casts to. Requests not listed get null.
		data.ask = [this](int request) -> void * {
			switch (request)
			{
			case RET_DISPERSIVITY_ZONES:
				return &dispersivity;
			case RET_DISPERSION_SETTINGS:
				return &dispersion;
			case RET_CHEMICAL_SETTINGS:
				return chemistry.get();
			case RET_CHEMICAL_ZONES:
				return &zones;
			default:
				return nullptr;
			}
		};
		// Taken by reference, since Set_Package_Maker returns the maker it replaces and before has
		// to keep it in the member for TearDown; a copy would lose it.
		for (auto &stand_in : stand_ins)
			stand_in.before = Set_Package_Maker(PACKAGE_FOR_MT3D, stand_in.extension, stand_in.maker);
	}
	// The makers are registered outside the fixture and would reach later tests. Restoring from
	// before also undoes a test that set a maker to null.
	void TearDown() override
	{
		for (auto &stand_in : stand_ins)
			Set_Package_Maker(PACKAGE_FOR_MT3D, stand_in.extension, stand_in.before);
		TranslateTest::TearDown();
	}
	int Translate()
	{
		// Only the lines of this run are kept, so a test may translate twice and compare each run
		// alone.
		lines.clear();
		return driver.Translate_Model(settings, data, nullptr, [this](const char *line) { lines.push_back(line); });
	}

	struct STAND_IN
	{
		const char *extension;
		PACKAGE_MAKER maker;
		PACKAGE_MAKER before;
	} stand_ins[3] = {{".BT3", Basic_Stand_In, nullptr}, {".AD3", Advection_Stand_In, nullptr},
		{".SS3", Source_Stand_In, nullptr}};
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
	// The first four lines belong to basic transport and advection and are skipped. What is left
	// shows dispersion placed between advection and source mixing, and reactions after source
	// mixing.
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
	Set_Package_Maker(PACKAGE_FOR_MT3D, ".AD3", nullptr);
	EXPECT_EQ(Translate(), 0);
	EXPECT_EQ(driver.Error_Text(), "MT3D cannot be translated: its advection writer is not available");
	// Basic transport comes before advection, so its file is already written when the run stops;
	// source mixing comes later and leaves none.
	EXPECT_TRUE(std::filesystem::exists(Path("site.BT3")));
	EXPECT_FALSE(std::filesystem::exists(Path("site.SS3")));
}

TEST_F(MT3DSteps, TheNameFilesAndTheRunBatchListTheTransportRun)
{
	// The dispersion switch on without dispersivities: mt3d.in names the file all the same.
	settings.mt3d_basic._trnop[MT3D_BASIC_SETTINGS::DISPERSION] = 1;
	data.project_path = Path("my site.gvf");
	{
		PROJECT_INI_FILE ini(Path("my site.ini"), 1, Path(""));
		lines.clear();
		// Calls the driver directly because the fixture's Translate passes null for the ini file.
		ASSERT_EQ(driver.Translate_Model(settings, data, &ini, STATUS_LINES()), 1) << driver.Error_Text();
		ASSERT_EQ(ini.Save(), 1);
	}
	EXPECT_EQ(Read(Path("mt3d.in")), "my site.ot\nmy site.BT3\nmy site.AD3\nmy site.DP3\nmy site.SS3\nmy site.FLO\nN\n");
	EXPECT_FALSE(std::filesystem::exists(Path("my site.DP3")));
	EXPECT_EQ(Read(Path("my site.MT3")), "        75  .FLO file unit\n        17  .STR file unit\n");
	// ren fails when the target exists, so the last run's result is deleted first. Results come
	// under either of two names, such as mt3d.ucn or MT3D001.UCN, and each is renamed only if it
	// is there; .cnf and .cbm have just one name.
	EXPECT_EQ(Read(Path("run.bat")), "rem " + Path("my site.gvf") +
										 "\nmt3d96\n"
										 "if exist \"my site.ucn\" del \"my site.ucn\"\n"
										 "if exist mt3d.ucn ren mt3d.ucn \"my site.ucn\"\n"
										 "if exist MT3D001.UCN ren MT3D001.UCN \"my site.ucn\"\n"
										 "if exist \"my site.mas\" del \"my site.mas\"\n"
										 "if exist mt3d.mas ren mt3d.mas \"my site.mas\"\n"
										 "if exist MT3D001.MAS ren MT3D001.MAS \"my site.mas\"\n"
										 "if exist \"my site.obs\" del \"my site.obs\"\n"
										 "if exist mt3d.obs ren mt3d.obs \"my site.obs\"\n"
										 "if exist MT3D001.OBS ren MT3D001.OBS \"my site.obs\"\n"
										 "if exist \"my site.cnf\" del \"my site.cnf\"\n"
										 "if exist mt3d.cnf ren mt3d.cnf \"my site.cnf\"\n"
										 "if exist \"my site.cbm\" del \"my site.cbm\"\n"
										 "if exist mt3d.cbm ren mt3d.cbm \"my site.cbm\"\n");
	// MODFLOW does not run: the transport engine runs first, on the mt3d.in answers.
	std::string ini = Read(Path("my site.ini"));
	EXPECT_NE(ini.find("engine1=MT3D96\n"), std::string::npos) << ini;
	EXPECT_NE(ini.find("[MT3D96]\ninput=mt3d.in\n"), std::string::npos) << ini;
}

} // namespace
