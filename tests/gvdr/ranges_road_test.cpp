// A window's OK refuses what its fields refuse, whether the value was typed or only shown: a
// project whose storage property holds a porosity of -0.25 (as an import once wrote it) is
// opened in the real main window, and the S Property Database's OK refuses the porosity in
// the words its field uses, stays open and changes nothing, until the value is mended.
#include "fullroad.h"

#include "properties/kprp_dlg.h"
#include "properties/proptbl.h"

#include <regex>

namespace {

class RangesRoad : public FullRoad
{
protected:
	UIW_WINDOW *Shown(const char *class_name)
	{
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == class_name)
				return shown;
		return nullptr;
	}
	// A site of 2 by 2 cells in one layer with its first conductivity and storage, saved.
	void Make_Saved_Site()
	{
		Start();
		Make_Model("site", {2, 0, 20, 2, 0, 20, 1, 0, 10});
		Put(10400); // "&Input"
		Put(10093); // "&Storage"
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_PROPERTY_VALUES_WINDOW");
		auto *defaults = static_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
		const std::pair<int, double> values[] = {{DEFAULT_PROPERTY_VALUES_WINDOW::KX, 5.0},
			{DEFAULT_PROPERTY_VALUES_WINDOW::KZ, 0.5}, {DEFAULT_PROPERTY_VALUES_WINDOW::SS, 1e-4},
			{DEFAULT_PROPERTY_VALUES_WINDOW::SY, 0.2}, {DEFAULT_PROPERTY_VALUES_WINDOW::EFFECTIVE, 0.25}};
		for (const auto &[field, value] : values)
			Type_Into(defaults->Field(field), value);
		Press_In("DEFAULT_PROPERTY_VALUES_WINDOW", "&OK");
		Take_All_Warnings(app);
		Put(10206); // "&Save"
		Close();
	}
	// The S Property Database of the storage mode, in front.
	S_PROPERTY_DATABASE_POPUP *Open_Database()
	{
		Put(10400);
		Put(10093);
		Press("Database");
		return dynamic_cast<S_PROPERTY_DATABASE_POPUP *>(Shown("S_PROPERTY_DATABASE_POPUP"));
	}
};

TEST_F(RangesRoad, TheStorageDatabasesOKRefusesAPorosityItsFieldsRefuse)
{
	Make_Saved_Site();
	ASSERT_FALSE(HasFatalFailure());
	// The storage record as an import once wrote it: both porosities -0.25.
	const std::string saved = Read(Path("site.gvp"));
	const std::regex record("\n1 1e-004 0.2 0.25 0.25 \n");
	ASSERT_TRUE(std::regex_search(saved, record)) << saved;
	const std::string damaged = std::regex_replace(saved, record, "\n1 1e-004 0.2 -0.25 -0.25 \n");
	Write(Path("site.gvp"), damaged);

	Start(Path("site.gvf"));
	Take_All_Warnings(app);
	S_PROPERTY_DATABASE_POPUP *database = Open_Database();
	ASSERT_NE(database, nullptr);
	PROPERTY_ROW *row = database->Table()->Row(1);
	ASSERT_NE(row, nullptr);
	EXPECT_STREQ(row->Field(2)->DataGet(), "-0.25");
	const size_t boxes = app->Modal_Texts().size();
	app->Click(KIT_TEST_APPLICATION::Find_Text(database, "&OK"));
	app->Drain();
	// Refused as the field refuses it; the window stays, the property as it was.
	ASSERT_EQ(app->Modal_Texts().size(), boxes + 1);
	EXPECT_EQ(app->Modal_Texts().back(), "Error\nValue should be greater than 0 and less than 1.\nOK");
	EXPECT_EQ(Shown("S_PROPERTY_DATABASE_POPUP"), database);
	app->Click(KIT_TEST_APPLICATION::Find_Text(database, "&Cancel"));
	app->Drain();
	EXPECT_EQ(Shown("S_PROPERTY_DATABASE_POPUP"), nullptr);
	Put(10206); // "&Save"
	EXPECT_EQ(Read(Path("site.gvp")), damaged);

	// Mended, the values are taken.
	database = Open_Database();
	ASSERT_NE(database, nullptr);
	row = database->Table()->Row(1);
	Type_Into(row->Field(2), 0.25);
	Type_Into(row->Field(3), 0.3);
	app->Click(KIT_TEST_APPLICATION::Find_Text(database, "&OK"));
	app->Drain();
	EXPECT_EQ(Shown("S_PROPERTY_DATABASE_POPUP"), nullptr);
	Put(10206);
	EXPECT_TRUE(std::regex_search(Read(Path("site.gvp")), std::regex("\n1 1e-004 0.2 0.25 0.3 \n")))
		<< Read(Path("site.gvp"));
	Close();
}

} // namespace
