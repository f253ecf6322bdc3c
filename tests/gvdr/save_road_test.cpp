// A project is saved as one whole through the program's own windows: a save cut short at
// any step opens as the old model or the new one, complete, and says which; a save that
// fails at any file changes none, names the reason and leaves the work marked unsaved, and a
// translation after it writes engine files only; a damaged file behind a link keeps its old
// bytes as .bak.
#include "fullroad.h"

#include "tests/core/sizelimit.h"
#include "tests/translate/tranfix.h"

#include "core/journal.h"
#include "grid/addline.h"
#include "grid/grid_edi.h"
#include "properties/propdef.h"
#include "properties/walkwin.h"
#include "shell/dataset.h"
#include "shell/projsave.h"
#include "shell/prop_mod.h"
#include "translate/runset.h"
#include "widgets/longwork.h"
#include "widgets/statuswin.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const int COLUMNS = 6;

class SaveRoad : public FullRoad
{
protected:
	void TearDown() override
	{
		gv_save_step = nullptr;
		gv_in_place_write = ::write;
		gv_sync = ::fsync;
		LONG_WORK::Set_Show_After(LONG_WORK::SHOW_AFTER);
		Kit_Set_Work_Pace(250, 100);
		FullRoad::TearDown();
	}
	GRID_EDIT_MODULE *Grid() const { return dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID)); }
	template <class T> T *Ask_Main(REQUEST<T> request) { return Ask(window, request); }

	// A model of 6 by 5 cells in 2 layers with what every input module keeps: conductivity
	// and storage zones, constant heads and a well, a transport dispersivity zone, a zone
	// budget zone, the run settings; saved in grid mode (every module's files), the run type
	// chosen; then the program ends.
	void Make_Saved_Project()
	{
		Start();
		Make_Model("site", {COLUMNS, 0, 60, 5, 0, 50, 2, 0, 10});
		MODEL_DOMAIN *domain = window->Model_Domain();
		ASSERT_NE(domain, nullptr);
		MODEL_UNITS *units = Ask_Main<MODEL_UNITS>(RET_MODEL_UNITS);
		units->mass = 0;
		units->concentration = 1;
		Ask_Main<PROPERTY_LIST>(RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
		Ask_Main<PROPERTY_LIST>(RET_K_PROPERTIES)->Add(new K_PROPERTY(2, 1.0, 1.0, 0.1));
		PROPERTY_LIST *storage = Ask_Main<PROPERTY_LIST>(RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.25));
		for (int r = 0; r < 5; ++r)
		{
			Set_Condition(domain->Cell(1, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 11.0}});
			Set_Condition(domain->Cell(1, COLUMNS - 1, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 10.0}});
		}
		Transport()->Dispersivity_Zones().Add(new DISPERSIVITY_PROPERTY(1, 1.0));
		Put(10400); // "&Input": grid mode
		Put(10206); // "&Save": in grid mode every module saves
		Put(12150); // the main menu
		Put(10420); // "&Run": the run type, asked once
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		{
			Press_In("RUN_TYPE_DIALOG", "Steady State");
			Press_In("RUN_TYPE_DIALOG", "&OK");
		}
		Put(12150); // back: the run settings are saved
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
		Close();
	}
	// The project's files (its data set but what the program's run leaves), by name.
	std::map<std::string, std::string> Files(const std::string &project = "site.gvf")
	{
		std::map<std::string, std::string> files;
		for (const std::string &name : Dataset_Files(Path(project.c_str())))
			files[name] = Read(Path(name.c_str()));
		return files;
	}
	// The model's own files: the data set without what a translation writes for the engines.
	std::map<std::string, std::string> Model_Files()
	{
		static const std::set<std::string> ENGINE_INPUT = {".BAS", ".BCF", ".OC", ".PCG", ".SIP", ".SOR", ".KTR", ".WEL",
			".RIV", ".DRN", ".GHB", ".CH", ".HFB", ".RCH", ".EVP", ".ZBI", ".MT3", ".BT3", ".AD3", ".DP3", ".SS3", ".RC3",
			".MPT", ".INI", ".LST"};
		std::map<std::string, std::string> files = Files();
		for (auto it = files.begin(); it != files.end();)
		{
			std::string extension = Project_Extension(it->first);
			std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
			it = ENGINE_INPUT.count(extension) ? files.erase(it) : std::next(it);
		}
		return files;
	}
	// The files back as they were (every other file of the data set gone).
	void Put_Back(const std::map<std::string, std::string> &files, const std::string &project = "site.gvf")
	{
		for (const std::string &name : Dataset_Files(Path(project.c_str())))
			fs::remove(Path(name.c_str()));
		for (const auto &[name, text] : files)
			Write(Path(name.c_str()), text);
	}
	// In grid mode: a column added at x 15 with the line dialog, the lines window closed.
	void Add_Column()
	{
		Put(10400); // "&Input"
		GRID_EDIT_MODULE *grid = Grid();
		ASSERT_NE(grid, nullptr);
		Press("Edit Columns");
		Click_Map(grid, 15.0, 15.0, 3);
		ASSERT_STREQ(Front()->ClassName(), "ADD_VERTICAL_LINE_DIALOG");
		Type_Into(static_cast<ADD_GRID_LINE_DIALOG *>(Front())->Position_Field(), 15.0);
		Press_In("ADD_VERTICAL_LINE_DIALOG", "&OK");
		ASSERT_EQ(window->Model_Domain()->Columns(), COLUMNS + 1);
		Press_In("GRID_LINES_WINDOW", "&Close");
	}
	// The question a failed save on the way out of a mode asks again is answered Cancel: the
	// mode stays, with its work.
	void Stay_When_Asked_Again()
	{
		app->Set_Responder([this](UIW_WINDOW *question) {
			const bool again = std::string(question->ClassName()) == "NOT_SAVED_WINDOW";
			if (again)
			{
				// It says first why the save failed, then asks on a line of its own.
				const std::string &said = static_cast<QUESTION_WINDOW *>(question)->Message();
				const size_t asks = said.rfind('\n');
				said_again.push_back(asks == std::string::npos ? std::string() : said.substr(0, asks));
			}
			UI_EVENT given(again ? NOT_SAVED_WINDOW::CANCEL : DLG_OK);
			given.Set_Target(question);
			app->eventManager->Put(given);
		});
	}
	// What the user was told: the error boxes since `boxes` (the question asked again aside:
	// what it said of the failure comes next), then the warnings shown (closed).
	std::vector<std::string> Told(size_t boxes)
	{
		std::vector<std::string> texts = app->Modal_Texts();
		texts.erase(texts.begin(), texts.begin() + static_cast<long>(std::min(boxes, texts.size())));
		std::erase_if(texts, [](const std::string &text) { return text.find("It could not be saved here.") != std::string::npos; });
		for (const std::string &said : said_again)
			if (!said.empty())
				texts.push_back(said);
		said_again.clear();
		for (const std::string &warning : Take_All_Warnings(app))
			texts.push_back(warning);
		for (std::string &text : texts)
			std::replace(text.begin(), text.end(), '\n', ' ');
		return texts;
	}
	static std::string Unbroken(std::string text)
	{
		text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
		return text;
	}
	static std::string Joined(const std::vector<std::string> &texts)
	{
		std::string all;
		for (const std::string &text : texts)
			all += "[" + text + "] ";
		return all;
	}
	std::vector<std::string> said_again; // what the questions asked again said of the failure
};

// The state of the project's files at each step of a save: the data set and the other name
// of its hard-linked file, as a kill at that step would leave them.
struct PHOTOGRAPHS
{
	static fs::path folder;
	static std::string prefix;
	static std::vector<std::pair<std::string, std::map<std::string, std::string>>> taken;
	static void Take(const char *step, const std::string &path)
	{
		std::map<std::string, std::string> files;
		for (const fs::directory_entry &entry : fs::directory_iterator(folder))
		{
			std::string name = entry.path().filename().string();
			if (name.rfind(prefix, 0) == 0 && entry.is_regular_file())
			{
				std::ifstream in(entry.path(), std::ios::binary);
				files[name] = std::string(std::istreambuf_iterator<char>(in), {});
			}
		}
		taken.emplace_back(std::string(step) + " " + path, files);
	}
};
fs::path PHOTOGRAPHS::folder;
std::string PHOTOGRAPHS::prefix = "site.";
std::vector<std::pair<std::string, std::map<std::string, std::string>>> PHOTOGRAPHS::taken;

TEST_F(SaveRoad, ASaveCutShortAtEveryStepOpensAsTheOldModelOrTheNewAndSaysWhich)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	// The boundary file has a second name: it is written where it stands.
	fs::create_hard_link(Path("site.gvb"), Path("second.gvb"));
	const std::map<std::string, std::string> old = Files();

	Start(Path("site.gvf"));
	Add_Column();
	ASSERT_FALSE(HasFatalFailure());
	PHOTOGRAPHS::folder = folder;
	PHOTOGRAPHS::prefix = "site.";
	PHOTOGRAPHS::taken.clear();
	gv_save_step = PHOTOGRAPHS::Take;
	Put(10206); // "&Save"
	gv_save_step = nullptr;
	EXPECT_EQ(Told(0), std::vector<std::string>{});
	Close();
	const std::map<std::string, std::string> saved = Files();
	ASSERT_GT(PHOTOGRAPHS::taken.size(), 2 * old.size());
	EXPECT_NE(saved.at("site.gvg"), old.at("site.gvg"));
	EXPECT_EQ(Read(Path("second.gvb")), saved.at("site.gvb"));

	size_t finished = 0, undone = 0;
	for (const auto &[step, files] : PHOTOGRAPHS::taken)
	{
		const std::string label = "killed after \"" + step + "\"";
		Put_Back(files);
		fs::remove(Path("second.gvb"));
		fs::create_hard_link(Path("site.gvb"), Path("second.gvb"));
		Start(Path("site.gvf"));
		std::vector<std::string> told = Told(0);
		ASSERT_NE(window->Model_Domain(), nullptr) << label << ": " << Joined(told);
		const int columns = window->Model_Domain()->Columns();
		const bool is_new = columns == COLUMNS + 1;
		EXPECT_TRUE(is_new || columns == COLUMNS) << label;
		// One message, which says which; none of the project's own files refused.
		const std::string project = "The project " + Path("site.gvf") + " was being saved when the program ended: ";
		if (files.count("site.saving"))
		{
			ASSERT_EQ(told.size(), 1u) << label << ": " << Joined(told);
			EXPECT_EQ(Unbroken(told[0]),
				Unbroken(project + (is_new ? "the save has been finished, and the project is opened as it was saved."
										   : "the save has been undone, and the project is opened as it was before.")))
				<< label;
			(is_new ? finished : undone)++;
		}
		else
			EXPECT_EQ(told, std::vector<std::string>{}) << label;
		Close();
		// Every file of the data set is the old one or the new one, all of one save.
		for (const auto &[name, text] : Files())
		{
			if (name == "site.gvf" || name == "site.GCS" || name == "site.GVS")
				continue; // written again as the program ends
			const auto &whole = is_new ? saved : old;
			if (whole.count(name))
				EXPECT_EQ(text, whole.at(name)) << label << ": " << name;
			else
				ADD_FAILURE() << label << ": " << name << " is left";
		}
		EXPECT_EQ(Read(Path("second.gvb")), Read(Path("site.gvb"))) << label;
	}
	// The kills fell before the journal was whole and after it.
	EXPECT_GT(finished, 0u);
	EXPECT_GT(undone, 0u);
}

TEST_F(SaveRoad, ASaveThatFailsAtAnyFileChangesNoneKeepsTheWorkUnsavedAndATranslationWritesNoModelFile)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	const std::map<std::string, std::string> old = Files();
	// The texts of a save without a fault.
	Start(Path("site.gvf"));
	Add_Column();
	ASSERT_FALSE(HasFatalFailure());
	Put(10206);
	Close();
	const std::map<std::string, std::string> fresh = Files();
	std::set<size_t> sizes;
	for (const auto &[name, text] : fresh)
		if (!old.count(name) || old.at(name) != text)
			sizes.insert(text.size());
	ASSERT_GE(sizes.size(), 4u);

	// A size limit just below each new file's size in turn, as a disk filling up.
	for (size_t size : sizes)
	{
		if (size == 0)
			continue;
		const std::string label = "a limit of " + std::to_string(size - 1) + " bytes";
		Put_Back(old);
		Start(Path("site.gvf"));
		Stay_When_Asked_Again();
		Add_Column();
		ASSERT_FALSE(HasFatalFailure());
		const size_t boxes = app->Modal_Texts().size();
		// Leaving the mode with Yes: the save fails.
		With_File_Size_Limit(size - 1, [&] {
			Press("Menu");
			Press_In("SAVE_FILE_WINDOW", "&Yes");
			return 0;
		});
		EXPECT_EQ(Files(), old) << label;
		std::vector<std::string> told = Told(boxes);
		bool named = false;
		// A warning breaks long words across its lines.
		for (const std::string &text : told)
			if (Unbroken(text).find(Unbroken("The project " + Path("site.gvf") + " was not saved: " + Path("site."))) !=
					std::string::npos &&
				Unbroken(text).find(Unbroken(": File too large; the file is kept as it was. No file of the project was "
											 "changed. The work is still marked unsaved.")) != std::string::npos)
				named = true;
		EXPECT_TRUE(named) << label << ": " << Joined(told);
		ASSERT_NE(Grid(), nullptr);
		EXPECT_TRUE(Grid()->Is_Modified()) << label;
		// Leaving the mode asks again: the work is kept (left unsaved when the user says No).
		if (window->Current_Mode() != 0)
		{
			Press("Menu");
			Press_In("SAVE_FILE_WINDOW", "&No");
		}
		else
		{
			Put(10400);
			Press("Menu");
			ASSERT_STREQ(Front()->ClassName(), "SAVE_FILE_WINDOW") << label;
			Press_In("SAVE_FILE_WINDOW", "&No");
			EXPECT_EQ(window->Model_Domain()->Columns(), COLUMNS) << label;
		}
		ASSERT_EQ(window->Current_Mode(), 0) << label;

		// A translation writes the engines' files and no file of the model.
		const std::map<std::string, std::string> model = Model_Files();
		const size_t boxes_before = app->Modal_Texts().size();
		Put(10420); // "&Run"
		Put(10161); // "&Translate"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW") << label;
		if (!(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() & RUN_MODFLOW_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
		EXPECT_EQ(Told(boxes_before), std::vector<std::string>{}) << label;
		EXPECT_TRUE(fs::exists(Path("site.BCF"))) << label;
		EXPECT_EQ(Model_Files(), model) << label;
		Close();
	}
}

// A save whose file written in place (it has a second name in the folder) meets a full disk
// two bytes into its copy: the one box says what each file holds, as it holds it, byte for
// byte: that file cut short, the files already new (in grid mode, every other file of the
// model; in conductivity mode, none), and that the next open finishes the save; never that no
// file was changed. The next open makes the project whole, the file's other name too.
TEST_F(SaveRoad, ASaveThatFailsPartWayInPlaceSaysWhatEachFileHolds)
{
	struct ROW
	{
		const char *what;
		const char *file; // written in place
		std::function<MODULE *()> edit;
	};
	const ROW ROWS[] = {
		{"grid mode", "site.gvg",
			[&]() -> MODULE * {
				Add_Column();
				return Grid();
			}},
		{"conductivity mode", "site.gvp",
			[&]() -> MODULE * {
				Choose_Menu(app, window->Menu_Bar(), {"&Input"});
				Choose_Menu(app, window->Menu_Bar(), {"&Properties", "&Conductivity"});
				auto *group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
				auto *conductivity =
					group ? dynamic_cast<GRID_NAV_MODULE *>(group->Edit_Module(window->Current_Mode())) : nullptr;
				if (!conductivity)
					return nullptr;
				Press("Assign Single");
				MODEL_DOMAIN *domain = window->Model_Domain();
				CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), 2, 2));
				Click_Map(conductivity, box.x + box.dx / 2, box.y + box.dy / 2);
				auto *assign = dynamic_cast<PROPERTY_WALK_WINDOW *>(Front());
				if (!assign)
					return nullptr;
				Type_Into(assign->Number_Field(), 2);
				app->Click(KIT_TEST_APPLICATION::Find_Text(assign, "&OK"));
				app->Drain();
				return conductivity;
			}},
	};
	for (const ROW &row : ROWS)
	{
		SCOPED_TRACE(row.what);
		fs::remove_all(folder);
		fs::create_directories(folder);
		fs::current_path(folder);
		Make_Saved_Project();
		ASSERT_FALSE(HasFatalFailure());
		const std::string file = row.file;
		fs::create_hard_link(Path(row.file), Path("other-name.bak"));
		Start(Path("site.gvf"));
		Stay_When_Asked_Again();
		MODULE *edited = row.edit();
		ASSERT_FALSE(HasFatalFailure());
		ASSERT_NE(edited, nullptr);
		ASSERT_TRUE(edited->Is_Modified());
		const std::map<std::string, std::string> before = Files();
		const size_t boxes = app->Modal_Texts().size();
		{
			DISK_FULL_AFTER full(2);
			Put(10206); // "&Save"
		}
		const std::vector<std::string> told = Told(boxes);
		ASSERT_EQ(told.size(), 1u) << Joined(told);
		const std::string text = Unbroken(told[0]);
		const std::map<std::string, std::string> after = Files();
		EXPECT_EQ(text.find(Unbroken("The project " + Path("site.gvf") + " was not saved: " + Path(row.file) +
					  ": No space left on device; the file is written where it stands (a file with other names) and "
					  "is left cut short.")),
			0u)
			<< told[0];
		EXPECT_NE(text.find(Unbroken("Opening the project again finishes the save. The work is still marked unsaved.")),
			std::string::npos)
			<< told[0];
		EXPECT_EQ(text.find(Unbroken("No file of the project was changed")), std::string::npos) << told[0];
		// The files the box names as new.
		std::set<std::string> named;
		const std::string lead = Unbroken("The files already new: ");
		const size_t from = text.find(lead);
		const size_t to = text.find(Unbroken(". Opening the project again"), from);
		if (from != std::string::npos && to != std::string::npos)
		{
			std::stringstream list(text.substr(from + lead.size(), to - from - lead.size()));
			for (std::string path; std::getline(list, path, ',');)
				named.insert(path);
		}
		EXPECT_TRUE(edited->Is_Modified());

		// As the next open finds them: the journal finishes the save.
		std::string said;
		ASSERT_TRUE(Finish_Interrupted_Save(Path("site.gvf"), said)) << said;
		const std::map<std::string, std::string> whole = Files();
		EXPECT_EQ(Read(Path("other-name.bak")), whole.at(file));
		size_t changed = 0;
		for (const auto &[name, held] : after)
		{
			const bool is_new = named.count(Unbroken(Path(name.c_str()))) != 0;
			changed += is_new;
			// The journal and the whole texts it names, for the next open.
			if (name == "site.saving" || name.find(".new~") != std::string::npos)
				EXPECT_FALSE(before.count(name)) << name;
			else if (name == file)
			{
				EXPECT_FALSE(is_new);
				EXPECT_EQ(held, whole.at(name).substr(0, 2));
				EXPECT_GT(whole.at(name).size(), 2u);
			}
			else if (is_new)
				EXPECT_EQ(held, whole.at(name)) << name;
			else
				EXPECT_EQ(held, before.count(name) ? before.at(name) : std::string("(none)")) << name;
		}
		EXPECT_EQ(changed, named.size()) << told[0];
		EXPECT_EQ(named.empty(), file == "site.gvp") << told[0];
		Close();
	}
}

// What the finish of a save of many files shows while the open makes it (the step hooks
// cannot carry a capture).
struct FINISH_SEEN
{
	static size_t copied;
	static bool shown;                     // the Status window was up at the middle copy
	static std::vector<std::string> lines; // and said these
	static bool titled;                    // the X server knew a window titled "Status" then
	static unsigned long painted;          // its paints that reached the server while 900 more files were finished
	static void Step(const char *step, const std::string &)
	{
		if (std::string(step) != "copied")
			return;
		++copied;
		LONG_WORK *work = LONG_WORK::Current();
		STATUS_WINDOW *status = work ? work->Window() : nullptr;
		if (copied == 1000 && status)
		{
			shown = true;
			for (int i = 0; i < STATUS_WINDOW::LINES; ++i)
				lines.push_back(status->Line(i));
			const std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
			titled = std::count(titles.begin(), titles.end(), std::string("Status")) != 0;
			KIT_TEST_APPLICATION::Count_Paints(status);
		}
		if (copied == 1900 && shown)
		{
			// The work's own pumps paint the line of progress as it changes; one that has not
			// reached the server yet is waited for here, the pumps going on.
			const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
			while (KIT_TEST_APPLICATION::Paints() == 0 && std::chrono::steady_clock::now() < limit)
			{
				Gv_Work_Step();
				usleep(1000);
			}
			painted = KIT_TEST_APPLICATION::Paints();
			KIT_TEST_APPLICATION::Count_Paints(nullptr);
		}
	}
};
size_t FINISH_SEEN::copied;
bool FINISH_SEEN::shown, FINISH_SEEN::titled;
std::vector<std::string> FINISH_SEEN::lines;
unsigned long FINISH_SEEN::painted;

// An open beside a whole journal of 2,000 copies into the project's files, left by a save cut
// short: the Status window shows while the open finishes the save, says what it finishes and
// how far it has come, and is painted while it goes on; then it goes, and the open says the
// save was finished. How soon it shows is the benchmark's (bench/journal_window.cpp): here
// the window is made to show at the first step, and the disk's syncs are left out.
TEST_F(SaveRoad, AnOpenFinishingASaveOfManyFilesShowsWhatItFinishesAndHowFar)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	const std::vector<std::string> files = {"site.gvg", "site.gvp", "site.gvb", "site.ini", "site.gvz"};
	const size_t ENTRIES = 2000;
	static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
	std::string journal = Journal_Heading();
	for (size_t n = 0; n < ENTRIES; ++n)
	{
		const std::string &file = files[n % files.size()];
		std::string text = file + ".new~";
		for (size_t k = n, i = 0; i < 6; ++i, k /= 36)
			text += LETTERS[k % 36];
		Write(Path(text.c_str()), Read(Path(file.c_str())));
		journal += Journal_Line({JOURNAL_ENTRY::COPY, text, file});
	}
	journal += Journal_End(journal, ENTRIES);
	Write(Path("site.saving"), journal);
	const std::map<std::string, std::string> before = Files();

	FINISH_SEEN::copied = 0;
	FINISH_SEEN::shown = FINISH_SEEN::titled = false;
	FINISH_SEEN::lines.clear();
	FINISH_SEEN::painted = 0;
	Kit_Set_Work_Pace(0, 0);
	LONG_WORK::Set_Show_After(0);
	gv_sync = [](int) { return 0; };
	gv_save_step = FINISH_SEEN::Step;
	Start(Path("site.gvf"));
	gv_save_step = nullptr;
	gv_sync = ::fsync;
	LONG_WORK::Set_Show_After(LONG_WORK::SHOW_AFTER);
	Kit_Set_Work_Pace(250, 100);

	EXPECT_EQ(FINISH_SEEN::copied, ENTRIES);
	EXPECT_TRUE(FINISH_SEEN::shown);
	EXPECT_EQ(FINISH_SEEN::lines, (std::vector<std::string>{"Opening the project site.gvf",
									  "Finishing a save cut short: 2000 files", "999 of 2000 files"}));
	EXPECT_TRUE(FINISH_SEEN::titled);
	EXPECT_GT(FINISH_SEEN::painted, 0u);
	// Done, the window goes, and the open says what it did.
	EXPECT_EQ(LONG_WORK::Current(), nullptr);
	for (UIW_WINDOW *shown : app->Windows())
		EXPECT_STRNE(shown->ClassName(), "STATUS_WINDOW");
	const std::vector<std::string> told = Told(0);
	EXPECT_EQ(std::count(told.begin(), told.end(),
				  "The project " + Path("site.gvf") +
					  " was being saved when the program ended: the save has been finished, and the project is opened "
					  "as it was saved."),
		1)
		<< Joined(told);
	EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
	EXPECT_FALSE(fs::exists(Path("site.saving")));
	std::map<std::string, std::string> after = Files();
	for (const std::string &file : files)
		EXPECT_EQ(after[file], before.at(file)) << file;
	for (const auto &[name, text] : after)
		EXPECT_EQ(name.find(".new~"), std::string::npos) << name;
}

TEST_F(SaveRoad, ATranslationThatFailsLeavesTheEngineFilesOfTheOneBefore)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	Start(Path("site.gvf"));
	auto translate = [this] {
		Put(10161); // "&Translate"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		if (!(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() & RUN_MODFLOW_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	};
	Put(10420); // "&Run"
	translate();
	ASSERT_EQ(Told(0), std::vector<std::string>{});
	std::map<std::string, std::string> engine_files;
	for (const char *name : {"site.BAS", "site.BCF", "site.OC", "modflow.in", "site.ini"})
		engine_files[name] = Read(Path(name));
	ASSERT_FALSE(engine_files["site.BCF"].empty());
	// Another conductivity, and a disk that takes no file as large as the flow package.
	static_cast<K_PROPERTY *>(Ask_Main<PROPERTY_LIST>(RET_K_PROPERTIES)->First())->kx = 25.0;
	const size_t boxes = app->Modal_Texts().size();
	With_File_Size_Limit(engine_files["site.BCF"].size() - 1, [&] {
		translate();
		return 0;
	});
	std::vector<std::string> told = Told(boxes);
	bool named = false;
	for (const std::string &text : told)
		named = named || (Unbroken(text).find(Unbroken(Path("site.BCF"))) != std::string::npos &&
							 text.find("File too large") != std::string::npos);
	EXPECT_TRUE(named) << Joined(told);
	// The engines read the translation before, whole.
	for (const auto &[name, text] : engine_files)
		EXPECT_EQ(Read(Path(name.c_str())), text) << name;
	for (const std::string &name : Dataset_Files(Path("site.gvf")))
		EXPECT_EQ(name.find(".new~"), std::string::npos) << name;
}

TEST_F(SaveRoad, AFailedPropertySaveSaysWhyAndLeavingTheModeAsksAgain)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	const std::string before = Read(Path("site.gvp"));
	Start(Path("site.gvf"));
	Choose_Menu(app, window->Menu_Bar(), {"&Input"});
	Choose_Menu(app, window->Menu_Bar(), {"&Properties", "&Conductivity"});
	auto *group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
	ASSERT_NE(group, nullptr);
	auto *conductivity = dynamic_cast<GRID_NAV_MODULE *>(group->Edit_Module(window->Current_Mode()));
	ASSERT_NE(conductivity, nullptr);
	// A K edit: one cell given the conductivity zone 1 with the Assign Single tool.
	Press("Assign Single");
	MODEL_DOMAIN *domain = window->Model_Domain();
	CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), 2, 2));
	Click_Map(conductivity, box.x + box.dx / 2, box.y + box.dy / 2);
	auto *assign = dynamic_cast<PROPERTY_WALK_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr) << Front()->ClassName();
	// The second zone, whose values the file holds already.
	Type_Into(assign->Number_Field(), 2);
	app->Click(KIT_TEST_APPLICATION::Find_Text(assign, "&OK"));
	app->Drain();
	ASSERT_TRUE(conductivity->Is_Modified());
	ASSERT_EQ(domain->Cell(domain->Current_Layer(), 2, 2)->k_zone, 2);
	const size_t boxes = app->Modal_Texts().size();
	With_File_Size_Limit(before.size() / 2, [&] {
		Put(10206); // "&Save"
		return 0;
	});
	EXPECT_EQ(Read(Path("site.gvp")), before);
	std::vector<std::string> told = Told(boxes);
	bool reason = false;
	for (const std::string &text : told)
		reason = reason ||
			(text.find(Path("site.gvp")) != std::string::npos && text.find("File too large") != std::string::npos);
	EXPECT_TRUE(reason) << Joined(told);
	EXPECT_TRUE(conductivity->Is_Modified());
	// Leaving the mode asks again, and this time the save holds.
	Put(12150);
	ASSERT_STREQ(Front()->ClassName(), "SAVE_FILE_WINDOW");
	const size_t boxes_after = app->Modal_Texts().size();
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	EXPECT_EQ(Told(boxes_after), std::vector<std::string>{});
	EXPECT_NE(Read(Path("site.gvp")), before);
}

TEST_F(SaveRoad, ADamagedObservationFileBehindALinkKeepsItsOldBytesAsBak)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	// The observation file is a link to a damaged file beside it.
	const std::string damaged = "this is no observation file\n\x01\x02\n";
	Write(Path("points.gvo"), damaged);
	fs::remove(Path("site.gvo"));
	fs::create_symlink("points.gvo", Path("site.gvo"));
	Start(Path("site.gvf"));
	std::vector<std::string> told = Told(0);
	bool said = false;
	for (const std::string &text : told)
		said = said || text.find("saving keeps the file as " + Path("site.gvo") + ".bak.") != std::string::npos;
	EXPECT_TRUE(said) << Joined(told);
	Put(10400);
	Put(10206); // in grid mode every module saves
	EXPECT_EQ(Told(0), std::vector<std::string>{});
	Close();
	EXPECT_EQ(Read(Path("site.gvo.bak")), damaged);
	EXPECT_TRUE(fs::is_symlink(Path("site.gvo")));
	EXPECT_NE(Read(Path("points.gvo")), damaged);
}

// Save As onto another project: its files stay as they are until the new project's are in
// place, so a Save As that fails leaves it whole, and one cut short at any step leaves it or
// the new project; its files the new project has none of go with the save, the user's own
// files stay.
TEST_F(SaveRoad, SaveAsOntoAnotherProjectKeepsItUntilTheNewOneIsInPlace)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	// The other project: this one as it was, with results of its own and a file of the user's.
	for (const auto &[name, text] : Files())
		Write(Path(("other" + name.substr(4)).c_str()), text);
	Write(Path("other.DDN"), "drawdowns of the other project\n");
	Write(Path("other.txt"), "the user's notes\n");
	const std::map<std::string, std::string> other = Files("other.gvf");
	// This one with a column more, saved.
	Start(Path("site.gvf"));
	Add_Column();
	ASSERT_FALSE(HasFatalFailure());
	Press("Menu");
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	ASSERT_EQ(window->Current_Mode(), 0);
	const std::map<std::string, std::string> site = Files();
	auto save_as_other = [&] {
		Put(SAVE_AS_ITEM);
		Choose_File(app, Path("other.gvf"));
		ASSERT_STREQ(Front()->ClassName(), "FILE_EXISTS_DIALOG");
		Press_In("FILE_EXISTS_DIALOG", "&Yes");
	};

	// A disk that takes no file as large as the grid's: nothing of the other project goes.
	const size_t boxes = app->Modal_Texts().size();
	With_File_Size_Limit(site.at("site.gvg").size() - 1, [&] {
		save_as_other();
		return 0;
	});
	std::vector<std::string> told = Told(boxes);
	bool said = false;
	for (const std::string &text : told)
		said = said || text.find("File too large") != std::string::npos;
	EXPECT_TRUE(said) << Joined(told);
	EXPECT_EQ(Files("other.gvf"), other);
	EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());

	// The Save As photographed at every step, as a kill there would leave the other project.
	PHOTOGRAPHS::folder = folder;
	PHOTOGRAPHS::prefix = "other.";
	PHOTOGRAPHS::taken.clear();
	gv_save_step = PHOTOGRAPHS::Take;
	save_as_other();
	gv_save_step = nullptr;
	EXPECT_EQ(Told(boxes), std::vector<std::string>{});
	EXPECT_STREQ(window->Project_Path(), Path("other.gvf").c_str());
	Close();
	// The new project is this one under the other's name; the other's results are gone, the
	// user's file stays.
	std::map<std::string, std::string> saved;
	for (const auto &[name, text] : site)
		saved["other" + name.substr(4)] = text;
	saved["other.txt"] = other.at("other.txt");
	// Written again as the program opens and ends.
	static const std::set<std::string> REWRITTEN = {"other.gvf", "other.GCS", "other.GVS"};
	std::map<std::string, std::string> now = Files("other.gvf");
	for (const std::string &name : REWRITTEN)
	{
		EXPECT_TRUE(now.count(name)) << name;
		now.erase(name);
		saved.erase(name);
	}
	EXPECT_EQ(now, saved);
	EXPECT_FALSE(fs::exists(Path("other.DDN")));

	ASSERT_GT(PHOTOGRAPHS::taken.size(), 2u);
	size_t finished = 0, undone = 0;
	for (const auto &[step, files] : PHOTOGRAPHS::taken)
	{
		const std::string label = "killed after \"" + step + "\"";
		Put_Back(files, "other.gvf");
		std::string said_on_open;
		EXPECT_TRUE(Finish_Interrupted_Save(Path("other.gvf"), said_on_open)) << label << ": " << said_on_open;
		std::map<std::string, std::string> left = Files("other.gvf");
		const bool is_new = !left.count("other.DDN");
		if (files.count("other.saving"))
			(is_new ? finished : undone)++;
		const std::map<std::string, std::string> &whole = is_new ? saved : other;
		for (const auto &[name, text] : left)
			if (whole.count(name))
				EXPECT_EQ(text, whole.at(name)) << label << ": " << name;
			else if ((!is_new || !REWRITTEN.count(name)) && name.find(".new~") == std::string::npos)
				ADD_FAILURE() << label << ": " << name << " is left"; // (a text no journal names is swept)
		for (const auto &[name, text] : whole)
			EXPECT_TRUE(left.count(name)) << label << ": " << name << " is missing";
	}
	EXPECT_GT(finished, 0u);
	EXPECT_GT(undone, 0u);
}

// A save that fails in many modules at once (a disk that takes no file larger than 100
// bytes) says so in one box, which names every file and its reason; no module adds one of
// its own. So does File > Save in grid mode.
TEST_F(SaveRoad, ASaveThatFailsInEveryModuleSaysSoInOneBoxNamingEveryFileAndWhy)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	Start(Path("site.gvf"));
	Stay_When_Asked_Again();
	Add_Column();
	ASSERT_FALSE(HasFatalFailure());
	const std::function<void()> ways[] = {[&] {
											  Press("Menu");
											  Press_In("SAVE_FILE_WINDOW", "&Yes");
										  },
		[&] { Put(10206); }};
	// 100 bytes, then 20: below the project file's own size too, which the main window writes.
	for (size_t limit : {100, 20})
		for (const std::function<void()> &save : ways)
		{
			const size_t boxes = app->Modal_Texts().size();
			With_File_Size_Limit(limit, [&] {
				save();
				return 0;
			});
			std::vector<std::string> told = Told(boxes);
			ASSERT_EQ(told.size(), 1u) << Joined(told);
			const std::string text = Unbroken(told[0]);
			EXPECT_EQ(text.find(Unbroken("The project " + Path("site.gvf") + " was not saved: ")), 0u) << told[0];
			std::vector<std::string> names = {"site.gvg", "site.mrk", "site.gvp", "site.gvb", "site.mtn", "site.gvz",
				"site.ini", "site.MBT"};
			if (limit == 20)
				names.push_back("site.gvf");
			for (const std::string &name : names)
				EXPECT_NE(text.find(Unbroken(Path(name.c_str()) + ": File too large; the file is kept as it was.")),
					std::string::npos)
					<< name << ": " << told[0];
			for (const char *module_words :
				{"could not be written", "cannot be written", "could not be saved", "Cannot save"})
				EXPECT_EQ(told[0].find(module_words), std::string::npos) << told[0];
			EXPECT_NE(text.find(Unbroken("No file of the project was changed. The work is still marked unsaved.")),
				std::string::npos)
				<< told[0];
			ASSERT_EQ(window->Current_Mode(), MODE_GRID);
			EXPECT_TRUE(Grid()->Is_Modified());
		}
}

// One save of every module writes each file once: the transport files, which the wells
// save with their concentrations, too (a file written twice was work, and its failure was
// told twice).
TEST_F(SaveRoad, ASaveOfEveryModuleWritesEachFileOnce)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	Start(Path("site.gvf"));
	Put(10400); // "&Input": grid mode
	static std::map<std::string, int> writes;
	writes.clear();
	gv_save_step = [](const char *step, const std::string &path) {
		if (std::string(step) == "written")
			++writes[path];
	};
	Put(10206); // "&Save"
	gv_save_step = nullptr;
	EXPECT_EQ(Told(0), std::vector<std::string>{});
	ASSERT_GT(writes.count(Path("site.mtn")), 0u);
	for (const auto &[path, count] : writes)
		EXPECT_EQ(count, 1) << path;
}

// A grid-mode save that fails leaves the input the last run read on disk: the project file
// written as the program ends still says the model was run.
TEST_F(SaveRoad, AFailedGridSaveLeavesTheModelRunAsTheFilesOnDiskAre)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	std::string project = Read(Path("site.gvf"));
	const size_t at = project.find("MODEL NOT RUN\n");
	ASSERT_NE(at, std::string::npos);
	project.replace(at, std::strlen("MODEL NOT RUN"), "MODEL RUN");
	Write(Path("site.gvf"), project);
	const std::string grid = Read(Path("site.gvg"));
	Start(Path("site.gvf"));
	Stay_When_Asked_Again();
	Add_Column();
	ASSERT_FALSE(HasFatalFailure());
	const size_t boxes = app->Modal_Texts().size();
	With_File_Size_Limit(grid.size() - 1, [&] {
		Press("Menu");
		Press_In("SAVE_FILE_WINDOW", "&Yes");
		return 0;
	});
	ASSERT_EQ(Told(boxes).size(), 1u);
	// The work is let go, and the program ends.
	if (window->Current_Mode() != 0)
	{
		Press("Menu");
		Press_In("SAVE_FILE_WINDOW", "&No");
	}
	Close();
	EXPECT_EQ(Read(Path("site.gvg")), grid);
	const std::string written = Read(Path("site.gvf"));
	EXPECT_NE(written.find("\nMODEL RUN\n"), std::string::npos) << written;
	EXPECT_EQ(written.find("MODEL NOT RUN"), std::string::npos) << written;
}

// The run settings are saved only beside the grid on disk: after a grid-mode save that
// failed, Run asks about the grid first; Yes under the same fault stays in grid mode and
// writes nothing, and No takes the grid back from disk before the Run mode is entered, so
// the settings its leaving writes are those of the saved grid.
TEST_F(SaveRoad, TheRunSettingsAreNeverSavedForAGridThatFailedToSave)
{
	Make_Saved_Project();
	ASSERT_FALSE(HasFatalFailure());
	const std::string grid = Read(Path("site.gvg"));
	const std::string settings = Read(Path("site.GVR"));
	Start(Path("site.gvf"));
	Stay_When_Asked_Again();
	Add_Column();
	ASSERT_FALSE(HasFatalFailure());
	With_File_Size_Limit(grid.size() - 1, [&] {
		Put(10206); // "&Save": it fails
		Put(10420); // "&Run"
		EXPECT_STREQ(Front()->ClassName(), "SAVE_FILE_WINDOW");
		Press_In("SAVE_FILE_WINDOW", "&Yes"); // it fails again, and asks again: Cancel
		return 0;
	});
	Told(0);
	EXPECT_EQ(window->Current_Mode(), MODE_GRID);
	EXPECT_TRUE(Grid()->Unsaved());
	EXPECT_EQ(Read(Path("site.GVR")), settings);
	Put(10420); // "&Run" once more
	ASSERT_STREQ(Front()->ClassName(), "SAVE_FILE_WINDOW");
	Press_In("SAVE_FILE_WINDOW", "&No");
	EXPECT_EQ(window->Model_Domain()->Columns(), COLUMNS);
	Put(10420); // "&Run" from the main menu
	ASSERT_EQ(window->Current_Mode(), MODE_RUN);
	Put(12150); // back: the run settings are written for the grid on disk
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_EQ(Read(Path("site.gvg")), grid);
	EXPECT_EQ(Told(0), std::vector<std::string>{});
}

} // namespace
