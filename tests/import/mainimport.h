// The real main window with the import's own services, driven as a user drives File >
// Import > MODFLOW: the menus, the files picked, the base point, the dialogs answered.
#pragma once

#include "properties/kprp_dlg.h"

#include "fullset.h"
#include "tests/shell/windowsteps.h"

#include "core/projinfo.h"
#include "core/tracelog.h"
#include "import/basept.h"
#include "import/install.h"
#include "kit/kit_test.h"
#include "kit/ui_msg.h"
#include "properties/install.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "widgets/events.h"
#include "translate/runwin.h"
#include "widgets/statuswin.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <vector>

// The values of the array records of a binary head file with record markers.
inline std::vector<float> Head_Values(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::vector<float> values;
	int32_t length = 0;
	while (file.read(reinterpret_cast<char *>(&length), 4))
	{
		std::vector<char> record(static_cast<size_t>(length));
		file.read(record.data(), length);
		file.read(reinterpret_cast<char *>(&length), 4);
		if (record.size() != 44)
			for (size_t i = 0; i + 4 <= record.size(); i += 4)
			{
				float v;
				std::memcpy(&v, &record[i], 4);
				values.push_back(v);
			}
	}
	return values;
}

class MainImport : public ImportTest
{
protected:
	void SetUp() override
	{
		ImportTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = std::filesystem::weakly_canonical(folder);
		std::filesystem::current_path(folder);
		Install_Import_Services();
		Install_Property_Services();
		Trace_Log_Switch(1, Path("gvdr.log").c_str());
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		app->Set_Responder([this](UIW_WINDOW *question) {
			std::string title = question->Title_Text();
			asked.push_back(title);
			if (ZAF_MESSAGE_WINDOW *message = dynamic_cast<ZAF_MESSAGE_WINDOW *>(question))
				messages[title] = message->Message();
			shown[title] = KIT_TEST_APPLICATION::Texts(question);
			heights[title] = question->relative.Height();
			app->eventManager->Put(UI_EVENT(answers.count(title) ? answers[title] : DLG_OK));
		});
		// As a new user answers: the data set imported whatever the project will not hold of
		// it, no DXF file, no look at the K database.
		answers["MODFLOW Data Set Check"] = DLG_YES;
		answers["Levanto Data Set Check"] = DLG_YES;
		answers["Basepoint from DXF"] = DLG_NO;
		answers["Edit/View K Property Database?"] = DLG_NO;
		argument_texts = {(folder / "gvdr").string()};
		arguments = {argument_texts[0].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments.data());
		app->windowManager->Add(window);
		app->Drain();
	}
	void TearDown() override
	{
		if (app)
		{
			app->windowManager->Subtract(window);
			delete window;
			delete app;
		}
		Set_MODFLOW_Import_Services(nullptr);
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, nullptr);
		Trace_Log_Switch(0);
		Project_Info().Clear();
		ImportTest::TearDown();
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }
	void Press_In(const char *class_name, const char *button)
	{
		ASSERT_STREQ(Front()->ClassName(), class_name);
		app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), button));
		app->Drain();
	}
	// The layer elevations as the data set gives them, confirmed when the import shows them.
	void Confirm_Elevations()
	{
		if (std::string(Front()->ClassName()) == "IMPORT_ELEVATIONS_WINDOW")
			Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
	}
	// The storage the data set does not give, as a new user types it in "Default S
	// Properties" when the import asks (nothing when it does not).
	void Define_Storage()
	{
		if (std::string(Front()->ClassName()) != "DEFAULT_STORAGE_WINDOW")
			return;
		DEFAULT_STORAGE_WINDOW *storage = static_cast<DEFAULT_STORAGE_WINDOW *>(Front());
		const char *values[] = {"1e-5", "0.2", "0.25", "0.3"};
		for (int i = 0; i < 4; ++i)
			if (storage->Field(i))
			{
				app->Focus(storage->Field(i));
				app->Drain();
				app->Type(values[i]);
			}
		app->Focus(storage->Field(2));
		app->Drain();
		Press_In("DEFAULT_STORAGE_WINDOW", "&OK");
	}
	// File > Import > MODFLOW up to the base point: the basic file, the project, the units.
	void Start(const char *bas, const char *target = "new")
	{
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
		Choose_File(app, bas);
		Choose_File(app, target);
		Press_In("IMPORT_UNITS_WINDOW", "&OK");
	}
	// Then the base point 1000, 2000.
	void Base_Point()
	{
		ASSERT_STREQ(Front()->ClassName(), "MODEL_BASE_POINT_WINDOW");
		EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[1], "Enter minimum X [m]");
		app->Type("1000");
		static_cast<MODEL_BASE_POINT_WINDOW *>(Front())->Y_Field()->Set_Value(2000);
		Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
	}
	// The Status window's three lines while it is shown.
	std::vector<std::string> Status_Lines()
	{
		std::vector<std::string> lines;
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "STATUS_WINDOW")
				for (int i = 0; i < STATUS_WINDOW::LINES; ++i)
					lines.push_back(static_cast<STATUS_WINDOW *>(object)->Line(i));
		return lines;
	}
	// The Status window shown, or null.
	STATUS_WINDOW *Status()
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "STATUS_WINDOW")
				return static_cast<STATUS_WINDOW *>(object);
		return nullptr;
	}
	// The lines the trace log holds from a source module, in order.
	std::vector<std::string> Traces(const std::string &module)
	{
		std::vector<std::string> lines;
		std::istringstream log(Read("gvdr.log"));
		std::string line;
		while (std::getline(log, line))
			if (line.find("File:" + module + " ") != std::string::npos && line.find("Message:") != std::string::npos)
				lines.push_back(line.substr(line.find("Message:") + 8));
		return lines;
	}
	// The files of the test's folder that a project of the name has (its lock, there while
	// the project is open, is no file of the project).
	std::vector<std::string> Project_Files(const std::string &project = "new")
	{
		std::vector<std::string> names;
		for (const auto &entry : std::filesystem::directory_iterator(folder))
		{
			std::string name = entry.path().filename().string();
			if (name.rfind(project + ".", 0) == 0 && name != project + ".lock")
				names.push_back(name);
		}
		std::sort(names.begin(), names.end());
		return names;
	}
	std::string Project_Path() { return Ask(window, RET_PROJECT_PATH); }
	// A menu item's event, and everything that follows from it.
	void Put(EVENT_TYPE type)
	{
		app->eventManager->Put(UI_EVENT(type));
		app->Drain();
	}
	// The project's run as the program's folder gives it (the engine list and controller
	// beside gvdr), every engine the first of its kind; then "&Run".
	void Open_Run_Menu()
	{
		for (const char *name : {"ENGINE.DAT", "cordo", "gvdr.ini"})
			if (!std::filesystem::exists(Path(name)))
				std::filesystem::create_symlink(std::string(GV_BIN_DIR) + "/" + name, Path(name));
		std::filesystem::create_directories(Path("temp"));
		setenv("GVTEMP", Path("temp").c_str(), 1);
		for (int &engine : engine_selections)
			engine = 1;
		Put(10420); // "&Run"
	}
	// A steady-state run with the PCG2 solver; its parameters window is left open.
	void Steady_State_With_PCG2()
	{
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		{
			Press_In("RUN_TYPE_DIALOG", "Steady State");
			Press_In("RUN_TYPE_DIALOG", "&OK");
		}
		Put(12100); // "&Solver": one that MODFLOW-96 reads
		Press_In("SOLVER_SELECTION_WINDOW", "PCG2");
		Press_In("SOLVER_SELECTION_WINDOW", "&OK");
		ASSERT_STREQ(Front()->ClassName(), "PCG2_PARAMETERS_WINDOW");
	}
	// "R&un" MODFLOW, waited for (ten minutes at the most).
	void Run_Modflow()
	{
		Put(12118);
		EXPECT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		if (std::string(Front()->ClassName()) == "SELECT_MODEL_WINDOW")
		{
			if (!(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() & 1))
				Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
			Press_In("SELECT_MODEL_WINDOW", "&OK");
		}
		for (int round = 0; round < 600 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
		unsetenv("GVTEMP");
	}

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::map<std::string, EVENT_TYPE> answers;
	std::vector<std::string> asked;
	std::map<std::string, std::string> messages; // the text of each message window seen, by title
	std::map<std::string, std::vector<std::string>> shown; // the texts each window asking showed, by title
	std::map<std::string, int> heights;                   // and its height in pixels
	std::vector<std::string> argument_texts;
	std::vector<char *> arguments;
};
