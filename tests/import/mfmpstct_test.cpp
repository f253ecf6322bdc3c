// A whole MODFLOW import up to the conductivity zones, as the import sequence runs it, on
// a MODFLOW-88 data set and its MODFLOW-96 twin written with every free form of array.
#include "import/mfmpstct.h"

#include "twins.h"

#include <sstream>

namespace {

// The import model's grid, surfaces, cells and zones, and the import's lists.
std::string Describe(MODFLOW_IMPORT &import)
{
	std::ostringstream text;
	IMPORT_MODEL_DOMAIN &m = *import.model;
	std::vector<double> x(m.Columns() + 1), y(m.Rows() + 1);
	m.Column_Lines(x.data());
	m.Row_Lines(y.data());
	text << "x";
	for (double v : x)
		text << " " << v;
	text << "\ny";
	for (double v : y)
		text << " " << v;
	text << "\n";
	for (int k = 0; k < m.Layers(); ++k)
		for (int r = m.Rows() - 1; r >= 0; --r)
		{
			for (int c = 0; c < m.Columns(); ++c)
			{
				CELL *cell = m.Cell(k, c, r);
				text << " " << m.Surface_Elevation(k, c, r) << "-" << m.Surface_Elevation(k + 1, c, r) << ":K"
				     << cell->K_Ref() << (cell->Active() ? "" : "x")
				     << (cell->bc.type == BC_CONSTANT_HEAD ? " CH" + std::to_string(cell->bc.CH_List()->First()->Head())
				                                           : "");
			}
			text << "\n";
		}
	for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
		text << import.iunit[slot] << " ";
	text << "\nperiods";
	for (STRESS_PERIOD *p = import.stress_periods.First(); p; p = import.stress_periods.Next())
		text << " [" << p->Start() << "," << p->Stop() << "]" << p->Time_Steps() << "x" << p->Multiplier();
	text << "\ntypes";
	for (int type : import.layer_types)
		text << " " << type;
	text << "\nK";
	for (PROPERTY_DEFINITION *d = import.conductivity.First(); d; d = import.conductivity.Next())
	{
		K_PROPERTY *k = dynamic_cast<K_PROPERTY *>(d);
		text << " " << k->number << ":" << k->kx << "/" << k->kz;
	}
	return text.str();
}

class Import : public ImportTest
{
protected:
	// The import's steps up to the conductivity zones; "" or the failing step's text.
	std::string Run(MODFLOW_IMPORT &import, const std::string &bas, const std::string &bcf)
	{
		MODEL_UNITS units;
		units.length = 0;
		units.conductivity = 3;
		std::string error;
		if (!import.Read_Basic(bas, units, error))
			return "basic: " + error;
		EXPECT_EQ(units.time, 3);
		if (!import.Read_Layers(bcf, error))
			return "layers: " + error;
		std::vector<double> table = import.Layer_Reader()->Model_Order_Elevations();
		EXPECT_EQ(table, (std::vector<double>{0, 20, 0}));
		EXPECT_EQ(import.Layer_Reader()->Known_Flags(), (std::vector<int>{1, 0, 1}));
		table = {0, 20, 30}; // as the user completes it
		import.Set_Layer_Elevations(&table);
		EXPECT_EQ(import.Layer_Reader(), nullptr);
		import.x_base = 1000;
		import.y_base = 2000;
		if (!import.Read_Conductivities(bcf, units, 6, error))
			return "conductivities: " + error;
		return "";
	}
};

const char *const EXPECTED = "x 1000 1100 1200 1400 1600\n"
                             "y 2000 2050 2100 2150\n"
                             " 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000\n"
                             " 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000\n"
                             " 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000 0-20:K9 CH35.000000\n"
                             " 20-30:K1 20-30:K3 20-30:K5x 20-30:K7\n"
                             " 20-30:K2 CH25.000000 20-30:K4 20-30:K6 20-30:K8\n"
                             " 20-30:K1 20-30:K1 20-30:K1 20-30:K1\n"
                             "11 0 0 0 0 0 0 0 13 0 0 22 0 0 0 0 0 0 0 0 0 0 0 0 \n"
                             "periods [0,100]1x1 [100,300]4x1.5\n"
                             "types 1 0\n"
                             "K 1:10/1 2:1.5/0.15 3:20/2 4:2.5/0.25 5:30/3 6:3.5/0.35 7:40/4 8:4.5/0.45 9:15/1.5";

TEST_F(Import, AModflow88DataSetToItsConductivityZones)
{
	MODFLOW_IMPORT import;
	ASSERT_EQ(Run(import, Write("m88.bas", BAS_88), Write("m88.bcf", BCF_88)), "");
	EXPECT_EQ(Describe(import), EXPECTED);
	EXPECT_EQ(import.K_Count(), 9);
	EXPECT_EQ(import.Stress_Period_Count(), 2);
}

TEST_F(Import, ItsModflow96TwinReadsTheSame)
{
	Write("twin.nam", TWIN_NAME_FILE);
	Write_Twin_Arrays(*this);
	MODFLOW_IMPORT import;
	ASSERT_EQ(Run(import, Write("twin.bas", BAS_96), Write("twin.bcf", BCF_96)), "");
	EXPECT_EQ(Describe(import), EXPECTED);
	EXPECT_EQ(import.free_format, 1);
}

TEST_F(Import, FailuresLeaveNoImportModelBehind)
{
	MODFLOW_IMPORT import;
	MODEL_UNITS units;
	std::string error;
	EXPECT_EQ(import.Read_Basic(Write("short.bas", "Title one\nTitle two\n"), units, error), 0);
	EXPECT_EQ(error, "EOF encountered reading INT (state: 7)");
	EXPECT_EQ(import.model, nullptr);
	EXPECT_EQ(import.Read_Basic(Path("none.bas"), units, error), 0);
	EXPECT_EQ(error, "Error opening MODFLOW import file [" + Path("none.bas") + "]: No such file or directory");

	ASSERT_EQ(import.Read_Basic(Write("m88.bas", BAS_88), units, error), 1) << error;
	EXPECT_EQ(import.Read_Layers(Path("m88.bcf"), error), 0);
	EXPECT_EQ(error, "Error opening MODFLOW import file [" + Path("m88.bcf") + "]: No such file or directory");
	import.Release();
	EXPECT_EQ(import.model, nullptr);
	EXPECT_EQ(import.Stress_Period_Count(), 2); // kept for the packages that follow
	EXPECT_EQ(import.iunit[0], 11);
}

} // namespace
