// The main window's site maps: the bitmap that a project's ini file names, shown when the
// project opens, and the DXF drawings whose extents place a new model.
#include "tests/core/tempfolder.h"

#include "graphics/bmp_layr.h"
#include "kit/kit_test.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "tests/platform/bmpfix.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"

#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Carries only a type and a name, and counts its live objects so that a test can tell whether a
// layer it never sees was deleted.
class MAP_LAYER : public DRAWING_LAYER
{
public:
	explicit MAP_LAYER(const std::string &name)
	{
		type = DXF_MAP_LAYER_TYPE;
		Set_Layer_Name(name.c_str());
		++alive;
	}
	~MAP_LAYER() override { --alive; }
	static inline int alive = 0;
};

// DXF conversion as the drawing subsystem will do it: the map and extent files beside the
// drawing, from the extents it was given for that drawing.
class FAKE_CONVERTER : public DXF_MAP_SERVICES
{
public:
	// Converts first, through the virtual call, so the attempt is recorded and the files are on
	// disk before a layer exists. The layer takes the file name without folder or extension:
	// base.DXF gives "base". A drawing that does not convert gives null.
	DRAWING_LAYER *Make_Map_Layer(const char *dxf_path, DEVICE *device) override
	{
		if (!Convert_DXF_Map(dxf_path, device))
			return nullptr;
		std::string name = fs::path(dxf_path).stem().string();
		return new MAP_LAYER(name);
	}
	// The path is recorded before the lookup, so failed attempts count as well. The lookup
	// compares the whole path letter for letter; a drawing without an entry in extents writes
	// nothing and returns 0.
	int Convert_DXF_Map(const char *dxf_path, DEVICE *) override
	{
		converted.push_back(dxf_path);
		auto drawing = extents.find(dxf_path);
		if (drawing == extents.end())
			return 0;
		std::string base = Project_Base(dxf_path);
		// Both streams are temporaries that close at the end of their statement, so the files are
		// complete when the caller goes on to read them.
		std::ofstream(base + ".map") << "map\n";
		std::ofstream(base + ".ext") << drawing->second;
		return 1;
	}
	std::string File_Name(DRAWING_LAYER *) override { return ""; }
	int Fixed_Colour(DRAWING_LAYER *) override { return -1; }
	void Set_Fixed_Colour(DRAWING_LAYER *, int) override {}

	std::map<std::string, std::string> extents; // drawings that convert, with their extent file
	// Each path tried, in the order of the calls, including those that failed.
	std::vector<std::string> converted;
};

// Each test runs in its own temporary folder with a fresh application; the window is opened by the
// test itself, after it has written its files and set its services. TearDown takes things down in
// the opposite order: window, application, then the global map services.
class SiteMaps : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		// A skip leaves SetUp here with app still null, and TearDown runs all the same, which is
		// why it tests app before using it.
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = fs::weakly_canonical(folder);
		fs::current_path(folder);
		app = new KIT_TEST_APPLICATION;
		// Drained events go through the program's own Main_Dispatch, so a menu code put on the
		// queue takes the same path as in the running program.
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
	}
	void TearDown() override
	{
		if (app)
		{
			// The window has to go first, since Close_Window needs the application's window
			// manager. The checks after it then also cover message boxes raised while closing.
			Close_Window();
			EXPECT_EQ(app->Unanswered(), 0);
			EXPECT_TRUE(app->Modal_Texts().empty());
			delete app;
		}
		// The services are global and the converters are locals of the test bodies; left set, the
		// pointer would outlive its object into the next test.
		Set_DXF_Map_Services(nullptr);
		Show_Project_Maps(nullptr, {}, nullptr);
		TempFolderTest::TearDown();
	}
	void Open_Window(const std::string &project = "")
	{
		arguments = {(folder / "gvdr").string()};
		if (!project.empty())
			arguments.push_back(project);
		argv.clear();
		// The pointers are taken only once arguments is complete, because a later push_back could
		// move the strings. Both vectors are members so that the pointers hold for as long as the
		// window may use them.
		for (std::string &argument : arguments)
			argv.push_back(argument.data());
		argv.push_back(nullptr);
		window = new MAIN_WINDOW(0, 0, 80, 20, (int)arguments.size(), argv.data());
		app->windowManager->Add(window);
		app->Drain();
	}
	void Close_Window()
	{
		if (!window)
			return;
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
	}
	// The drawing manager's layers: name, type and view.
	std::vector<std::string> Layers()
	{
		std::vector<std::string> shown;
		// The list keeps its own place between First and Next, so nothing in the loop may start
		// another walk of it.
		LAYER_LIST *layers = window->Drawing_Manager()->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			if (layer->Layer_Type() != 200)
				shown.push_back(std::string(layer->Layer_Name()) + " " + std::to_string(layer->Layer_Type()) + " " +
					std::to_string(layer->Layer_View()));
		return shown;
	}
	NEW_DOMAIN_SIZE *Size() { return Ask(window, RET_NEW_DOMAIN_SIZE); }
	void Set_Size(double x_min, double x_max, double y_min, double y_max)
	{
		Size()->x_min = x_min;
		Size()->x_max = x_max;
		Size()->y_min = y_min;
		Size()->y_max = y_max;
	}
	// The order is that of the lines in an extent file: x_min, x_max, y_min, y_max.
	std::vector<double> Extents()
	{
		return {Size()->x_min, Size()->x_max, Size()->y_min, Size()->y_max};
	}

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::vector<std::string> arguments;
	std::vector<char *> argv;
};

const char *const PROJECT_FILE_TEXT =
	"0\n3\n0\n1\n1 -1 -1\n1\n-- END OF DXF --\n\n\n\n\n--\n5\nMODEL NOT RUN\n1 1 1 1 1 1 \n";

} // namespace

TEST_F(SiteMaps, TheBitmapOfTheProjectsIniShowsWhenTheProjectOpens)
{
	fs::create_directories(folder / "maps");
	Bmp_Write(Path("maps/Site.bmp"), Bmp_Bytes(BMP_LAYOUT{}));
	Write(Path("well.gvf"), PROJECT_FILE_TEXT);
	// Name1 stands under [Files] as well, and first; a reader that took no notice of sections
	// would look for a bitmap called "nothing".
	Write(Path("well.ini"), "[Files]\nName1=nothing\n\n[BitMaps]\nName1=" + Path("maps/Site.bmp") + "\n");
	Open_Window(Path("well.gvf"));
	ASSERT_STREQ(window->Project_Path(), Path("well.gvf").c_str());
	EXPECT_EQ(Layers(), std::vector<std::string>{"Site [Bitmap] 3 0"});
	auto *layer = dynamic_cast<BITMAP_LAYER *>(window->Drawing_Manager()->Get_Layer("Site [Bitmap]"));
	ASSERT_NE(layer, nullptr);
	EXPECT_EQ(layer->Drawing_Manager(), window->Drawing_Manager());
	EXPECT_NE(layer->Section_Bitmap(), nullptr);
	// Opening a project again takes the old project's layers down with it.
	app->eventManager->Put(UI_EVENT(OPTION_OPEN));
	app->Drain();
	EXPECT_EQ(Layers(), std::vector<std::string>{"Site [Bitmap] 3 0"});
}

TEST_F(SiteMaps, OnlyAReadableBitmapNamedByTheFirstNameIsAdded)
{
	Bmp_Write(Path("site.bmp"), Bmp_Bytes(BMP_LAYOUT{}));
	// The layer is named after the spelling in the ini, not the file on disk: SITE.BMP opens
	// site.bmp but shows as "SITE [Bitmap]".
	struct Case
	{
		const char *what;
		std::string ini;
		std::vector<std::string> layers;
	} cases[] = {
		{"the bitmap", "[BitMaps]\nName1=" + Path("site.bmp") + "\n", {"site [Bitmap] 3 0"}},
		{"in other letter case", "[BitMaps]\nName1=" + Path("SITE.BMP") + "\n", {"SITE [Bitmap] 3 0"}},
		{"a missing bitmap", "[BitMaps]\nName1=" + Path("gone.bmp") + "\n", {}},
		{"only a second name", "[BitMaps]\nName2=" + Path("site.bmp") + "\n", {}},
		{"another section", "[Maps]\nName1=" + Path("site.bmp") + "\n", {}},
		{"no ini file", "", {}},
	};
	Open_Window();
	for (const Case &c : cases)
	{
		// Without this the last case, which writes no ini, would read the one left by the case
		// before it.
		fs::remove(Path("site.ini"));
		if (!c.ini.empty())
			Write(Path("site.ini"), c.ini);
		window->Add_BitMap(Path("site.ini").c_str());
		EXPECT_EQ(Layers(), c.layers) << c.what;
		// All cases share one window, so a bitmap left from one would appear in the next case's
		// list.
		window->Delete_Layers();
	}
	// The same bitmap twice: the manager keeps the first.
	Write(Path("site.ini"), "[BitMaps]\nName1=" + Path("site.bmp") + "\n");
	window->Add_BitMap(Path("site.ini").c_str());
	window->Add_BitMap(Path("site.ini").c_str());
	EXPECT_EQ(Layers(), std::vector<std::string>{"site [Bitmap] 3 0"});
}

TEST_F(SiteMaps, TheExtentsOfADrawingPlaceTheNewModel)
{
	FAKE_CONVERTER converter;
	Set_DXF_Map_Services(&converter);
	// The dot in the folder name checks that only the file's extension is replaced: the result
	// must be maps.v1/road.ext, not something cut off at "maps".
	fs::create_directories(folder / "maps.v1");
	converter.extents[Path("maps.v1/road.dxf")] = "1000.000000\n2000.000000\n500.000000\n900.000000\n";
	converter.extents[Path("base.DXF")] = "-5.5 east\n10.25\r\nnone\n7\n";
	Open_Window();

	// Mode 0 takes the extents alone; mode 1, used for the second drawing, also adds the map as a
	// layer.
	window->Load_DXF_Map(Path("maps.v1/road.dxf").c_str(), 0);
	EXPECT_EQ(Extents(), (std::vector<double>{1000.0, 2000.0, 500.0, 900.0}));
	EXPECT_TRUE(Layers().empty());
	EXPECT_TRUE(fs::exists(folder / "maps.v1" / "road.ext"));

	window->Load_DXF_Map(Path("base.DXF").c_str(), 1);
	// A word where a number belongs keeps the value before it ("none" is no 0).
	EXPECT_EQ(Extents(), (std::vector<double>{-5.5, 10.25, 500.0, 7.0}));
	EXPECT_EQ(Layers(), std::vector<std::string>{"base 110 0"});
	// One entry for each load: mode 1 gets its layer and its extents from a single conversion.
	EXPECT_EQ(converter.converted, (std::vector<std::string>{Path("maps.v1/road.dxf"), Path("base.DXF")}));
	// Numbers no grid can have leave the extents as they were.
	converter.extents[Path("base.DXF")] = "nan\ninf\n-1e999\n8\n";
	window->Load_DXF_Map(Path("base.DXF").c_str(), 0);
	// Only the fourth line is usable, so y_max goes from 7 to 8 and the other three stay as the
	// second drawing left them.
	EXPECT_EQ(Extents(), (std::vector<double>{-5.5, 10.25, 500.0, 8.0}));
}

// Site-map code that only makes map layers, converting on the way.
class LAYER_MAKER : public FAKE_CONVERTER
{
public:
	DRAWING_LAYER *Make_Map_Layer(const char *dxf_path, DEVICE *device) override
	{
		// The qualified call goes straight to the code that writes the files. A virtual call would
		// reach the override below, whose base version makes a layer to convert, and the two would
		// call each other without end.
		return FAKE_CONVERTER::Convert_DXF_Map(dxf_path, device) ? new MAP_LAYER("made") : nullptr;
	}
	int Convert_DXF_Map(const char *dxf_path, DEVICE *device) override
	{
		return DXF_MAP_SERVICES::Convert_DXF_Map(dxf_path, device);
	}
};

TEST_F(SiteMaps, ServicesThatOnlyMakeLayersConvertByMakingOneAndDroppingIt)
{
	LAYER_MAKER maker;
	Set_DXF_Map_Services(&maker);
	maker.extents[Path("site.dxf")] = "1\n2\n3\n4\n";
	Open_Window();
	window->Load_DXF_Map(Path("site.dxf").c_str(), 0);
	EXPECT_EQ(Extents(), (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
	EXPECT_TRUE(Layers().empty());
	// The layer made just for its conversion has been deleted, although mode 0 never handed it to
	// the drawing manager.
	EXPECT_EQ(MAP_LAYER::alive, 0);
	EXPECT_EQ(maker.Convert_DXF_Map(Path("other.dxf").c_str(), nullptr), 0);
}

TEST_F(SiteMaps, AnExtentFileLeftBeforeIsReadWhenTheConversionFails)
{
	// Its extents stay empty, so every conversion fails and writes no files; what is read can only
	// be what the test put there.
	FAKE_CONVERTER converter;
	Open_Window();
	Write(Path("old.ext"), "1.0\n2.0\n3.0\n4.0\n");
	Write(Path("short.ext"), "10.0\n20.0\n");
	// A pipe there would never end: it is no extent file.
	ASSERT_EQ(mkfifo(Path("pipe.ext").c_str(), 0600), 0);
	struct Case
	{
		const char *drawing;
		DXF_MAP_SERVICES *services;
		std::vector<double> extents;
	} cases[] = {
		{"old.dxf", &converter, {1.0, 2.0, 3.0, 4.0}},
		{"old.dxf", nullptr, {1.0, 2.0, 3.0, 4.0}},
		{"short.dxf", &converter, {10.0, 20.0, -1.0, -1.0}}, // lines that are missing change nothing
		{"none.dxf", &converter, {-1.0, -1.0, -1.0, -1.0}},
		{"pipe.dxf", &converter, {-1.0, -1.0, -1.0, -1.0}},
		{"pipe.dxf", nullptr, {-1.0, -1.0, -1.0, -1.0}},
	};
	for (const Case &c : cases)
		for (int mode : {0, 1})
		{
			Set_DXF_Map_Services(c.services);
			// The -1 values mark fields that no line has set. They are put back before each run
			// because all runs share one window.
			Set_Size(-1.0, -1.0, -1.0, -1.0);
			window->Load_DXF_Map(Path(c.drawing).c_str(), mode);
			EXPECT_EQ(Extents(), c.extents) << c.drawing << " mode " << mode;
			EXPECT_TRUE(Layers().empty()) << c.drawing;
		}
}

// The map is the new model's plan map once the model is made (see dxf_main_test).
TEST_F(SiteMaps, ADrawingChosenForANewModelGivesItsExtentsAndWaitsForTheModel)
{
	FAKE_CONVERTER converter;
	Set_DXF_Map_Services(&converter);
	converter.extents[Path("site.dxf")] = "100.0\n400.0\n50.0\n250.0\n";
	Write(Path("site.dxf"), "0\nSECTION\n");
	FILE_SELECTION_DIALOG::Last_Folder() = folder.string();
	Open_Window();
	app->eventManager->Put(UI_EVENT(10900)); // the "Use Map Coordinates" answer Yes
	app->Drain();
	// The cast is unchecked, so the class name is asserted before any member of the dialog is
	// used.
	auto *dialog = static_cast<FILE_SELECTION_DIALOG *>(app->windowManager->First());
	ASSERT_STREQ(dialog->ClassName(), "FILE_SELECTION_DIALOG");
	dialog->Name_Field()->DataSet("site.dxf");
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
	EXPECT_TRUE(Layers().empty());
	EXPECT_EQ(Extents(), (std::vector<double>{100.0, 400.0, 50.0, 250.0}));
	// The dialog has closed and no other window has opened in its place.
	EXPECT_EQ(app->Windows(), std::vector<UIW_WINDOW *>{window});
}

TEST(MapExtents, EachLineIsTakenOnlyWhenItIsANumberAllOfIt)
{
	// A number must end at white space or the end of the line, and what follows is ignored: "7
	// east" gives 7, while "1x0.0" and "1.2.3" are refused whole. A refused line still uses up its
	// place, so in the third case 2000 goes to x_max and x_min stays -1.
	struct CASE
	{
		const char *text;
		int taken;
		double x_min, x_max, y_min, y_max;
	} cases[] = {
		{"1000.0\n2000\n500\n900\n", 4, 1000, 2000, 500, 900},
		{" 1000.0 \r\n2000\n", 2, 1000, 2000, -1, -1},
		{"1x0.0\n2000\nabc\n\n", 1, -1, 2000, -1, -1},
		{"1.2.3\nnan\n1e999\n7 east\n", 1, -1, -1, -1, 7},
	};
	for (const CASE &c : cases)
	{
		NEW_DOMAIN_SIZE size;
		size.x_min = size.x_max = size.y_min = size.y_max = -1;
		// fmemopen takes a buffer that is not const, so the text is copied; the copy must live
		// until fclose. The size leaves out the final null, so the stream ends after the last
		// line.
		std::string text = c.text;
		FILE *file = fmemopen(text.data(), text.size(), "r");
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(Read_Map_Extents(file, size), c.taken) << c.text;
		std::fclose(file);
		EXPECT_EQ(size.x_min, c.x_min) << c.text;
		EXPECT_EQ(size.x_max, c.x_max) << c.text;
		EXPECT_EQ(size.y_min, c.y_min) << c.text;
		EXPECT_EQ(size.y_max, c.y_max) << c.text;
	}
}
