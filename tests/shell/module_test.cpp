// The module base, the copying of result files on Save As, and the property and boundary
// groups with their files. No display is needed: the groups post on a bare event queue.
#include "modtest.h"
#include "tests/shell/projowner.h"
#include "tests/core/tempfolder.h"

#include "core/cellbc.h"
#include "core/cube_def.h"
#include "shell/bnd_mod.h"
#include "shell/prop_mod.h"
#include "widgets/events.h"

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

typedef PROJECT_OWNER TEST_OWNER;

// One line "P <number> <text>" per entry.
class TEST_PROPERTY : public PROPERTY_DEFINITION
{
public:
	// The text must be one word of at most 63 characters, or it will not survive Save followed by
	// Read_Test_Property, which scans a single word.
	TEST_PROPERTY(int number_, const char *text_) : number(number_), text(text_) {}
	void Save(FILE *file) const override { std::fprintf(file, "P %d %s\n", number, text.c_str()); }
	int number;
	std::string text;
};

// Takes a whole line with fgets, so the next read starts at the next entry whatever this one held.
// A line that does not match gives null, which is how the "Q 1 a" entry further down is made
// unreadable. The caller gets a new object to own.
PROPERTY_DEFINITION *Read_Test_Property(FILE *file)
{
	int number;
	char line[128], text[64];
	// The 63 leaves room for the closing zero in text, which holds 64.
	if (!std::fgets(line, sizeof line, file) || std::sscanf(line, "P %d %63s", &number, text) != 2)
		return nullptr;
	return new TEST_PROPERTY(number, text);
}

// Copies the entries out as "number text" so that a whole table can be compared at once. First and
// Next take no position, so the list itself remembers where the walk is; do not call this in the
// middle of another walk over the same list.
std::vector<std::string> Entries(PROPERTY_LIST *list)
{
	std::vector<std::string> texts;
	for (PROPERTY_DEFINITION *entry = list->First(); entry; entry = list->Next())
	{
		// The cast is unchecked. It holds because the fixture installs Read_Test_Property for
		// every table and the tests add nothing but TEST_PROPERTY objects.
		TEST_PROPERTY *property = static_cast<TEST_PROPERTY *>(entry);
		texts.push_back(std::to_string(property->number) + " " + property->text);
	}
	return texts;
}

class ModuleTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		// The queue pointer is static and shared by the whole test program, so the old value is
		// kept for TearDown.
		saved_events = UI_WINDOW_OBJECT::eventManager;
		UI_WINDOW_OBJECT::eventManager = &events;
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, Read_Test_Property);
		// Starts without edit module makers. A test that wants edit modules calls
		// Install_Recorders before it builds its group.
		Remove_Recorders();
		owner.path = Path("site.gvf");
	}
	void TearDown() override
	{
		// Empties what the test left in the queue. Payloads are freed as int, so a test must not
		// leave an event whose data is something else; deleting a null is harmless.
		UI_EVENT event;
		while (events.Get(event, Q_NO_BLOCK) == 0)
			delete static_cast<int *>(event.data);
		// Has to happen before the fixture is destroyed, as the static pointer would otherwise
		// point to the dead events member.
		UI_WINDOW_OBJECT::eventManager = saved_events;
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, nullptr);
		Remove_Recorders();
		TempFolderTest::TearDown();
	}
	// The queued events as "type" or "type number", oldest first; the queue is emptied.
	std::vector<std::string> Posted()
	{
		std::vector<std::string> posted;
		UI_EVENT event;
		while (events.Get(event, Q_NO_BLOCK) == 0)
		{
			std::string text = std::to_string(event.type);
			// These two types carry a mode, which is read through Event_Mode. Any other payload is
			// taken as an int on the heap and freed here. A SET_MODE to mode 10 thus reads "10072
			// 10", an event without data just "10070".
			if (event.type == SWITCH_MODE || event.type == SET_MODE)
				text += " " + std::to_string(Event_Mode(event));
			else if (event.data)
			{
				text += " " + std::to_string(*static_cast<int *>(event.data));
				delete static_cast<int *>(event.data);
			}
			// Checked for each event taken out, so a test that calls Posted also proves that its
			// events are aimed at the owner.
			EXPECT_EQ(event.Target(), &owner);
			posted.push_back(text);
		}
		return posted;
	}

	UI_EVENT_MANAGER events;
	UI_EVENT_MANAGER *saved_events = nullptr;
	TEST_OWNER owner;
};

} // namespace

// Fixes the defaults a derived module inherits: S_UNKNOWN for an event, null for information other
// than the owner window, and 1 from Set_Tool.
TEST_F(ModuleTest, TheBaseAnswersNothingButItsOwnerAndKeepsItsNameShort)
{
	MODULE module(&owner);
	EXPECT_EQ(module.Event(UI_EVENT(LOAD_DATA)), S_UNKNOWN);
	EXPECT_EQ(module.Information(RET_OWNER_WINDOW, nullptr), &owner);
	EXPECT_EQ(module.Information(RET_MODEL_DOMAIN, nullptr), nullptr);
	EXPECT_EQ(module.Set_Tool(7), 1);
	EXPECT_EQ(module.Is_Modified(), 0);
	EXPECT_STREQ(module.Name(), "");
	// A name of 100 characters comes back with 69, cut without an error.
	module.Set_Name(std::string(100, 'n').c_str());
	EXPECT_EQ(std::string(module.Name()), std::string(69, 'n'));
	module.Set_Modified(1);
	EXPECT_EQ(module.Is_Modified(), 1);
}

// The new name is the new path up to its last dot plus the extension of the result file, and the
// source is found the same way from the old path.
TEST_F(ModuleTest, ResultFilesFollowTheProjectToItsNewNameByTheLastDot)
{
	// The folders have dots of their own, so cutting at the first dot would leave "old" instead of
	// "old.v2/site". The second project, site.v1.gvf, has two dots in its file name and must lead
	// to site.v1.DDN.
	std::filesystem::create_directories(folder / "old.v2");
	std::filesystem::create_directories(folder / "new.v3");
	Write(Path("old.v2/site.HDS"), "heads");
	Write(Path("old.v2/site.v1.DDN"), "drawdown");
	struct CASE
	{
		const char *old_path, *new_path, *extension, *copied;
	} cases[] = {
		{"old.v2/site.gvf", "new.v3/copy.gvf", ".HDS", "new.v3/copy.HDS"},
		{"old.v2/site.v1.gvf", "new.v3/copy.gvf", ".DDN", "new.v3/copy.DDN"},
	};
	MODULE module(&owner);
	for (const CASE &c : cases)
	{
		SAVE_AS_RECORD record{Path(c.old_path), Path(c.new_path)};
		EXPECT_EQ(module.Copy_Project_File(&record, c.extension), 1) << c.old_path;
		// strcmp gives 0 for equal strings, so the .HDS case takes the second branch and expects
		// "heads".
		EXPECT_EQ(Read(Path(c.copied)), std::strcmp(c.extension, ".HDS") ? "drawdown" : "heads");
	}
	// No file to copy: nothing is made.
	SAVE_AS_RECORD record{Path("old.v2/site.gvf"), Path("new.v3/copy.gvf")};
	EXPECT_EQ(module.Copy_Project_File(&record, ".UCN"), 0);
	EXPECT_FALSE(std::filesystem::exists(Path("new.v3/copy.UCN")));
}

// Covers the contents of a copy, a copy onto itself and the two ways to fail. Copy_File answers 1
// for success and 0 for failure.
TEST_F(ModuleTest, CopyFileCopiesEveryByteAndNeverEmptiesItsSource)
{
	std::string data;
	// As 7 is odd, i * 7 runs through all 256 byte values before it repeats; 3000 bytes are 11
	// full rounds and 184 more. The first byte is zero, so a copy that stopped at a zero or
	// treated the data as text would show.
	for (int i = 0; i < 3000; ++i)
		data += static_cast<char>(i * 7);
	Write(Path("a.bin"), data);
	EXPECT_EQ(Copy_File(Path("a.bin").c_str(), Path("b.bin").c_str()), 1);
	EXPECT_EQ(Read(Path("b.bin")), data);
	// The same file under another spelling is left as it is.
	EXPECT_EQ(Copy_File(Path("a.bin").c_str(), (folder / "." / "a.bin").c_str()), 1);
	// Opening the target for writing would have emptied the source. The "." stays in the joined
	// path, so comparing the two names as text would not reveal that they are one file.
	EXPECT_EQ(Read(Path("a.bin")), data);
	// A target that cannot be made and a missing source both fail.
	EXPECT_EQ(Copy_File(Path("a.bin").c_str(), Path("no/such/b.bin").c_str()), 0);
	EXPECT_EQ(Copy_File(Path("missing.bin").c_str(), Path("c.bin").c_str()), 0);
	// A missing source must be noticed before the target is created, or an empty c.bin would be
	// left behind.
	EXPECT_FALSE(std::filesystem::exists(Path("c.bin")));
}

// ---------------------------------------------------------------- property group

TEST_F(ModuleTest, ThePropertyGroupHandsEachPropertyModeToItsEditModule)
{
	// Must come before the group is built, because the group makes its edit modules in its
	// constructor, as the log shows right after.
	Install_Recorders({KIND_CONDUCTIVITY, KIND_STORAGE, KIND_RECHARGE, KIND_ET});
	{
		// The inner block ends the group's life early, so that the deletions can be read from the
		// log afterwards.
		PROPERTY_MODULE group(&owner);
		EXPECT_EQ(module_log, (std::vector<std::string>{"new conductivity", "new storage", "new recharge", "new et"}));
		module_log.clear();
		struct
		{
			int mode;
			const char *heard;
		} cases[] = {{3, "conductivity"}, {10, "recharge"}, {11, "et"}, {13, "storage"}};
		for (auto &c : cases)
		{
			module_log.clear();
			// 4711 is an arbitrary answer. Getting it back from the group's Event shows that the
			// edit module's result is returned and not replaced by the group.
			Recorder(group.Edit_Module(c.mode))->answer = 4711;
			group.Enter(c.mode);
			EXPECT_EQ(group.Current_Mode(), c.mode);
			EXPECT_EQ(group.Event(UI_EVENT(20001)), 4711);
			group.Leave();
			// For mode 3 the log reads "conductivity 10069 3", "conductivity 20001", "conductivity
			// 10070": Enter tells the module its mode, the event passes through, and Leave closes
			// without a number.
			EXPECT_EQ(module_log, (std::vector<std::string>{std::string(c.heard) + " 10069 " + std::to_string(c.mode),
			                          std::string(c.heard) + " 20001", std::string(c.heard) + " 10070"}));
		}
		// Outside the property modes nothing is passed on.
		module_log.clear();
		// Mode 12 lies between property modes 11 and 13 but is not one itself, so a plain range
		// test in the group would fail here. With no edit module to ask, the event's own type
		// comes back.
		group.Enter(12);
		EXPECT_EQ(group.Event(UI_EVENT(20001)), 20001);
		group.Leave();
		EXPECT_TRUE(module_log.empty());
		// The tables and the owner are the group's answers.
		EXPECT_EQ(group.Information(RET_K_PROPERTIES, nullptr), group.Table(K_TABLE));
		EXPECT_EQ(group.Information(RET_S_PROPERTIES, nullptr), group.Table(S_TABLE));
		EXPECT_EQ(group.Information(RET_R_PROPERTIES, nullptr), group.Table(R_TABLE));
		EXPECT_EQ(group.Information(RET_E_PROPERTIES, nullptr), group.Table(E_TABLE));
		EXPECT_EQ(group.Information(RET_OWNER_WINDOW, nullptr), &owner);
		EXPECT_EQ(group.Information(RET_WELL_OVERLAY, nullptr), nullptr);
		module_log.clear();
	}
	// The order of deletion is not the reverse of the order of making: storage goes before
	// conductivity, et before recharge.
	EXPECT_EQ(module_log, (std::vector<std::string>{"delete storage", "delete conductivity", "delete et",
	                          "delete recharge"}));
}

TEST_F(ModuleTest, SwitchingBetweenPropertyModesPostsCloseSetModeAndInitInOrder)
{
	Install_Recorders({KIND_CONDUCTIVITY, KIND_STORAGE, KIND_RECHARGE, KIND_ET});
	PROPERTY_MODULE group(&owner);
	group.Enter(3);
	// Only the conductivity module is marked, yet all four must report a change after the switch
	// below.
	group.Edit_Module(3)->Set_Modified(1);
	module_log.clear();

	EXPECT_EQ(group.Event(Mode_Event(SWITCH_MODE, 10)), SWITCH_MODE);
	EXPECT_EQ(Posted(), (std::vector<std::string>{"10070", "10072 10", "10069"}));
	// The switch is posted and not carried out at once, so no edit module has heard anything yet.
	EXPECT_TRUE(module_log.empty());
	for (int mode : {3, 10, 11, 13})
		EXPECT_EQ(group.Edit_Module(mode)->Is_Modified(), 1) << mode;

	// Leaving for another group's mode is the current edit module's business.
	EXPECT_EQ(group.Event(Mode_Event(SWITCH_MODE, 2)), SWITCH_MODE);
	// Mode 2 belongs to no property module. The current edit module gets the switch event itself,
	// and the group posts nothing of its own.
	EXPECT_EQ(module_log, (std::vector<std::string>{"conductivity 10118 2"}));
	EXPECT_TRUE(Posted().empty());
}

// A property mode whose edit module is not installed is not entered: the program would be
// left in a mode without menus.
TEST_F(ModuleTest, WithoutItsEditModulesThePropertyGroupStaysInItsMode)
{
	// No recorders were installed, so the group has no edit modules, and Enter and Leave must cope
	// with that.
	PROPERTY_MODULE group(&owner);
	EXPECT_EQ(group.Edit_Module(3), nullptr);
	group.Enter(13);
	group.Leave();
	// Static so that the lambda can set it without a capture. The separate assignment resets it
	// when the test is repeated in one process.
	static int told;
	told = -1;
	Set_Unavailable_Mode_Notice([](int mode) { told = mode; });
	EXPECT_EQ(group.Event(Mode_Event(SWITCH_MODE, 11)), SWITCH_MODE);
	EXPECT_TRUE(Posted().empty());
	EXPECT_EQ(told, 11);
	Set_Unavailable_Mode_Notice(nullptr);
	// The notice has been taken out by now, so this also covers a refused switch with nobody to
	// tell.
	EXPECT_EQ(group.Event(Mode_Event(SWITCH_MODE, 0)), SWITCH_MODE);
	EXPECT_TRUE(Posted().empty());
}

// Saves from one model and loads into a second one, so that nothing can seem restored just because
// it was still there.
TEST_F(ModuleTest, ThePropertyFileHoldsTheTablesAndTheirZoneSections)
{
	MODEL_DOMAIN domain(2, 2, 1, 0, 0, 0, 10, 10, 5);
	owner.domain = &domain;
	// Cell takes layer, column and row. Each zone kind gets its own cell, so a swapped column and
	// row or a mixed-up table shows in the text: r_zone 4 at column 1, row 0 is the last number of
	// the "1 4" line.
	domain.Cell(0, 0, 0)->k_zone = 2;
	domain.Cell(0, 1, 1)->s_zone = 3;
	domain.Cell(0, 1, 0)->r_zone = 4;
	domain.Cell(0, 0, 1)->e_zone = 5;
	{
		PROPERTY_MODULE group(&owner);
		group.Table(K_TABLE)->Add(new TEST_PROPERTY(1, "sand"));
		group.Table(K_TABLE)->Add(new TEST_PROPERTY(2, "clay"));
		group.Table(E_TABLE)->Add(new TEST_PROPERTY(1, "pasture"));
		EXPECT_EQ(group.Event(UI_EVENT(SAVE_DATA)), SAVE_DATA);
	}
	// Rows from the last to the first; every zone starts as 1.
	EXPECT_EQ(Read(Path("site.gvp")), "1\n2\n2\n"
	                                  "2\nP 1 sand\nP 2 clay\n\n1 1 \n2 1 \n\n"
	                                  "0\n\n1 3 \n1 1 \n\n"
	                                  "0\n\n1 1 \n1 4 \n\n"
	                                  "1\nP 1 pasture\n\n5 1 \n1 1 \n\n");

	MODEL_DOMAIN fresh(2, 2, 1, 0, 0, 0, 10, 10, 5);
	owner.domain = &fresh;
	PROPERTY_MODULE group(&owner);
	// The file has a count of 0 for this table, so loading must remove the entry and not merely
	// add to the list.
	group.Table(S_TABLE)->Add(new TEST_PROPERTY(9, "old"));
	EXPECT_EQ(group.Event(UI_EVENT(LOAD_DATA)), LOAD_DATA);
	EXPECT_EQ(Entries(group.Table(K_TABLE)), (std::vector<std::string>{"1 sand", "2 clay"}));
	EXPECT_TRUE(Entries(group.Table(S_TABLE)).empty());
	EXPECT_TRUE(Entries(group.Table(R_TABLE)).empty());
	EXPECT_EQ(Entries(group.Table(E_TABLE)), (std::vector<std::string>{"1 pasture"}));
	EXPECT_EQ(fresh.Cell(0, 0, 0)->k_zone, 2);
	EXPECT_EQ(fresh.Cell(0, 1, 1)->s_zone, 3);
	EXPECT_EQ(fresh.Cell(0, 1, 0)->r_zone, 4);
	EXPECT_EQ(fresh.Cell(0, 0, 1)->e_zone, 5);
	EXPECT_EQ(fresh.Cell(0, 1, 1)->k_zone, 1);
}

// Reading is all or nothing: tables and zones may change only after the whole file has proved
// readable.
TEST_F(ModuleTest, APropertyFileThatDoesNotFitOrDoesNotReadChangesNothing)
{
	MODEL_DOMAIN domain(2, 2, 2, 0, 0, 0, 10, 10, 5);
	owner.domain = &domain;
	domain.Cell(1, 1, 1)->k_zone = 7;
	PROPERTY_MODULE group(&owner);
	group.Table(K_TABLE)->Add(new TEST_PROPERTY(7, "kept"));
	// Both cases that add this tail are refused for something before it, the layer count or the
	// first entry, so the tail itself is not reached.
	const std::string good_tail = "0\n\n3 3 \n3 3 \n\n3 3 \n3 3 \n\n";
	struct
	{
		const char *what;
		std::string text;
		int answer;
		const char *error;
	} cases[] = {
		{"another grid", "3\n2\n2\n1\nP 1 a\n\n" + good_tail, 0,
			"it was made for 3 layers, 2 columns and 2 rows; the model has 2, 2 and 2. Saving keeps it as "},
		{"no counts", "", 0, "its layer, column and row counts are missing."},
		{"a short K section", "2\n2\n2\n1\nP 1 a\n\n3 3 \n3 3 \n\n3 3 \n", 0,
			"The K_PROP section of layer section 2 ends after 1 of 2 row lines."},
		{"an unreadable entry", "2\n2\n2\n1\nQ 1 a\n\n" + good_tail, 0, "entry 1 of the conductivity table is not readable."},
		{"no storage count", "2\n2\n2\n0\n\n3 3 \n3 3 \n\n3 3 \n3 3 \n\n", 0, "the storage table has no count."},
	};
	for (auto &c : cases)
	{
		Write(Path("site.gvp"), c.text);
		EXPECT_EQ(group.Read_Property_File(), c.answer) << c.what;
		EXPECT_NE(group.Error_Text().find(c.error), std::string::npos) << c.what << ": " << group.Error_Text();
		// A partly applied file would show here: "P 1 a" would have replaced the entry, and zone 3
		// would stand in the cells instead of 7 and 1.
		EXPECT_EQ(Entries(group.Table(K_TABLE)), (std::vector<std::string>{"7 kept"})) << c.what;
		EXPECT_EQ(domain.Cell(1, 1, 1)->k_zone, 7) << c.what;
		EXPECT_EQ(domain.Cell(0, 0, 0)->k_zone, 1) << c.what;
	}
	// The file refused last is the user's: saving keeps it beside the one written.
	ASSERT_EQ(group.Write_Property_File(), 1);
	// The last case is the one with no storage count. Its text must reach the backup unchanged.
	EXPECT_EQ(Read(Path("site.gvp.bak")), cases[std::size(cases) - 1].text);
	EXPECT_EQ(Read(Path("site.gvp")).substr(0, 8), "2\n2\n2\n1\n"); // this grid, its one entry
	// No file at all: nothing to read, nothing said.
	std::filesystem::remove(Path("site.gvp"));
	EXPECT_EQ(group.Read_Property_File(), 1);
	// The earlier refusal's message must be cleared, not carried over.
	EXPECT_EQ(group.Error_Text(), "");
	EXPECT_EQ(Entries(group.Table(K_TABLE)), (std::vector<std::string>{"7 kept"}));
}

// ---------------------------------------------------------------- boundary group

TEST_F(ModuleTest, TheBoundaryGroupHandsEachBoundaryModeToItsEditModule)
{
	// Five kinds for modes 4 to 8, installed before the group is built.
	Install_Recorders({KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL});
	BOUNDARY_MODULE group(&owner);
	EXPECT_EQ(module_log, (std::vector<std::string>{"new constant head", "new river", "new ghb", "new drain",
	                          "new wall"}));
	module_log.clear();
	// Mode 9 has no edit module: the group only takes the mode.
	group.Enter(9);
	EXPECT_EQ(group.Current_Mode(), 9);
	group.Leave();
	EXPECT_TRUE(module_log.empty());
	Recorder(group.Edit_Module(5))->answer = 55;
	group.Enter(5);
	EXPECT_EQ(group.Event(UI_EVENT(20002)), 55);
	EXPECT_EQ(module_log, (std::vector<std::string>{"river 10069 5", "river 20002"}));

	// From the wall mode to the constant-head mode: the group stays, the mode events still go.
	group.Enter(8);
	group.Edit_Module(8)->Set_Modified(1);
	module_log.clear();
	EXPECT_EQ(group.Event(Mode_Event(SWITCH_MODE, 4)), SWITCH_MODE);
	EXPECT_EQ(Posted(), (std::vector<std::string>{"10070", "10072 4", "10069"}));
	// Only the wall module was marked; after the switch its change shows in the group's own flag.
	EXPECT_EQ(group.Is_Modified(), 1);
	EXPECT_TRUE(module_log.empty());
}

// No mode is entered here, so the Save As event must reach all five edit modules without any being
// current.
TEST_F(ModuleTest, SaveAsReachesEveryBoundaryEditModuleAndPlainSaveNone)
{
	Install_Recorders({KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL});
	MODEL_DOMAIN domain(2, 2, 1, 0, 0, 0, 10, 10, 5);
	owner.domain = &domain;
	BOUNDARY_MODULE group(&owner);
	group.Set_Modified(1);
	group.Edit_Module(6)->Set_Modified(1);
	module_log.clear();
	EXPECT_EQ(group.Event(UI_EVENT(SAVE_DATA)), SAVE_DATA);
	EXPECT_TRUE(module_log.empty());
	// A plain save clears the flags of the group and of its edit modules, although these hear
	// nothing of it.
	EXPECT_EQ(group.Is_Modified(), 0);
	EXPECT_EQ(group.Edit_Module(6)->Is_Modified(), 0);
	EXPECT_EQ(group.Event(UI_EVENT(SAVE_DATA_AS)), SAVE_DATA_AS);
	EXPECT_EQ(module_log, (std::vector<std::string>{"constant head 10008", "river 10008", "ghb 10008", "drain 10008",
	                          "wall 10008"}));
	EXPECT_EQ(Read(Path("site.gvb")), "1\n2\n2\n\n");
}

// Follows one drain at column 1, row 0 through a save, a load over a changed model and two refused
// files.
TEST_F(ModuleTest, TheBoundaryFileReplacesEveryConditionOfTheGrid)
{
	MODEL_DOMAIN domain(2, 2, 1, 0, 0, 0, 10, 10, 5);
	owner.domain = &domain;
	CELL_BC &drain = domain.Cell(0, 1, 0)->bc;
	drain.type = BC_DRAIN;
	drain.Set_BC_Type(BC_DRAIN);
	drain.Drain_List()->Add(new DRAIN_PERIOD(0.0, 10.0, 4.5, 2.0));
	BOUNDARY_MODULE group(&owner);
	group.Event(UI_EVENT(SAVE_DATA));
	const std::string saved = Read(Path("site.gvb"));
	// The three grid counts and a blank line come first; the 0 after them shows that a condition
	// was written at all.
	ASSERT_EQ(saved.substr(0, 8), "1\n2\n2\n\n0");

	// Conditions the file does not mention are gone after the read; walls too.
	drain.type = BC_NONE;
	// The model now differs from the file in both directions: the drain is gone, while a river and
	// a wall have been added. Loading has to bring back the one and remove the others.
	drain.Set_BC_Type(BC_NONE);
	CELL_BC &river = domain.Cell(0, 0, 1)->bc;
	river.type = BC_RIVER;
	river.Set_BC_Type(BC_RIVER);
	domain.Cell(0, 1, 1)->bc.Set_Wall(new WALL_RECORD(0.0, 1.0, 0, 1.0, 1.0));
	EXPECT_EQ(group.Event(UI_EVENT(LOAD_DATA)), LOAD_DATA);
	EXPECT_EQ(domain.Cell(0, 0, 1)->bc.type, BC_NONE);
	EXPECT_EQ(domain.Cell(0, 1, 1)->bc.Wall(), nullptr);
	// These two stop the test on failure, because the next line follows the pointer to the first
	// period.
	ASSERT_EQ(domain.Cell(0, 1, 0)->bc.type, BC_DRAIN);
	ASSERT_EQ(domain.Cell(0, 1, 0)->bc.Period_Count(), 1);
	EXPECT_EQ(domain.Cell(0, 1, 0)->bc.Drain_List()->First()->Elevation(), 4.5);

	// A damaged file keeps the conditions there were; one of another grid is passed over.
	Write(Path("site.gvb"), "1\n2\n2\n\n0\n1\n0\n77\n");
	// The file gives 0, 1, 0, the drain's own cell, and then type 77. Clearing the grid before
	// reading the type would lose the drain.
	EXPECT_EQ(group.Read_Boundary_File(), 0);
	EXPECT_NE(group.Error_Text().find("the condition type 77 is unknown"), std::string::npos) << group.Error_Text();
	EXPECT_EQ(domain.Cell(0, 1, 0)->bc.type, BC_DRAIN);
	EXPECT_EQ(domain.Cell(0, 1, 0)->bc.Period_Count(), 1);
	Write(Path("site.gvb"), "2\n2\n2\n\n");
	EXPECT_EQ(group.Read_Boundary_File(), 0);
	EXPECT_EQ(group.Error_Text(), "The boundary file " + Path("site.gvb") +
			" cannot be read: it was made for 2 layers, 2 columns and 2 rows; the model has 1, 2 and 2. Saving keeps "
			"it as " + Path("site.gvb") + ".bak.");
	EXPECT_EQ(domain.Cell(0, 1, 0)->bc.type, BC_DRAIN);
	group.Event(UI_EVENT(SAVE_DATA));
	EXPECT_EQ(Read(Path("site.gvb.bak")), "2\n2\n2\n\n");
	// The same bytes as the first save, so the load and both refusals left the conditions as they
	// were.
	EXPECT_EQ(Read(Path("site.gvb")), saved);
}
