// Every item of every menu of the main window, chosen in every mode the menus change with:
// each shows something (a window, a message, a mode, a hint, a check mark, a file written)
// or is grey, and the user gets back out of it (Cancel, Close, Esc or the close box) to a
// main window whose menus open.
#include "fullroad.h"

#include "tests/results/resfix.h"
#include "tests/translate/tranfix.h"

#include "annotate/install.h"
#include "calibration/install.h"
#include "contour/cn_inst.h"
#include "particles/install.h"
#include "particles/pl_install.h"
#include "boundaries/obs_list.h"
#include "properties/propdef.h"
#include "results/install.h"
#include "results/zbud_mod.h"
#include "shell/splash.h"
#include "translate/install.h"
#include "translate/mp_run.h"
#include "translate/packages.h"
#include "widgets/helpbar.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using PATH = std::vector<const char *>;
const int RUN_MODE = 15;

// What the user can see of the program besides the map.
struct SNAPSHOT
{
	std::vector<UIW_WINDOW *> windows;
	std::vector<std::string> names;
	int mode = 0;
	std::string title, hint, menu;
	std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
	std::map<std::string, int> layers;
	size_t modal = 0;
};

// A mode the menus change with, reached from the main menu of a freshly opened project:
// each step a menu path, or the run type where the run asks for one.
struct STATE
{
	std::string name;
	std::vector<PATH> steps;
	int mode;
	int whole;       // every item; else those of EVERY_MODE_ITEMS and the mode's own
	int results = 0; // on the project of a run, with its heads
};

// Items the walk leaves alone, and why.
struct SKIP
{
	const char *item;
	const char *reason;
};
const SKIP SKIPS[] = {
	{"&File > e&Xit", "ends the program; the program tests end it"},
};

// The modes that share a menu set share its items: the walk chooses every item in the first
// mode of a set, and in the others the items that act on the mode itself (with the mode's
// own item). GV_MENU_WALK_ALL=1 chooses every item in every mode.
const char *const EVERY_MODE_ITEMS[] = {"&File > &Save", "&File > &Main Menu", "&File > &Export ASCII"};

const std::vector<std::pair<PATH, int>> FLOW_INPUT_MODES = {{{"&Grid"}, 1}, {{"&Wells"}, 2},
	{{"&Properties", "&Conductivity"}, 3}, {{"&Properties", "&Storage"}, 13}, {{"&Boundaries", "&Constant Head"}, 4},
	{{"&Boundaries", "&Rivers"}, 5}, {{"&Boundaries", "&G.H.B"}, 6}, {{"&Boundaries", "&Drain"}, 7},
	{{"&Boundaries", "&Wall"}, 8}, {{"&Boundaries", "Rec&harge"}, 10}, {{"&Boundaries", "&Evapotranspiration"}, 11},
	{{"P&articles"}, 14}, {{"&Calibrate"}, 30}, {{"A&nnotate"}, 31}, {{"&ZBud"}, 32}};
const std::vector<std::pair<PATH, int>> TRANSPORT_INPUT_MODES = {{{"&Initial Conc."}, 35},
	{{"&Boundaries", "&Constant Conc."}, 39}, {{"&Boundaries", "&Recharge Conc."}, 36},
	{{"&Boundaries", "&Evapotr. Conc."}, 37}, {{"&Boundaries", "&Point Source"}, 38}, {{"&Calibrate"}, 33},
	{{"&Dispersion"}, 34}, {{"C&hem. Reaction"}, 42}};
const std::vector<std::pair<PATH, int>> RESULT_VIEWS = {{{"&Contours", "Head &Equipotentials"}, 16},
	{{"&Contours", "Head &Difference"}, 27}, {{"&Contours", "Head &Flux"}, 28}, {{"&Contours", "&Drawdown"}, 18},
	{{"&Contours", "E&levation"}, 40}, {{"&Contours", "&Net Recharge"}, 26}, {{"&Contours", "&Water Table"}, 29},
	{{"&Contours", "MT3D &Concentration"}, 23}, {{"&Velocities"}, 17}, {{"&Pathlines"}, 19}, {{"&Zbud"}, 21},
	{{"Cali&brate", "&Heads"}, 22}, {{"Cali&brate", "&Concentrations"}, 24}, {{"&Annotate"}, 25}};

std::vector<STATE> States()
{
	const int all = std::getenv("GV_MENU_WALK_ALL") != nullptr;
	std::vector<STATE> states = {{"main menu", {}, 0, 1}};
	for (const auto &mode : FLOW_INPUT_MODES)
		states.push_back({"input " + std::string(mode.first.back()), {{"&Input"}, mode.first}, mode.second,
			all || &mode == &FLOW_INPUT_MODES.front()});
	for (const auto &mode : TRANSPORT_INPUT_MODES)
		states.push_back({"transport input " + std::string(mode.first.back()), {{"&Input"}, {"&MT3D"}, mode.first},
			mode.second, all || &mode == &TRANSPORT_INPUT_MODES.front()});
	for (const char *type : {"Transient", "Steady State"})
	{
		states.push_back({std::string("run ") + type, {{"&Run"}, {type}}, RUN_MODE, 1});
		states.push_back({std::string("transport run ") + type, {{"&Run"}, {type}, {"&MT3D"}}, RUN_MODE, 1});
	}
	for (const auto &view : RESULT_VIEWS)
		states.push_back({"results " + std::string(view.first.back()), {{"&Output"}, view.first}, view.second,
			all || &view == &RESULT_VIEWS.front(), 1});
	return states;
}

// The program's services as gvdr installs them at start; the test takes them down again
// for the road tests that follow in the same program.
class MenuWalk : public FullRoad
{
protected:
	// The main window on the project; modal boxes are read and answered as a cautious user
	// does (Cancel, No, else OK).
	void Begin(const std::string &project)
	{
		Start(project);
		app->Set_Responder([this](UIW_WINDOW *box) {
			std::string all;
			for (const std::string &text : KIT_TEST_APPLICATION::Texts(box))
				all += text + "|";
			modal_seen.push_back(all);
			for (const char *answer : {"&Cancel", "Cancel", "&No", "&OK", "OK", "&Yes"})
				if (UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(box, answer))
				{
					app->Click(button);
					return;
				}
		});
	}
	static std::string Menu_Text(UIW_WINDOW *menu, int depth)
	{
		std::string text;
		for (UI_WINDOW_OBJECT *object = menu ? menu->First() : nullptr; object; object = object->Next())
		{
			UIW_POP_UP_ITEM *item = static_cast<UIW_POP_UP_ITEM *>(object);
			if (item->Separator())
				continue;
			text += std::string(depth, ' ') + item->DataGet() + (item->Selectable() ? "" : " (grey)") +
					((item->mniFlags & MNIF_CHECK_MARK) ? " (checked)" : "") + "\n";
			text += Menu_Text(item->Menu(), depth + 1);
		}
		return text;
	}
	SNAPSHOT Look()
	{
		SNAPSHOT s;
		for (UIW_WINDOW *w : app->Windows())
			if (w != window)
			{
				s.windows.push_back(w);
				s.names.push_back(w->ClassName());
			}
		s.mode = window->Current_Mode();
		s.title = window->Title_Text();
		s.hint = window->Status_Bar()->Hint_Field()->DataGet();
		s.menu = Menu_Text(window->Menu_Bar(), 0);
		for (const auto &entry : fs::directory_iterator(folder))
			if (entry.is_regular_file())
				s.files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
		LAYER_LIST *layers = window->Drawing_Manager()->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			s.layers[layer->Layer_Name()] = layer->Visible();
		s.modal = modal_seen.size();
		return s;
	}
	// What changed that the user sees; the hints the menus show as the pointer passes their
	// items do not count.
	std::string Difference(const SNAPSHOT &a, const SNAPSHOT &b, const std::vector<std::string> &passing_hints)
	{
		std::string d;
		for (size_t i = 0; i < b.windows.size(); ++i)
			if (std::find(a.windows.begin(), a.windows.end(), b.windows[i]) == a.windows.end())
				d += std::string(" window '") + b.windows[i]->Title_Text() + "'";
		for (size_t i = a.modal; i < b.modal; ++i)
			d += " message '" + modal_seen[i] + "'";
		if (a.mode != b.mode)
			d += " mode " + std::to_string(b.mode);
		if (a.title != b.title)
			d += " title '" + b.title + "'";
		if (a.hint != b.hint &&
			std::find(passing_hints.begin(), passing_hints.end(), b.hint) == passing_hints.end())
			d += " hint '" + b.hint + "'";
		if (a.menu != b.menu)
			d += " menus";
		for (auto &f : b.files)
			if (!a.files.count(f.first) || a.files.at(f.first) != f.second)
				d += " file " + f.first;
		for (auto &l : b.layers)
			if (!a.layers.count(l.first) || a.layers.at(l.first) != l.second)
				d += " layer '" + l.first + "'";
		return d;
	}
	// The front window shown that was not there before.
	UIW_WINDOW *New_Window(const SNAPSHOT &before)
	{
		for (UIW_WINDOW *w : app->Windows())
			if (w != window && std::find(before.windows.begin(), before.windows.end(), w) == before.windows.end())
				return w;
		return nullptr;
	}
	int Still_There(const SNAPSHOT &before, UIW_WINDOW *front)
	{
		return app->windowManager->Is_Shown(front) && New_Window(before) == front;
	}
	static int Shows_Any(UIW_WINDOW *window, std::initializer_list<const char *> texts)
	{
		for (const char *text : texts)
			if (KIT_TEST_APPLICATION::Find_Text(window, text))
				return 1;
		return 0;
	}
	// Leaves every window the item opened as a user does: a dialog with an OK and a Cancel
	// (or Close) by Esc, which leaves it as its Cancel does (those Esc left up are named in
	// `esc_kept`); else its Cancel or Close, else Esc, else the close box. Answers the
	// windows that none of these took down (the test takes them down).
	std::string Leave(const SNAPSHOT &before)
	{
		std::string trapped;
		for (int guard = 0; guard < 12; ++guard)
		{
			UIW_WINDOW *front = New_Window(before);
			if (!front)
				break;
			if (Shows_Any(front, {"&OK", "OK"}) && Shows_Any(front, {"&Cancel", "Cancel", "&Close", "Close"}))
			{
				app->Key(KIT_KEY_ESCAPE, 0, nullptr, front);
				app->Drain();
				if (!Still_There(before, front))
					continue;
				esc_kept += std::string(" ") + front->ClassName();
			}
			for (const char *answer : {"&Cancel", "Cancel", "&Close", "Close"})
				if (UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(front, answer))
				{
					app->Click(button);
					app->Drain();
					break;
				}
			if (Still_There(before, front))
			{
				app->Key(KIT_KEY_ESCAPE, 0, nullptr, front);
				app->Drain();
			}
			if (Still_There(before, front))
			{
				UI_EVENT close(E_MSWINDOWS);
				close.message.hwnd = front->Own_Native();
				close.message.message = WM_CLOSE;
				close.Set_Target(front);
				app->eventManager->Put(close);
				app->Drain();
			}
			if (Still_There(before, front))
			{
				trapped += std::string(" ") + front->ClassName();
				app->windowManager->Close(front);
				app->Drain();
			}
		}
		return trapped;
	}
	// The main menu works: nothing but the main window is left, and its first menu opens
	// and closes.
	void Expect_Menus_Work(const std::string &where)
	{
		EXPECT_EQ(app->windowManager->Modal_Window(), nullptr) << where;
		UIW_POP_UP_ITEM *first = static_cast<UIW_POP_UP_ITEM *>(window->Menu_Bar()->First());
		ASSERT_NE(first, nullptr) << where;
		app->Click(first);
		app->Drain();
		EXPECT_TRUE(first->Menu() && first->Menu()->Is_Open()) << where << ": its menu '" << first->DataGet() << "'";
		app->Key(KIT_KEY_ESCAPE);
		app->Drain();
		EXPECT_FALSE(first->Menu() && first->Menu()->Is_Open()) << where;
	}
	// The items of a menu, each as its path of texts.
	static void Items(UIW_WINDOW *menu, std::vector<std::string> path, std::vector<std::vector<std::string>> &out)
	{
		for (UI_WINDOW_OBJECT *object = menu ? menu->First() : nullptr; object; object = object->Next())
		{
			UIW_POP_UP_ITEM *item = static_cast<UIW_POP_UP_ITEM *>(object);
			if (item->Separator())
				continue;
			std::vector<std::string> here = path;
			here.push_back(item->DataGet());
			if (item->Menu() && item->Has_Items())
				Items(item->Menu(), here, out);
			else
				out.push_back(here);
		}
	}
	// The items along the path, or none when a text is missing.
	std::vector<UIW_POP_UP_ITEM *> Along(const std::vector<std::string> &path)
	{
		std::vector<UIW_POP_UP_ITEM *> items;
		UI_WINDOW_OBJECT *menu = window->Menu_Bar();
		for (const std::string &text : path)
		{
			UIW_POP_UP_ITEM *item = menu ? static_cast<UIW_POP_UP_ITEM *>(KIT_TEST_APPLICATION::Find_Text(menu, text.c_str())) : nullptr;
			if (!item)
				return {};
			items.push_back(item);
			menu = item->Menu();
		}
		return items;
	}
	// A window a step of the way opened: a default value asked for is taken as offered, a
	// save question is answered yes.
	void Settle()
	{
		for (int guard = 0; guard < 6; ++guard)
		{
			UIW_WINDOW *front = Front();
			if (!front || front == window || std::string(front->ClassName()) == "RUN_TYPE_DIALOG")
				return;
			for (const char *answer : {"&Yes", "&OK", "OK"})
				if (UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(front, answer))
				{
					app->Click(button);
					app->Drain();
					break;
				}
			if (Front() == front)
				Leave(SNAPSHOT());
		}
	}
	// The main menu through "&Main Menu", as the user goes back to it.
	int Back_To_Main_Menu()
	{
		if (!Look().windows.empty())
			return 0;
		if (window->Current_Mode() == 0)
			return 1;
		std::vector<UIW_POP_UP_ITEM *> along = Along({"&File", "&Main Menu"});
		if (along.size() != 2 || !along.back()->Selectable())
			return 0;
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
		Settle();
		return window->Current_Mode() == 0 && Look().windows.empty();
	}
	// The state from the main menu of the project.
	void Enter(const STATE &state)
	{
		++enters;
		const std::string &wanted = state.results ? results_project : project;
		if (!app || std::string(window->Title_Text()).find(wanted) == std::string::npos || !Back_To_Main_Menu())
		{
			Close();
			Begin(wanted);
		}
		for (const PATH &step : state.steps)
		{
			// The run type is asked on the first entry into the run section; after that it
			// is chosen with "Run Type" of the Basic menu.
			const std::string first = step[0];
			if ((first == "Transient" || first == "Steady State") &&
				std::string(Front()->ClassName()) != "RUN_TYPE_DIALOG")
				Choose_Menu(app, window->Menu_Bar(), {"&Basic", "&Run Type"});
			if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
			{
				Press_In("RUN_TYPE_DIALOG", step[0]);
				Press_In("RUN_TYPE_DIALOG", "&OK");
			}
			else
				Choose_Menu(app, window->Menu_Bar(), step);
			Settle();
		}
		entered = Look();
		ASSERT_EQ(entered.mode, state.mode) << state.name;
		// The item of the mode the window is in would do nothing: it is grey.
		if (state.mode != 0 && state.mode != RUN_MODE)
		{
			const PATH &own = state.steps.back();
			std::vector<UIW_POP_UP_ITEM *> along = Along(std::vector<std::string>(own.begin(), own.end()));
			ASSERT_EQ(along.size(), own.size()) << state.name;
			EXPECT_FALSE(along.back()->Selectable()) << state.name;
		}
	}
	int In_State()
	{
		SNAPSHOT now = Look();
		return now.mode == entered.mode && now.title == entered.title && now.menu == entered.menu && now.windows.empty();
	}
	// Back to the state after an item moved away from it: through the menus when its last
	// step is at hand, else from the project anew.
	void Return_To(const STATE &state)
	{
		if (In_State())
			return;
		if (!state.steps.empty() && Look().windows.empty())
		{
			const PATH &last = state.steps.back();
			std::vector<UIW_POP_UP_ITEM *> along = Along(std::vector<std::string>(last.begin(), last.end()));
			if (along.size() == last.size() &&
				std::all_of(along.begin(), along.end(), [](UIW_POP_UP_ITEM *item) { return item->Selectable(); }))
			{
				Choose_Menu(app, window->Menu_Bar(), last);
				Settle();
				if (In_State())
					return;
			}
		}
		Enter(state);
	}
	static int Acts_On_Mode(const STATE &state, const std::vector<std::string> &path)
	{
		std::string name;
		for (auto &p : path)
			name += (name.empty() ? "" : " > ") + p;
		for (const char *item : EVERY_MODE_ITEMS)
			if (name == item)
				return 1;
		const PATH &own = state.steps.back();
		return std::equal(path.begin(), path.end(), own.begin(), own.end());
	}
	int Skipped(const std::string &item)
	{
		for (const SKIP &skip : SKIPS)
			if (item == skip.item)
				return 1;
		return 0;
	}
	void Walk(const STATE &state)
	{
		Enter(state);
		std::vector<std::vector<std::string>> items;
		Items(window->Menu_Bar(), {}, items);
		ASSERT_FALSE(items.empty()) << state.name;
		const int trace = std::getenv("GV_MENU_WALK_TRACE") != nullptr;
		for (const auto &path : items)
		{
			std::string name;
			for (auto &p : path)
				name += (name.empty() ? "" : " > ") + p;
			std::string where = state.name + ": " + name;
			if (Skipped(name))
			{
				++skipped;
				continue;
			}
			if (!state.whole && !Acts_On_Mode(state, path))
				continue;
			Return_To(state);
			std::vector<UIW_POP_UP_ITEM *> along = Along(path);
			ASSERT_EQ(along.size(), path.size()) << where;
			if (std::any_of(along.begin(), along.end(), [](UIW_POP_UP_ITEM *item) { return !item->Selectable(); }))
			{
				if (trace)
					std::printf("%s => grey\n", where.c_str());
				++greyed;
				continue;
			}
			std::vector<std::string> passing;
			for (UIW_POP_UP_ITEM *item : along)
				passing.push_back(Find_Hint(Hint_Table(), item->helpContext)->hint);
			SNAPSHOT before = Look();
			std::vector<const char *> texts;
			for (auto &p : path)
				texts.push_back(p.c_str());
			Choose_Menu(app, window->Menu_Bar(), texts);
			int exited = std::find(app->Answers().begin(), app->Answers().end(), L_EXIT) != app->Answers().end();
			std::string seen = Difference(before, Look(), passing);
			esc_kept.clear();
			std::string trapped = Leave(before);
			if (trace)
				std::printf("%s =>%s%s%s\n", where.c_str(), exited ? " exit" : "", seen.c_str(),
					(trapped.empty() ? std::string() : " TRAPPED" + trapped).c_str());
			EXPECT_TRUE(exited || !seen.empty()) << where << ": nothing to see";
			EXPECT_EQ(trapped, "") << where << ": no way out of it";
			EXPECT_EQ(esc_kept, "") << where << ": Esc did not leave it";
			++chosen;
			if (exited)
			{
				Enter(state);
				continue;
			}
			Expect_Menus_Work(where);
		}
	}
	// A small model of each kind the menus serve: wells, properties, both kinds of
	// boundaries and the transport engine.
	void Make_Project()
	{
		Engine("MT3D96");
		Begin("");
		Make_Model("walk", {3, 0, 300, 3, 0, 300, 2, 0, 20});
		MODEL_DOMAIN *domain = window->Model_Domain();
		Ask(window, RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 5.0, 5.0, 0.5));
		PROPERTY_LIST *storage = Ask(window, RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		for (int r = 0; r < 3; ++r)
		{
			Set_Condition(domain->Cell(1, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 20.0}});
			Set_Condition(domain->Cell(1, 2, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 18.0}});
		}
		Put(10400); // "&Input"
		Put(10206); // "&Save"
		Put(10116); // "&Main Menu"
		Close();
		project = Path("walk.gvf");
	}
	// The small project of the results tests as a run left it, with its heads and
	// drawdowns.
	void Make_Results_Project()
	{
		for (const auto &entry : fs::directory_iterator(GV_TEST_DATA "/runsite"))
			fs::copy_file(entry.path(), folder / entry.path().filename());
		std::stringstream text;
		text << std::ifstream(Path("site.gvf")).rdbuf();
		std::string gvf = text.str();
		gvf.replace(gvf.find("MODEL NOT RUN"), 13, "MODEL RUN");
		std::ofstream(Path("site.gvf")) << gvf;
		results_project = Path("site.gvf");
		Begin(results_project);
		MODEL_DOMAIN *domain = window->Model_Domain();
		int columns = domain->Columns(), rows = domain->Rows(), layers = domain->Layers();
		Close();
		Write_Marked_Result(folder / "site.HDS", columns, rows, layers, {1.0f, 2.0f},
			[](int t, int k, int, int c) { return static_cast<float>(20.0 - k - 0.5 * c - 0.01 * t); });
		Write_Marked_Result(folder / "site.DDN", columns, rows, layers, {1.0f, 2.0f},
			[](int t, int, int r, int c) { return static_cast<float>(2 * c + r + t); }, "        DRAWDOWN");
		Write_Marked_Result(folder / "site.UCN", columns, rows, layers, {1.0f, 2.0f},
			[](int t, int, int r, int c) { return static_cast<float>(c + r + t); }, "   CONCENTRATION", true);
	}
	std::vector<std::string> modal_seen;
	std::string project, results_project;
	SNAPSHOT entered;
	int chosen = 0, greyed = 0, skipped = 0, enters = 0;
	std::string esc_kept; // the dialogs with OK and Cancel that Esc left up, as Leave found them
};

TEST_F(MenuWalk, EveryItemShowsSomethingAndLetsTheUserOut)
{
	Make_Project();
	Make_Results_Project();
	const char *only = std::getenv("GV_MENU_WALK_ONLY");
	for (const STATE &state : States())
	{
		if (only && std::string("|") .append(only).append("|").find("|" + state.name + "|") == std::string::npos &&
			state.name.find(only) == std::string::npos)
			continue;
		SCOPED_TRACE(state.name);
		auto t0 = std::chrono::steady_clock::now();
		Walk(state);
		if (std::getenv("GV_MENU_WALK_TRACE"))
			std::printf("state %s: %.2f s, %d enters\n", state.name.c_str(),
				std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), enters);
	}
	std::printf("menu walk: %d items chosen, %d grey, %d skipped\n", chosen, greyed, skipped);
}

} // namespace
