// The base-point question of the MODFLOW import and the import's services as the main
// window's sequence calls them.
#include "tests/widgets/dialogtest.h"
#include "twins.h"

#include "core/units.h"
#include "import/basept.h"
#include "import/install.h"
#include "kit/uiw_number.h"
#include "widgets/helpbtn.h"

#include <set>

namespace
{

class BasePoint : public DialogTest<MODEL_BASE_POINT_WINDOW>
{
protected:
	void SetUp() override
	{
		DialogTest::SetUp();
		if (!app)
			return;
		units.length = 1;
		Open(new MODEL_BASE_POINT_WINDOW(23007, 23012, &x, &y, &units));
		Watch();
	}
	MODEL_UNITS units;
	double x = 0.0, y = 0.0;
};

TEST_F(BasePoint, AsksForTheLowerLeftCornerInTheLengthUnit)
{
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog),
	          (std::vector<std::string>{"Model Base Point", "Enter minimum X [ft]", "Enter minimum Y [ft]", "0", "0", "&OK",
	                                    "&Cancel"}));
	EXPECT_EQ(dialog->relative.Width(), 40 * UI_DISPLAY::CELL_WIDTH);
}

TEST_F(BasePoint, OkStoresBothValuesThenClosesAndContinues)
{
	app->Type("1000");
	dialog->Y_Field()->Set_Value(2000.5);
	Press("&OK");
	EXPECT_EQ(x, 1000.0);
	EXPECT_EQ(y, 2000.5);
	EXPECT_EQ(log->types, (std::vector<EVENT_TYPE>{10000, S_CLOSE, 23007}));
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{23007});
	EXPECT_EQ(app->windowManager->Count(), 1);
}

TEST_F(BasePoint, CancelPostsOnlyItsCode)
{
	app->Type("1000");
	Press("&Cancel");
	EXPECT_EQ(x, 0.0);
	EXPECT_EQ(log->types, (std::vector<EVENT_TYPE>{10001, S_CLOSE, 23012}));
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{23012});
}

class Services : public ImportTest
{
protected:
	MODFLOW_IMPORT_SERVICE service;
	imp_struc record;
	MODEL_UNITS units;
	std::string error;
};

TEST_F(Services, ThePackagesAreReadIntoTheImportAndTheProjectWritten)
{
	record.file_name = record.bas_name = Write("m88.bas", BAS_88);
	units.conductivity = 3; // m/d, the data set's own unit
	record.x_min = 1000;
	record.y_min = 2000;
	ASSERT_EQ(service.Read_Basic(record, units, error), 1) << error;
	EXPECT_EQ(record.iunit[0], 11);
	EXPECT_EQ(record.iunit[8], 13);
	EXPECT_EQ(record.chd_option, 2); // the stress periods
	ASSERT_EQ(record.stress_periods.size(), 2u);
	EXPECT_EQ(record.stress_periods[1].Stop(), 300.0);
	EXPECT_EQ(units.time, 3);
	EXPECT_EQ(service.Package_File(record, 0), Path("m88.bcf"));
	ASSERT_EQ(service.Read_Layers(record, Write("m88.bcf", BCF_88).c_str(), error), 1) << error;
	service.Set_Layer_Elevations(record);
	// The wells that follow are placed on a grid at the base point already.
	double x0, x1;
	service.import.model->X_Range(x0, x1);
	EXPECT_EQ(x0, 1000.0);
	EXPECT_EQ(x1, 1600.0);
	record.significant_digits = 1;
	ASSERT_EQ(service.Read_Package(record, 0, Path("m88.bcf").c_str(), units, error), 1) << error;
	// To one digit, 1.5 and 2.5 are 2, 3.5 and 4.5 are 4, and the transmissivity 300 over
	// the 1 m proposed for the confined layer is 300; each zone has the Kz of its column's
	// leakance.
	std::set<double> kx;
	for (PROPERTY_DEFINITION *entry = service.import.conductivity.First(); entry;
	     entry = service.import.conductivity.Next())
		kx.insert(static_cast<K_PROPERTY *>(entry)->kx);
	EXPECT_EQ(kx, (std::set<double>{2, 4, 10, 20, 30, 40, 300}));
	EXPECT_EQ(service.K_Count(record), service.import.conductivity.Count());
	// A package file that cannot be opened gives the reader's text.
	EXPECT_EQ(service.Read_Package(record, 1, Path("m88.wel").c_str(), units, error), 0);
	EXPECT_EQ(error, "Error opening MODFLOW import file [" + Path("m88.wel") + "]: No such file or directory");
	record.target_name = Path("new");
	ASSERT_EQ(service.Write_Project(record, error), 1) << error;
	for (const char *name : {"new.gvg", "new.GVb", "new.GVp", "new.gvw", "new.GVR"})
		EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
	EXPECT_FALSE(std::filesystem::exists(Path("new.GVF"))); // the main window's to write
	service.Release(record);
	EXPECT_EQ(service.import.model, nullptr);
	EXPECT_EQ(record.stress_periods.size(), 2u); // for the run module of the new project
	service.Release(record);
}

TEST_F(Services, AFailedBasicReadGivesTheReadersText)
{
	record.file_name = Write("short.bas", "Title one\nTitle two\n");
	EXPECT_EQ(service.Read_Basic(record, units, error), 0);
	EXPECT_EQ(error, "short.bas, line 3, NLAY, NROW, NCOL, NPER, ITMUNI: The file ends where a number is expected");
}

TEST(InstallImport, TheMainWindowFindsTheModflowImport)
{
	Set_MODFLOW_Import_Services(nullptr);
	Install_Import_Services();
	EXPECT_NE(dynamic_cast<MODFLOW_IMPORT_SERVICE *>(MODFLOW_Import_Services()), nullptr);
	Set_MODFLOW_Import_Services(nullptr);
}

} // namespace
