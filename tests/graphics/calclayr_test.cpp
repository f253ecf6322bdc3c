// Calculated layers: lazy recalculation through the calculator, the event filter in
// front of the objects, and what the layer takes down with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/calclayr.h"
#include "graphics/draw_man.h"
#include "graphics/polyprim.h"
#include "graphics/scrndev.h"
#include "kit/ui_evt.h"
#include "platform/gdi.h"
#include "recdev.h"

namespace
{
// Destructors write here too, so the log has to outlive the objects a test deletes. Entries pile
// up until a test or SetUp clears them.
std::vector<std::string> journal;

struct SETTINGS
{
	~SETTINGS() { journal.push_back("settings freed"); }
	int value = 0;
};

class SETTINGS_HOLDER : public DATA_HOLDER<SETTINGS>
{
public:
	explicit SETTINGS_HOLDER(SETTINGS *settings) : DATA_HOLDER<SETTINGS>(settings) {}
	~SETTINGS_HOLDER() override { journal.push_back("holder freed"); }
	int Save(FILE *file) override { return std::fprintf(file, "%d\n", data->value) > 0; }
	// fscanf counts conversions, so a file holding no number gives 0 instead of leaving the old
	// value looking like a successful load.
	int Load(FILE *file) override { return std::fscanf(file, "%d", &data->value) == 1; }
};

// Answers an event with a set code and logs what happens to it.
class PROBE : public PRIMITIVE
{
public:
	PROBE(const std::string &name_, int answer_) : PRIMITIVE(KIND_POLYLINE), name(name_), answer(answer_) {}
	~PROBE() override { journal.push_back(name + " freed"); }
	// The suffix makes the expected journals below fail if an object is drawn before its device
	// pointer is set.
	void Draw() override { journal.push_back(name + " drawn" + (device ? "" : " without a device")); }
	int Event(const UI_EVENT &) override
	{
		journal.push_back(name + " offered");
		return answer;
	}
	std::string name;
	int answer;
};

class PROBE_CALCULATOR : public CALCULATOR<SETTINGS>
{
public:
	// The base starts with no holder and gets it in the body. Ownership then runs in a chain:
	// deleting the calculator deletes the holder, which deletes the settings.
	PROBE_CALCULATOR() : CALCULATOR<SETTINGS>(nullptr) { holder = new SETTINGS_HOLDER(new SETTINGS); }
	~PROBE_CALCULATOR() override { journal.push_back("calculator freed"); }
	int Has_Data() override { return has_data; }
	void Read_Data() override { journal.push_back("read"); }
	void Create_Objects() override
	{
		// The generation is part of each object's name, so "object 2.1" can only come from a
		// second build and not from a kept object of the first.
		++generation;
		journal.push_back("create");
		// Only the second object answers 77; the others answer -2, which lets the event go on to
		// the next object.
		for (int i = 1; i <= object_count; ++i)
			objects->Add(new PROBE("object " + std::to_string(generation) + "." + std::to_string(i),
				i == 2 ? 77 : -2));
	}
	int Save(FILE *file) override { return holder->Save(file); }
	int Load(FILE *file) override { return holder->Load(file); }
	EVENT_TYPE Event_Filter(const UI_EVENT &event) override
	{
		// With filter 0 the base class decides, and it lets nothing through for the event used
		// below. With filter 1 the event's own type is returned, which passes it on to the
		// objects.
		return filter ? event.type : CALCULATOR<SETTINGS>::Event_Filter(event);
	}

	int has_data = 0;
	int object_count = 2;
	int filter = 0;
	int generation = 0;
};

class PROBE_LAYER : public CALC_LAYER<PROBE_CALCULATOR>
{
public:
	explicit PROBE_LAYER(const char *name = "Probe") : CALC_LAYER<PROBE_CALCULATOR>(name, 60, 1, 0, 1)
	{
		Set_Calculator(new PROBE_CALCULATOR);
	}
};

class CALCULATED_LAYER : public ::testing::Test
{
protected:
	void SetUp() override
	{
		journal.clear();
		layer = new PROBE_LAYER;
		layer->Set_Device(&device);
	}
	void TearDown() override { delete layer; }
	void Draw()
	{
		// The mark separates drawings, so the journal shows which of them caused a read or a
		// rebuild.
		journal.push_back("--");
		layer->Draw_Layer(1);
	}

	RECORDING_DEVICE device;
	PROBE_LAYER *layer = nullptr;
};
}

TEST_F(CALCULATED_LAYER, ANewLayerIsModifiedAndNamedAsItsMakerSays)
{
	std::string long_name(100, 'n');
	// The arguments 60, 1, 0, 1 of PROBE_LAYER's base come back below as type, deletable,
	// switchable and hidden. The 100 characters check that the name is not cut.
	PROBE_LAYER named(long_name.c_str());
	EXPECT_EQ(std::string(named.Layer_Name()), long_name);
	EXPECT_EQ(named.Layer_Type(), 60);
	EXPECT_EQ(named.Deletable(), 1);
	EXPECT_EQ(named.Switchable(), 0);
	EXPECT_EQ(named.Hidden(), 1);
	EXPECT_EQ(named.Modified(), 1);
	EXPECT_EQ(named.Calculator()->Objects(), named.Objects());
	// A null file is enough here because the layer's own Save and Load do not hand it to the
	// calculator, whose holder would print to it.
	EXPECT_EQ(named.Save(nullptr), 1);
	EXPECT_EQ(named.Load(nullptr), 1);
}

TEST_F(CALCULATED_LAYER, WithoutDataTheFirstDrawingReadsOnceAndDrawsNothing)
{
	Draw();
	EXPECT_EQ(layer->Modified(), 0);
	Draw();
	// The read clears the modified mark even when it finds no data, so the second drawing adds
	// nothing after its "--".
	EXPECT_EQ(journal, (std::vector<std::string>{"--", "read", "--"}));
	EXPECT_EQ(layer->Objects()->Count(), 0);
}

TEST_F(CALCULATED_LAYER, MarkingTheLayerModifiedRebuildsItsObjectsOnTheNextDrawingOnly)
{
	layer->Calculator()->has_data = 1;
	Draw();
	Draw();
	layer->Set_Modified(1);
	layer->Calculator()->object_count = 1;
	Draw();
	Draw();
	// The third drawing shows the order of a rebuild: read first, then free the old objects, then
	// create. The new count of 1 takes effect only there, and the fourth drawing reuses object 2.1
	// without reading.
	EXPECT_EQ(journal, (std::vector<std::string>{"--", "read", "create", "object 1.1 drawn", "object 1.2 drawn", "--",
						   "object 1.1 drawn", "object 1.2 drawn", "--", "read", "object 1.1 freed",
						   "object 1.2 freed", "create", "object 2.1 drawn", "--", "object 2.1 drawn"}));
}

TEST_F(CALCULATED_LAYER, DataThatGoesAwayLeavesTheOldObjectsUndrawn)
{
	layer->Calculator()->has_data = 1;
	Draw();
	layer->Calculator()->has_data = 0;
	layer->Set_Modified(1);
	Draw();
	// The second drawing reads, finds no data and stops: there is no "freed" entry, so the old
	// objects stay in the list and are merely not drawn.
	EXPECT_EQ(journal, (std::vector<std::string>{"--", "read", "create", "object 1.1 drawn", "object 1.2 drawn", "--",
						   "read"}));
	EXPECT_EQ(layer->Modified(), 0);
}

TEST_F(CALCULATED_LAYER, TheObjectsSeeEventsOnlyThroughTheCalculatorsFilter)
{
	layer->Calculator()->has_data = 1;
	layer->Calculator()->object_count = 3;
	Draw();
	journal.clear();
	EXPECT_EQ(layer->Object_Event(UI_EVENT(14008)), -2);
	EXPECT_TRUE(journal.empty());
	layer->Calculator()->filter = 1;
	// Object 1 answers -2 and the event moves on; object 2 answers 77, which ends the round and
	// becomes the result. Object 3 is therefore never offered the event.
	EXPECT_EQ(layer->Object_Event(UI_EVENT(14008)), 77);
	EXPECT_EQ(journal, (std::vector<std::string>{"object 1.1 offered", "object 1.2 offered"}));
}

TEST_F(CALCULATED_LAYER, DeletingTheLayerTakesDownTheCalculatorItsDataAndTheObjects)
{
	layer->Calculator()->has_data = 1;
	Draw();
	journal.clear();
	delete layer;
	// TearDown deletes the same pointer, so it must be null by then.
	layer = nullptr;
	// The objects go last, after the calculator that made them. They belong to the layer's list,
	// so a calculator that also deleted them would free them twice.
	EXPECT_EQ(journal, (std::vector<std::string>{"calculator freed", "holder freed", "settings freed",
						   "object 1.1 freed", "object 1.2 freed"}));
}

TEST(DataHolder, ReplacingTheDataLeavesTheFormerToItsKeeper)
{
	journal.clear();
	SETTINGS *first = new SETTINGS;
	{
		SETTINGS_HOLDER holder(first);
		// The holder frees only the data it has at its own end. The replaced settings stay with
		// the test, which deletes them after the journal is compared.
		holder.Set_Data(new SETTINGS);
		EXPECT_TRUE(journal.empty());
		holder.Get_Data()->value = 42;
		FILE *file = std::tmpfile();
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(holder.Save(file), 1);
		std::rewind(file);
		// Zeroing the value means the 42 expected below can only have come from the file.
		holder.Get_Data()->value = 0;
		EXPECT_EQ(holder.Load(file), 1);
		std::fclose(file);
		EXPECT_EQ(holder.Get_Data()->value, 42);
	}
	EXPECT_EQ(journal, (std::vector<std::string>{"holder freed", "settings freed"}));
	delete first;
}

TEST(CalculatedLayerWithoutCalculator, DrawsNothingAndTakesNoEvents)
{
	CALC_LAYER<PROBE_CALCULATOR> bare("Bare", 60, 0, 0, 0);
	RECORDING_DEVICE device;
	bare.Set_Device(&device);
	// Drawing without a calculator must still clear the modified mark, as the next line expects.
	bare.Draw_Layer(1);
	EXPECT_EQ(bare.Modified(), 0);
	EXPECT_EQ(bare.Object_Event(UI_EVENT(14008)), -2);
	EXPECT_TRUE(device.calls.empty());
}

// ---- in the map view

namespace
{
class SHAPES_CALCULATOR : public CALCULATOR<SETTINGS>
{
public:
	SHAPES_CALCULATOR() : CALCULATOR<SETTINGS>(nullptr) {}
	int Has_Data() override { return 1; }
	void Read_Data() override {}
	void Create_Objects() override
	{
		UI_PALETTE red;
		red.colorForeground = 12;
		// The polygon has 4 corners but the array holds 5 points, the last repeating the first to
		// close the outline.
		POINT_3D *corners = new POINT_3D[5]{{20, 20, 0}, {60, 20, 0}, {60, 60, 0}, {20, 60, 0}, {20, 20, 0}};
		objects->Add(new FILLED_POLYGON(4, &red, 0, corners, 1, 0));
	}
	int Save(FILE *) override { return 1; }
	int Load(FILE *) override { return 1; }
};

class SHAPES_LAYER : public CALC_LAYER<SHAPES_CALCULATOR>
{
public:
	SHAPES_LAYER() : CALC_LAYER<SHAPES_CALCULATOR>("Shapes", 60, 1, 1, 0) { Set_Calculator(new SHAPES_CALCULATOR); }
};
}

TEST(CalculatedLayerInTheMapView, FillsItsPolygonInTheOffscreenPicture)
{
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = UI_WINDOW_OBJECT::display;
	// The inner block ends before the saved display is put back, so the manager, the screen and
	// the view are destroyed, in that order, while the test's display is still in place.
	UI_WINDOW_OBJECT::display = &display;
	{
		WORLD_VIEW view;
		SCREEN_DEVICE screen(&view);
		screen.Set_World_Min(0.0, 0.0);
		screen.Set_World_Max(100.0, 100.0);
		screen.Reset_View();
		DRAWING_MANAGER manager;
		manager.trueRegion = UI_REGION{0, 0, 199, 99};
		manager.Set_Device(&screen);
		ASSERT_EQ(manager.Add(new SHAPES_LAYER, 1), 1);
		manager.Event(UI_EVENT(REDRAW_VIEW));
		GDI_BITMAP *picture = manager.Offscreen_Bitmap();
		ASSERT_NE(picture, nullptr);
		auto pixel = [&](double wx, double wy) {
			return picture->Pixel(Trunc_Int(screen.World_To_Device_X(wx)), Trunc_Int(screen.World_To_Device_Y(wy)));
		};
		// The square covers 20 to 60 both ways: (40, 40) lies inside it, (20, 40) on its left
		// edge, (80, 40) to its right and (40, 80) above it.
		EXPECT_EQ(pixel(40, 40), 0xFF0000u); // colour 12
		EXPECT_EQ(pixel(20, 40), 0x000000u); // the outline, colour 0
		EXPECT_NE(pixel(80, 40), 0xFF0000u);
		EXPECT_NE(pixel(40, 80), 0xFF0000u);
	}
	UI_WINDOW_OBJECT::display = saved_display;
}
