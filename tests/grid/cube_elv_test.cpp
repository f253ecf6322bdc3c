// The Import Model Elevations dialog: which elevations may be entered, the checks of an
// entered value, and the order in which OK and Cancel leave the elevations.
#include "dialogfix.h"

#include "grid/cube_elv.h"
#include "kit/kit_test.h"
#include "widgets/helpbtn.h"
#include "widgets/helpsys.h"

namespace {

class ElevationsTest : public GridDialogTest
{
protected:
	// Three layers from the top: 100, 80, 50, 10; types and open surfaces of the case.
	BCF_LAYER_DATA Record(std::vector<int> types, std::vector<int> flags)
	{
		BCF_LAYER_DATA record;
		record.NL = static_cast<int>(types.size());
		record.types = types;
		record.flags = flags;
		record.elevations = {100, 80, 50, 10};
		// There is one more surface than layers, so two layers keep 100, 80 and 50. More than
		// three layers would be padded with zeros.
		record.elevations.resize(record.NL + 1);
		return record;
	}
	// The window works on the caller's record and writes to it on OK, so the record must outlive
	// the window. The result is null when the maker returns some other kind of window, which is
	// why the first tests check it before use.
	IMPORT_ELEVATIONS_WINDOW *Open(BCF_LAYER_DATA &record)
	{
		UIW_WINDOW *window = Make_Import_Elevations_Window(&record, "m");
		app->windowManager->Add(window);
		app->Drain();
		return dynamic_cast<IMPORT_ELEVATIONS_WINDOW *>(window);
	}
	// A field counts as open when the user can select it. The result is 0 or 1 so that it compares
	// directly with the case tables.
	static int Open_Field(REAL_FIELD *field) { return (field->woFlags & WOF_NON_SELECTABLE) == 0; }
};

TEST_F(ElevationsTest, TheOpenFieldsFollowTheFlagsAndTheLayerTypes)
{
	// Flag t belongs to surface t, counted from the top. An inner surface is entered as the bottom
	// of the layer above it, so in these cases no top field but the first is open. A flag is not
	// enough: surfaces 1 and 2 stay closed above layers of types 2 and 3, and the last bottom
	// stays closed for types 1 and 3.
	struct
	{
		const char *what;
		std::vector<int> types, flags;
		std::vector<int> top_open, bottom_open;
	} cases[] = {
		{"last layer of type 0", {1, 1, 0}, {1, 1, 1, 1}, {1, 0, 0}, {1, 1, 1}},
		{"last layer of type 1", {1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0}, {0, 0, 0}},
		{"last layer of type 3", {0, 0, 3}, {0, 0, 0, 1}, {0, 0, 0}, {0, 0, 0}},
		{"above a layer of type 2 or 3", {0, 2, 3}, {0, 1, 1, 0}, {0, 0, 0}, {0, 0, 0}},
		{"nothing flagged", {0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		BCF_LAYER_DATA record = Record(c.types, c.flags);
		IMPORT_ELEVATIONS_WINDOW *window = Open(record);
		ASSERT_NE(window, nullptr);
		EXPECT_STREQ(window->Title_Text(), "Import Model Elevations");
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, "Elev. [m]"), nullptr);
		for (int t = 0; t < 3; ++t)
		{
			EXPECT_EQ(Open_Field(window->Row(t)->top_elevation), c.top_open[t]) << t;
			EXPECT_EQ(Open_Field(window->Row(t)->bot_elevation), c.bottom_open[t]) << t;
			// Closed fields show their elevations too. Row t has surface t as its top and surface
			// t + 1 as its bottom.
			EXPECT_EQ(window->Row(t)->Top(), record.elevations[t]);
			EXPECT_EQ(window->Row(t)->Bottom(), record.elevations[t + 1]);
		}
		// This window refers to the record of this pass, so it is closed before that record goes
		// out of scope.
		app->windowManager->Close(window);
		app->Drain();
	}
}

// The fixture answers each refusal with OK and the texts pile up, so the growing count tells
// whether the latest entry was refused.
TEST_F(ElevationsTest, AnEnteredBottomIsCheckedAndBecomesTheTopOfTheLayerBelow)
{
	BCF_LAYER_DATA record = Record({0, 0, 0}, {1, 1, 1, 1});
	IMPORT_ELEVATIONS_WINDOW *window = Open(record);
	ELEVATION_ROW *second = window->Row(1);
	Enter(second->bot_elevation, "60");
	EXPECT_EQ(window->Row(2)->Top(), 60.0);
	EXPECT_TRUE(app->Modal_Texts().empty());
	// Above the layer's top, or above 9999999 (the field's range allows 1.0E07): refused,
	// the field as it was.
	Enter(window->Row(0)->bot_elevation, "110");
	EXPECT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(window->Row(0)->Bottom(), 80.0);
	Enter(window->Row(0)->top_elevation, "1.0E07"); // an open bottom: any top is taken
	EXPECT_EQ(window->Row(0)->Top(), 1.0E07);
	Enter(window->Row(0)->bot_elevation, "1.0E07");
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	EXPECT_EQ(window->Row(0)->Bottom(), 80.0);
	// A refused bottom is not handed down either: the layer below still has its top at 80.
	EXPECT_EQ(window->Row(1)->Top(), 80.0);
	// The last layer's bottom, below its top (60 now) and the top of the layer above.
	Enter(window->Row(2)->bot_elevation, "55");
	EXPECT_EQ(window->Row(2)->Bottom(), 55.0);
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	// 65 lies below 80, the top of the layer above, but not below this layer's own top, which the
	// first entry moved to 60.
	Enter(window->Row(2)->bot_elevation, "65");
	EXPECT_EQ(app->Modal_Texts().size(), 3u);
	EXPECT_EQ(window->Row(2)->Bottom(), 55.0);
}

TEST_F(ElevationsTest, OkReturnsTheElevationsBottomUpAndCancelLeavesThemTopDown)
{
	BCF_LAYER_DATA record = Record({1, 1, 0}, {0, 1, 0, 1});
	IMPORT_ELEVATIONS_WINDOW *window = Open(record);
	Enter(window->Row(0)->bot_elevation, "120"); // above the top: refused
	Enter(window->Row(0)->bot_elevation, "70");
	Enter(window->Row(2)->bot_elevation, "5");
	Press(window, "&OK");
	EXPECT_FALSE(app->windowManager->Is_Shown(window));
	// From the top the surfaces are 100, 70, 50 and 5 after the entries. OK stores them reversed,
	// so a caller has to read the record bottom up after OK and top down after Cancel.
	EXPECT_EQ(record.elevations, (std::vector<double>{5, 50, 70, 100}));
	EXPECT_EQ(main_window->got, (std::vector<EVENT_TYPE>{29613}));

	BCF_LAYER_DATA kept = Record({1, 1, 0}, {0, 1, 0, 1});
	window = Open(kept);
	Enter(window->Row(0)->bot_elevation, "70");
	Press(window, "&Cancel");
	EXPECT_FALSE(app->windowManager->Is_Shown(window));
	EXPECT_EQ(kept.elevations, (std::vector<double>{100, 80, 50, 10}));
	// The main window keeps the events of both dialogs, so the list begins with the one from OK,
	// followed by the one from Cancel.
	EXPECT_EQ(main_window->got, (std::vector<EVENT_TYPE>{29613, 23012}));
}

TEST(ProposedElevations, TheOpenSurfacesMakeAStackOfLayersWithThickness)
{
	// Flagged surfaces are the ones to be filled in. The open top takes the thickness below it, 22
	// - 2 = 20, giving 42. Two open surfaces between 100 and 40 divide 60 into three steps of 20.
	// With 50, 45 and 5 given, the nearest thickness is 50 - 45 = 5 and not 40, so the open ones
	// become 55 and 60.
	struct
	{
		const char *what;
		std::vector<int> flags;
		std::vector<double> elevations, proposed;
	} cases[] = {
		{"confined layers without elevations: one length unit each", {1, 1, 1, 1}, {0, 0, 0, 0}, {3, 2, 1, 0}},
		{"a given top: the layers below one unit each", {0, 1, 1}, {50, 0, 0}, {50, 49, 48}},
		{"an open top: the thickness of the layer below", {1, 0, 0}, {0, 22, 2}, {42, 22, 2}},
		{"open surfaces between given ones: evenly", {0, 1, 1, 0}, {100, 0, 0, 40}, {100, 80, 60, 40}},
		{"open bottoms: the thickness of the layer above", {0, 0, 1, 1}, {100, 90, 0, 0}, {100, 90, 80, 70}},
		{"the nearest layer with both surfaces sets the thickness", {1, 1, 0, 0, 0}, {0, 0, 50, 45, 5},
		 {60, 55, 50, 45, 5}},
		{"a stack already valid stays", {0, 1, 0, 1}, {100, 80, 50, 10}, {100, 80, 50, 10}},
	};
	for (auto &c : cases)
	{
		// The elevations are changed in place, which is why the loop takes each case by non-const
		// reference.
		Propose_Elevations(c.flags, c.elevations);
		EXPECT_EQ(c.elevations, c.proposed) << c.what;
	}
}

TEST_F(ElevationsTest, TheProposalForConfinedLayersIsAcceptedAsItStands)
{
	// Three confined layers give no elevation: the reader's table holds zeros.
	BCF_LAYER_DATA record = Record({0, 0, 0}, {1, 1, 1, 1});
	// Four zeros would be layers without thickness, which OK refuses. Opening the dialog replaces
	// them with 3, 2, 1 and 0 from the top, so no entry is needed.
	record.elevations.assign(4, 0.0);
	IMPORT_ELEVATIONS_WINDOW *window = Open(record);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->Row(0)->Top(), 3.0);
	EXPECT_EQ(window->Row(2)->Bottom(), 0.0);
	// The help line says why any thickness will do.
	for (const char *line : IMPORT_ELEVATIONS_WINDOW::HELP_LINES)
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, line), nullptr) << line;
	Press(window, "&OK");
	EXPECT_TRUE(app->Modal_Texts().empty());
	EXPECT_EQ(record.elevations, (std::vector<double>{0, 1, 2, 3}));
	EXPECT_EQ(main_window->got, (std::vector<EVENT_TYPE>{29613}));
}

TEST_F(ElevationsTest, ABottomAtOrAboveItsTopIsNeverAccepted)
{
	BCF_LAYER_DATA record = Record({0, 0}, {1, 1, 1});
	IMPORT_ELEVATIONS_WINDOW *window = Open(record);
	// A bottom equal to its top is refused as one above it.
	Enter(window->Row(1)->bot_elevation, "80");
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	// Messages count layers from 1 while Row counts from 0, so Row(1) is named layer 2.
	EXPECT_NE(app->Modal_Texts()[0].find("Warning\nThe bottom of layer 2 must lie below its top"), std::string::npos)
		<< app->Modal_Texts()[0];
	EXPECT_EQ(window->Row(1)->Bottom(), 50.0);
	// The first layer's open top may be typed below its bottom, but OK refuses the stack,
	// naming the layer, and the dialog stays.
	Enter(window->Row(0)->top_elevation, "60");
	Press(window, "&OK");
	ASSERT_EQ(app->Modal_Texts().size(), 2u);
	EXPECT_NE(app->Modal_Texts()[1].find("Warning\nThe bottom of layer 1 must lie below its top."), std::string::npos)
		<< app->Modal_Texts()[1];
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
	EXPECT_TRUE(main_window->got.empty());
	// The refused OK neither reverses nor stores anything: the record is still top down with its
	// old top of 100, not the typed 60.
	EXPECT_EQ(record.elevations, (std::vector<double>{100, 80, 50}));
	Enter(window->Row(0)->top_elevation, "90");
	Press(window, "&OK");
	EXPECT_EQ(record.elevations, (std::vector<double>{50, 80, 90}));
	EXPECT_EQ(main_window->got, (std::vector<EVENT_TYPE>{29613}));
}

// The maker returns a warning window in place of the dialog, so callers must not assume the type
// of what they get. The main window then receives 23012, the same event that Cancel sends.
TEST_F(ElevationsTest, ARecordOfMoreThanSixtyLayersIsRefusedBeforeTheDialogOpens)
{
	BCF_LAYER_DATA record;
	record.NL = 81;
	record.types.assign(81, 0);
	// 81 layers have 82 surfaces, so the flags and elevations are one longer than the types.
	record.flags.assign(82, 1);
	record.elevations.assign(82, 0.0);
	UIW_WINDOW *window = Make_Import_Elevations_Window(&record, "m");
	ASSERT_STREQ(window->ClassName(), "WARNING_WINDOW");
	app->windowManager->Add(window);
	app->Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window)[1], "The imported model has 81 layers; a model can hold at most 60.");
	EXPECT_EQ(main_window->got, (std::vector<EVENT_TYPE>{23012}));
}

} // namespace
