// The mesh dimensions dialog of a new model and the vertical exaggeration dialog: their
// checks, the record they fill and the events they leave for the main window.
#include "dialogfix.h"
#include "gridtest.h"

#include "grid/meshdim.h"
#include "grid/vexag.h"
#include "widgets/helpbtn.h"

namespace {

// Every dialog opened here gets pointers to units and to the test's own record, so both have to
// outlive it. Once a dialog has closed, its pointer is only passed to Is_Shown.
class MeshDialogTest : public GridDialogTest
{
protected:
	MESH_DIMENSIONS_WINDOW *Open(NEW_DOMAIN_SIZE &record)
	{
		MESH_DIMENSIONS_WINDOW *dialog = new MESH_DIMENSIONS_WINDOW(&units, &record);
		app->windowManager->Add(dialog);
		app->Drain();
		return dialog;
	}
	void Fill(MESH_DIMENSIONS_WINDOW *dialog, const std::vector<double> &values)
	{
		// The values follow the field order: columns, X minimum and maximum, rows, Y minimum and
		// maximum, layers, Z minimum and maximum. Count_Field answers null for an extent, which
		// sends the value on to Extent_Field: of {30, 100, 1100, ...} the 30 becomes a count and
		// the 100 an extent. The list needs FIELDS entries, as the index is not checked.
		for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
			if (dialog->Count_Field(i))
				dialog->Count_Field(i)->Set_Value(static_cast<int>(values[i]));
			else
				dialog->Extent_Field(i)->Set_Value(values[i]);
	}
	MODEL_UNITS units;
};

// A count outside its bounds is refused with the reason and stays in its field as typed,
// marked, with the keys; OK says why again and takes nothing; typed over, it is taken.
TEST_F(MeshDialogTest, CountsOutsideTheirBoundsAreRefusedAndStayAsTyped)
{
	NEW_DOMAIN_SIZE record;
	MESH_DIMENSIONS_WINDOW *dialog = Open(record);
	EXPECT_STREQ(dialog->Title_Text(), "Mesh Dimensions");
	EXPECT_EQ(dialog->helpContext, 142);
	// The counts sit at 0, 3 and 6. A fresh record already holds numbers, such as 20 columns, yet
	// its fields have to open blank instead of offering them as answers.
	for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
		EXPECT_STREQ(i == 0 || i == 3 || i == 6 ? dialog->Count_Field(i)->DataGet() : dialog->Extent_Field(i)->DataGet(),
			"");
	// Each typed value lies just past a bound and each mended one on a bound, which shows that the
	// limits themselves are accepted: 501 against 500 columns, 1 against 2 rows. For layers, 0
	// passes the lower bound and 60 meets the upper one.
	struct
	{
		int field;
		const char *typed;
		const char *message;
		const char *mended;
	} cases[] = {
		{MESH_DIMENSIONS_WINDOW::COLUMNS, "501", "501 is not valid. The number of columns must be between 2 and 500. ", "500"},
		{MESH_DIMENSIONS_WINDOW::ROWS, "1", "1 is not valid. The number of rows must be between 2 and 500. ", "2"},
		{MESH_DIMENSIONS_WINDOW::LAYERS, "0", "0 is not valid. The number of layers must be between 1 and 60. ", "60"},
	};
	// OK does nothing while a field is unanswered, so all nine are filled first; the field under
	// test is then the one reason for a refusal.
	Fill(dialog, {30, 100, 1100, 20, 0, 500, 3, -10, 50});
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.typed);
		INTEGER_FIELD *field = dialog->Count_Field(c.field);
		// The texts pile up over the cases, so each case counts from here: the first goes from 0
		// to 2, the second from 2 to 4.
		size_t shown = app->Modal_Texts().size();
		Enter(field, c.typed);
		ASSERT_EQ(app->Modal_Texts().size(), shown + 1);
		EXPECT_NE(app->Modal_Texts().back().find(c.message), std::string::npos) << app->Modal_Texts().back();
		EXPECT_STREQ(field->DataGet(), c.typed);
		EXPECT_TRUE(field->Refused());
		EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), field);
		Press(dialog, "&OK");
		ASSERT_EQ(app->Modal_Texts().size(), shown + 2);
		EXPECT_NE(app->Modal_Texts().back().find(c.message), std::string::npos) << app->Modal_Texts().back();
		EXPECT_STREQ(field->DataGet(), c.typed);
		EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
		EXPECT_TRUE(main_window->got.empty());
		// The refused text is selected: what is typed next replaces it.
		Enter(field, c.mended);
		EXPECT_EQ(app->Modal_Texts().size(), shown + 2);
		EXPECT_STREQ(field->DataGet(), c.mended);
		EXPECT_FALSE(field->Refused());
	}
	Press(dialog, "&OK");
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(record.columns, 500);
	EXPECT_EQ(record.rows, 2);
	EXPECT_EQ(record.layers, 60);
}

TEST_F(MeshDialogTest, OkWritesTheRecordOnlyWhenEveryFieldIsAnsweredAndValid)
{
	NEW_DOMAIN_SIZE record;
	MESH_DIMENSIONS_WINDOW *dialog = Open(record);
	// Unanswered fields: nothing at all happens.
	Press(dialog, "&OK");
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	EXPECT_TRUE(app->Modal_Texts().empty());

	// Equal X limits, 100 and 100, are refused too: the maximum has to be strictly greater.
	// Filling the fields raises no message; the two limits are compared on OK.
	Fill(dialog, {30, 100, 100, 20, 0, 500, 3, -10, 50});
	Press(dialog, "&OK");
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_NE(app->Modal_Texts()[0].find("Maximum X must be greater than minimum X"), std::string::npos);
	EXPECT_EQ(record.columns, 20); // untouched
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));

	Fill(dialog, {30, 100, 1100, 20, 0, 500, 3, -10, 50});
	Press(dialog, "&OK");
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(record.rows, 20);
	EXPECT_EQ(record.columns, 30);
	EXPECT_EQ(record.layers, 3);
	EXPECT_EQ(record.x_min, 100.0);
	EXPECT_EQ(record.x_max, 1100.0);
	EXPECT_EQ(record.y_max, 500.0);
	EXPECT_EQ(record.z_min, -10.0);
	EXPECT_EQ(record.z_max, 50.0);
	// The main window hears 10055 once the dialog has gone.
	EXPECT_EQ(main_window->got, (std::vector<EVENT_TYPE>{10055}));
}

TEST_F(MeshDialogTest, AMapsExtentsStartTheXAndYFieldsWhichTheMainWindowCanLock)
{
	NEW_DOMAIN_SIZE record;
	record.x_min = 5.0;
	record.x_max = 25.5;
	record.y_min = -3.0;
	record.y_max = 0.0;
	MESH_DIMENSIONS_WINDOW *dialog = Open(record);
	EXPECT_EQ(dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::X_MAX)->Get_Value(), 25.5);
	// A limit of 0.0 set in the record counts as an answer, so this field must not be marked
	// unanswered. The Z limits were not set and still wait for the user.
	EXPECT_EQ(dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::Y_MAX)->woFlags & WOF_UNANSWERED, 0u);
	EXPECT_NE(dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::Z_MAX)->woFlags & WOF_UNANSWERED, 0u);
	dialog->Event(UI_EVENT(MESH_DIMENSIONS_WINDOW::LOCK_EXTENTS));
	for (int i : {MESH_DIMENSIONS_WINDOW::X_MIN, MESH_DIMENSIONS_WINDOW::Y_MAX})
		EXPECT_EQ(dialog->Extent_Field(i)->woFlags & (WOF_VIEW_ONLY | WOF_NON_SELECTABLE),
			WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
	EXPECT_EQ(dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::Z_MIN)->woFlags & WOF_NON_SELECTABLE, 0u);
	Press(dialog, "&Cancel");
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_TRUE(main_window->got.empty());
}

TEST_F(MeshDialogTest, TheExaggerationIsStoredOnOkAndTheModulesAskedToApplyIt)
{
	double exaggeration = 1.0;
	VERTICAL_EXAGGERATION_WINDOW *dialog = new VERTICAL_EXAGGERATION_WINDOW(5, 5, &exaggeration);
	app->windowManager->Add(dialog);
	app->Drain();
	EXPECT_STREQ(dialog->Title_Text(), "Vertical Exaggeration");
	EXPECT_EQ(dialog->helpContext, 3);
	EXPECT_EQ(dialog->Field()->Get_Value(), 1.0);
	// A blank value keeps the dialog open.
	dialog->Field()->Information(I_SET_TEXT, const_cast<char *>(""));
	Press(dialog, "&OK");
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	dialog->Field()->Set_Value(5.0);
	Press(dialog, "&OK");
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(exaggeration, 5.0);
	// The number is written through the pointer given to the dialog, and 10201 is the event on
	// which the view takes up the factor, as the last test here shows.
	EXPECT_EQ(main_window->got, (std::vector<EVENT_TYPE>{10201}));

	// The second dialog works on the same variable: Cancel has to drop the 2.0, and the single
	// event is still the one left by the earlier OK.
	dialog = new VERTICAL_EXAGGERATION_WINDOW(5, 5, &exaggeration);
	app->windowManager->Add(dialog);
	app->Drain();
	dialog->Field()->Set_Value(2.0);
	Press(dialog, "&Cancel");
	EXPECT_EQ(exaggeration, 5.0);
	EXPECT_EQ(main_window->got.size(), 1u);
}

class ExaggerationTest : public GridEditTest
{
};

TEST_F(ExaggerationTest, SectionsAreStretchedByTheExaggerationAndThePlanNever)
{
	Open_Grid(4, 3, 2, 10.0, 10.0, 5.0);
	Send(10200); // the navigator's "Exag." opens the dialog
	VERTICAL_EXAGGERATION_WINDOW *dialog = dynamic_cast<VERTICAL_EXAGGERATION_WINDOW *>(app->windowManager->First());
	ASSERT_NE(dialog, nullptr);
	dialog->Field()->Set_Value(5.0);
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
	EXPECT_EQ(vertical_exaggeration, 5.0);
	EXPECT_EQ(Device()->W_View()->Y_Factor(), 1.0);
	// The plan kept the factor 1.0 although 5.0 was stored. The mode is now set directly on the
	// domain, so 10201 is sent by hand to have the section's factor set.
	domain->Set_View_Mode(By_Row);
	Send(10201);
	EXPECT_EQ(Device()->W_View()->Y_Factor(), 5.0);
}

} // namespace
