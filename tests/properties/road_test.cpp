// Conductivity and storage zones through the real main window and its menus: a project
// without a property file asks for the default values, a polygon gets a new property, the
// saved property file holds both, and after reopening the storage mode copies the
// distribution.
#include "roadfix.h"

#include "core/cell.h"
#include "kit/ui_menu.h"
#include "properties/install.h"
#include "properties/kprp_dlg.h"
#include "properties/kprp_mod.h"
#include "properties/kprp_win.h"
#include "shell/prop_mod.h"

namespace {

class PropertyRoadTest : public ProjectRoadTest
{
protected:
	// Input, then a property mode from the Properties menu; the whole grid in view.
	void Enter_Property_Mode(const char *item, int mode)
	{
		Choose({"&Input"});
		ASSERT_EQ(window->Current_Mode(), 1);
		Choose({"&Properties", item});
		ASSERT_EQ(window->Current_Mode(), mode);
		auto *group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
		ASSERT_NE(group, nullptr);
		editor = dynamic_cast<ZONE_EDIT_MODULE *>(group->Edit_Module(mode));
		ASSERT_NE(editor, nullptr);
		module = editor;
		module->Zoom_Full();
		Redraw();
	}
	ZONE_EDIT_MODULE *editor = nullptr;
};

TEST_F(PropertyRoadTest, DefaultValuesANewPropertySavedReopenedAndTheDistributionCopied)
{
	Open_Project();
	EXPECT_FALSE(std::filesystem::exists(Path("site.gvp")));
	Enter_Property_Mode("&Conductivity", 3);

	// No properties yet: the default values come first.
	auto *defaults = dynamic_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	const char *values[] = {"1e-4", nullptr, "1e-5", "1e-5", "0.2", "0.25"};
	for (int i = 0; i < 6; ++i)
		if (values[i])
			Enter(defaults->Field(i), values[i], defaults->Field(DEFAULT_PROPERTY_VALUES_WINDOW::TOTAL));
	Press(KIT_TEST_APPLICATION::Find_Text(defaults, "&OK"));
	ASSERT_EQ(Front(), window);

	// A polygon round cell (0, 0) of the top layer gets a new property 2.
	Press(editor->Assign_Polygon_Button());
	for (auto corner : {std::pair<int, int>{1, 1}, {9, 1}, {9, 9}, {1, 9}})
		Click_At(corner.first, corner.second);
	Click_At(1, 9, 3);
	auto *assign = dynamic_cast<ASSIGN_K_PROPERTY_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr);
	EXPECT_EQ(assign->Position(), 1);
	Press(assign->New_Button());
	ASSERT_EQ(assign->Position(), 2);
	Enter(assign->Value_Field(0), "2e-4", assign->Value_Field(2));
	Enter(assign->Value_Field(2), "2e-5", assign->Number_Field());
	Press(KIT_TEST_APPLICATION::Find_Text(assign, "&OK"));
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(domain->Cell(1, 0, 0)->K_Ref(), 2);
	EXPECT_EQ(domain->Cell(1, 1, 0)->K_Ref(), 1);
	EXPECT_EQ(domain->Cell(0, 0, 0)->K_Ref(), 1);

	Choose({"&File", "&Save"});
	// Each table's zones layer by layer from the bottom, each layer's rows from the last.
	const std::string ones = "1 1 \n1 1 \n\n", polygon = "1 1 \n2 1 \n\n";
	EXPECT_EQ(Read(Path("site.gvp")), "2\n2\n2\n"
									  "2\n"
									  "1 1e-004 1e-004 1e-005\t\n"
									  "2 2e-004 2e-004 2e-005\t\n"
									  "\n" +
										  ones + polygon +
										  "1\n"
										  "1 1e-005 0.2 0.25 0.25 \n"
										  "\n" +
										  ones + ones + "0\n\n" + ones + ones + "0\n\n" + ones + ones);

	// Values changed in "Edit K Property" and cancelled leave the saved file as it was.
	std::string first_save = Read(Path("site.gvp"));
	Press(editor->Edit_Property_Button());
	auto *edit = dynamic_cast<EDIT_K_PROPERTY_WINDOW *>(Front());
	ASSERT_NE(edit, nullptr);
	for (int step = 0; step < 2; ++step)
	{
		Enter(edit->Value_Field(0), "7", edit->Value_Field(2));
		Enter(edit->Value_Field(2), "8", edit->Value_Field(0));
		edit->Event(UI_EVENT(K_PROPERTY_WINDOW::PREVIOUS));
	}
	Press(KIT_TEST_APPLICATION::Find_Text(edit, "&Cancel"));
	Choose({"&File", "&Save"});
	EXPECT_EQ(Read(Path("site.gvp")), first_save);

	// Reopened, the storage mode copies the conductivity distribution at once: there is one
	// storage property.
	Open_Project();
	Enter_Property_Mode("&Storage", 13);
	ASSERT_EQ(Front(), window);
	Press(editor->Copy_Distribution_Button());
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(domain->Cell(1, 0, 0)->S_Ref(), 2);
	Choose({"&File", "&Save"});
	std::string saved = Read(Path("site.gvp"));
	EXPECT_NE(saved.find("2\n1 1e-005 0.2 0.25 0.25 \n"
						 "2 1e-005 0.2 0.25 0.25 \n\n" +
				  ones + polygon + "0\n"),
		std::string::npos)
		<< saved;
}

} // namespace
