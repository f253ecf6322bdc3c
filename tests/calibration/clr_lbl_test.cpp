// The residual label of an observation point: its value texts by magnitude, the centred
// name, and its box below and right of the point, flipped left at the model's right edge
// and lifted at its bottom edge, on a device that logs what it is given (4 units a
// character, 5 high; device y = 100 - world y).
#include "boundaries/obs_list.h"
#include "calibration/clr_lbl.h"
#include "graphics/strkfont.h"
#include "primfix.h"
#include "prnfix.h"

#include <cstring>

namespace {

class TEXT_DEVICE : public RECORDING_DEVICE
{
public:
	void Text(int x, int y, const char *text, int colour, int, int, unsigned char, unsigned char) override
	{
		Log(Gv_Format("Text %d %d c%d '%s'", x, y, colour, text));
	}
	int Text_Height(const char *) override { return 5; }
	int Text_Width(const char *text) override { return 4 * static_cast<int>(std::strlen(text)); }
};

class ResidualLabel : public PRIMITIVE_FIXTURE<TEXT_DEVICE>
{
protected:
	OBS_POINT *Point(const char *name, double x, double y)
	{
		point.Set_Name(name);
		point.x = x;
		point.y = y;
		point.z = 3.0;
		return &point;
	}
	OBS_POINT point;
	double region[4] = {0.0, 0.0, 100.0, 100.0};
};

} // namespace

TEST(ResidualLabelText, ValuesTurnToExponentsBeyondTheirThresholds)
{
	const struct
	{
		double value;
		const char *calculated, *observed;
	} cases[] = {
		{0.0, "Calc: 0.00", " Obs: 0.00"},
		{0.0005, "Calc: 5.00E-004", " Obs: 5.00E-004"},
		{-0.0005, "Calc: -5.00E-004", " Obs: -5.00E-004"},
		{0.005, "Calc: 0.01", " Obs: 5.00E-003"},
		{999.99, "Calc: 999.99", " Obs: 999.99"},
		{1000.0, "Calc: 1000.00", " Obs: 1.00E+003"},
		{9999.99, "Calc: 9999.99", " Obs: 1.00E+004"},
		{10000.0, "Calc: 1.00E+004", " Obs: 1.00E+004"},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(CALC_OBS_LABEL::Value_Text("Calc: ", c.value, 0.001, 9999.99), c.calculated) << c.value;
		EXPECT_EQ(CALC_OBS_LABEL::Value_Text(" Obs: ", c.value, 0.01, 999.99), c.observed) << c.value;
	}
}

TEST_F(ResidualLabel, ItsNameIsCutToTwentyAndCentredUnderTheValues)
{
	double region[4] = {0, 0, 100, 100};
	CALC_OBS_LABEL short_name(1.5, 2.5, Point("ABC", 10, 90), region);
	// Two 10-character values: (10 - 3) / 2 blanks.
	EXPECT_STREQ(short_name.Name_Text(), "   ABC");
	CALC_OBS_LABEL eleven(12.5, 22.5, Point("ABC", 10, 90), region);
	EXPECT_STREQ(eleven.Calculated_Text(), "Calc: 12.50");
	EXPECT_STREQ(eleven.Name_Text(), "    ABC");
	CALC_OBS_LABEL long_name(1.5, 2.5, Point("ABCDEFGHIJKLMNOPQRSTUVWXY", 10, 90), region);
	EXPECT_STREQ(long_name.Name_Text(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(ResidualLabel, TheBoxHangsBelowRightOfThePointAndStaysInsideTheModel)
{
	const struct
	{
		double x, y;
		double left, top; // the box's upper left corner (world)
	} cases[] = {
		{10, 90, 10, 90}, // below and to the right
		{95, 90, 47, 90}, // flipped left of the point at the right edge
		{10, 20, 10, 55}, // lifted above the point at the bottom edge
		{95, 20, 47, 55},
	};
	for (const auto &c : cases)
	{
		CALC_OBS_LABEL label(1.5, 2.5, Point("P", c.x, c.y), region);
		Attach(label);
		// Box: the values and "HH", 40 + 8 units wide; 7 text heights, 35 units high.
		for (int draw = 0; draw < 2; ++draw) // the same place on every drawing
		{
			Calls().clear();
			label.Draw();
			EXPECT_DOUBLE_EQ(label.Corner(0).x, c.x + label.Shift_X()) << c.x << " " << c.y;
			EXPECT_DOUBLE_EQ(std::min(label.Corner(0).x, label.Corner(1).x), c.left) << c.x << " " << c.y;
			EXPECT_DOUBLE_EQ(std::max(label.Corner(0).x, label.Corner(1).x), c.left + 48) << c.x << " " << c.y;
			EXPECT_DOUBLE_EQ(std::max(label.Corner(0).y, label.Corner(2).y), c.top) << c.x << " " << c.y;
		}
	}
	CALC_OBS_LABEL label(1.5, 2.5, Point("P", 10, 90), region);
	Attach(label);
	Calls().clear();
	label.Draw();
	// A white box outlined in the text colour, then the name, the calculated and the observed
	// value, 2 text heights apart.
	ASSERT_EQ(Calls().size(), 8u);
	EXPECT_EQ(Calls()[0].rfind("Polygon", 0), 0u);
	EXPECT_NE(Calls()[0].find("c15 f1"), std::string::npos);
	EXPECT_EQ(Calls()[1], "Line 10 90 58 90 c1 w2 x0");
	EXPECT_EQ(Calls()[5], "Text 14 20 c1 '    P'");
	EXPECT_EQ(Calls()[6], "Text 14 30 c1 'Calc: 1.50'");
	EXPECT_EQ(Calls()[7], "Text 14 40 c1 ' Obs: 2.50'");
}

// ---------------------------------------------------------------- names drawn as typed

namespace {

// A German well's name as typed; a point keeps its first 20 bytes, whole characters.
const char *const GERMAN_NAME = "Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lweg 1234567";
const char *const GERMAN_KEPT = "Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lw";

void Place(OBS_POINT &point, const char *name, double x, double y)
{
	point.Set_Name(name);
	point.x = x;
	point.y = y;
}

class ResidualLabelFont : public PRIMITIVE_FIXTURE<>
{
protected:
	void SetUp() override
	{
		PRIMITIVE_FIXTURE<>::SetUp();
		device.Set_Font(Program_Font("LITT.BIN").c_str());
	}
};

} // namespace

TEST_F(ResidualLabelFont, ANameWiderThanTheValuesStaysWholeInsideTheBox)
{
	OBS_POINT point;
	Place(point, GERMAN_NAME, 10.0, 90.0);
	double region[4] = {0.0, 0.0, 1000.0, 100.0};
	CALC_OBS_LABEL label(1.5, 2.5, &point, region);
	// No blanks before it: 17 characters are more than the values' 10 less one.
	EXPECT_STREQ(label.Name_Text(), GERMAN_KEPT);
	Attach(label);
	label.Draw();
	int left = static_cast<int>(device.Map_X(std::min(label.Corner(0).x, label.Corner(1).x)));
	int right = static_cast<int>(device.Map_X(std::max(label.Corner(0).x, label.Corner(1).x)));
	device.Set_Text_Height(6.0f);
	device.Set_Text_Width(6.0f);
	ASSERT_GT(device.Text_Width(GERMAN_KEPT), device.Text_Width("Calc: 1.50") + device.Text_Width("HH"));
	int strokes = 0;
	for (const std::string &call : Calls())
	{
		int x0, y0, x1, y1;
		if (std::sscanf(call.c_str(), "I_Line %d %d %d %d", &x0, &y0, &x1, &y1) != 4)
			continue;
		++strokes;
		for (int x : {x0, x1})
		{
			EXPECT_GT(x, left) << call;
			EXPECT_LT(x, right) << call;
		}
	}
	EXPECT_GT(strokes, 100);
}

// The label and the title block on a printed page: the German name prints with its own
// letters, as the same name from an old file in Windows-1252 does, not as substitutes, and
// inside the label's box though the printer writes larger than the screen.
TEST(ResidualLabelPrint, APrintedPageShowsTheNamesOwnLettersInsideTheBox)
{
	STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
	int box[4] = {0, 0, 0, 0}; // the label's box on the page: left, top, right, bottom
	auto page_of = [&box](const char *name) {
		PRINT_FOLDER folder;
		// The printer takes the font by its name from the program folder.
		Stroke_Font().Load(Program_Font("LITT.BIN").c_str());
		Project_Info().Set_Project(name);
		WORLD_VIEW view;
		view.Set_World_Min(0.0, 0.0);
		view.Set_World_Max(1000.0, 1000.0);
		view.Reset_View();
		// A map window larger than the page's dots: the printer's ratio, a whole number, is
		// 1 where 0.6 would keep the screen's proportions, and its text comes out larger.
		view.Set_Device_Region(0, 0, 1200, 1200);
		view.Set_Draw_Region(0, 0, 1200, 1200);
		PRINTER_DEVICE printer(&view);
		printer.Use_Printer(new PRINTER_DC(Pdf_File_Printer(), Test_Page(100, 100, 1000, 1200), PRINTER_MODE()));
		printer.Set_Output_File(folder.File("page.pdf").c_str());
		printer.Begin_Draw(nullptr);
		OBS_POINT point;
		Place(point, name, 200.0, 700.0);
		double region[4] = {0.0, 0.0, 1000.0, 1000.0};
		CALC_OBS_LABEL label(11.0, 10.0, &point, region);
		label.Set_Device(&printer);
		label.Draw();
		box[0] = Trunc_Int(printer.World_To_Device_X(label.Corner(0).x));
		box[1] = Trunc_Int(printer.World_To_Device_Y(label.Corner(0).y));
		box[2] = Trunc_Int(printer.World_To_Device_X(label.Corner(2).x));
		box[3] = Trunc_Int(printer.World_To_Device_Y(label.Corner(2).y));
		printer.End_Draw();
		printer.Flush();
		EXPECT_EQ(printer.Job_Error(), "");
		std::vector<uint32_t> pixels;
		GDI_BITMAP page(1000, 1200);
		if (printer.Display()->DC()->Page_Count() != 1 || !printer.Display()->DC()->Render_Page(0, &page))
			return pixels;
		for (int y = 0; y < 1200; ++y)
			for (int x = 0; x < 1000; ++x)
				pixels.push_back(page.Pixel(x, y));
		return pixels;
	};
	// The name as the point keeps it, so that each page's label has the same characters.
	std::vector<uint32_t> typed = page_of(GERMAN_KEPT);
	ASSERT_EQ(typed.size(), 1000u * 1200u);
	// Every stroke in the rows of the box lies within its sides (the page's frame is far).
	ASSERT_LT(box[0] + 20, box[2]);
	ASSERT_LT(box[1] + 20, box[3]);
	int inked = 0;
	for (int y = box[1] + 3; y < box[3] - 2; ++y)
		for (int x = std::max(box[0] - 60, 0); x < std::min(box[2] + 60, 1000); ++x)
			if (typed[static_cast<size_t>(y) * 1000 + x] != 0xFFFFFFu)
			{
				++inked;
				EXPECT_GE(x, box[0] - 1) << x << "," << y;
				EXPECT_LE(x, box[2] + 1) << x << "," << y;
			}
	EXPECT_GT(inked, 100);
	EXPECT_EQ(typed, page_of("Brunnen M\xFC\xDFig-\xD6lw"));
	EXPECT_NE(typed, page_of("Brunnen M??ig-?lw"));
	EXPECT_NE(typed, page_of("Brunnen M????ig-??lw"));
	STROKE_FONT::Set_Program_Folder("");
}
