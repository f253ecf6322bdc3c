// The file chooser's extension rule with types that give no extension of their own.
#include "dialogtest.h"
#include "tests/core/tempfolder.h"

#include "widgets/filechoo.h"
#include "widgets/helpbtn.h"

namespace {

class ChooserTypeTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		base = std::filesystem::weakly_canonical(folder).string();
		std::filesystem::current_path(base);
		// The last folder is static and outlives a single dialog, so it is emptied here for the
		// chooser to start in the folder just made current.
		FILE_SELECTION_DIALOG::Last_Folder().clear();
	}
	std::string base;
};

TEST_F(ChooserTypeTest, ATypeWithoutAnExtensionKeepsTheNameAsTyped)
{
	KIT_NEEDS_DISPLAY();
	// A type with an extension replaces the typed one, so "result.txt" becomes "result.dxf"; under
	// "*.*" or with no type at all the name stays whole. The bare ".hidden" is refused even there.
	struct
	{
		std::vector<const char *> types;
		const char *typed;
		const char *path; // empty: the dialog stays open
	} cases[] = {
		{{"*.dxf"}, "result.txt", "/result.dxf"},
		{{"*.dxf"}, "data", "/data.dxf"},
		{{"*.*"}, "notes.txt", "/notes.txt"},
		{{"*.*"}, "plain", "/plain"},
		{{}, "graph.csv", "/graph.csv"},
		{{"*.*"}, ".hidden", ""},
	};
	for (auto &c : cases)
	{
		KIT_TEST_APPLICATION app;
		RECORDING_MAIN *main = new RECORDING_MAIN;
		app.windowManager->Add(main);
		FILE_CHOOSER_DIALOG *dialog = new FILE_CHOOSER_DIALOG(nullptr);
		dialog->Restore_Directory();
		dialog->Clear_Types();
		for (const char *type : c.types)
			dialog->Add_Type(type);
		if (!c.types.empty())
			dialog->Select_Type(c.types[0]);
		dialog->replyEvent = 10053;
		app.windowManager->Add(dialog);
		app.Drain();
		dialog->Name_Field()->DataSet(c.typed);
		app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
		app.Drain();
		if (*c.path)
		{
			EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{10053}) << c.typed;
			EXPECT_EQ(dialog->File_Name(), base + c.path) << c.typed;
			// A confirmed dialog is off the screen but still belongs to the test, which reads its
			// file name before deleting it; one still shown has to be subtracted first.
			delete dialog;
		}
		else
		{
			EXPECT_TRUE(main->got.empty()) << c.typed;
			EXPECT_TRUE(app.windowManager->Is_Shown(dialog)) << c.typed;
			delete app.windowManager->Subtract(dialog);
		}
	}
}

} // namespace
