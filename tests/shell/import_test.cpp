// The main window importing MODFLOW and LEVANTO data sets through its chains of windows,
// with stand-in model-import services that note what they are asked: the order in which
// files are read, the progress and trace lines, how errors, missing files and cancellations
// end an import, and the new project it opens.
#include "modtest.h"
#include "tests/core/tempfolder.h"
#include "windowsteps.h"

#include "core/projinfo.h"
#include "core/tracelog.h"
#include "core/units.h"
#include "kit/kit_test.h"
#include "kit/uiw_frame.h"
#include "platform/files.h"
#include "shell/import.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/statuswin.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// Cuts the folder off, so that recorded calls compare equal whatever temporary folder the test
// runs in: "/tmp/x/model.bas" is noted as "model.bas".
std::string Base_Name(const std::string &path)
{
	return fs::path(path).filename().string();
}

// The status window's lines while it is shown.
std::string Status_Lines(UI_WINDOW_MANAGER *manager)
{
	// Walks the windows from the manager's first one. The class name is the only thing that
	// justifies the cast below, so the comparison has to stay in front of it.
	for (UI_WINDOW_OBJECT *object = manager->First(); object; object = object->Next())
		if (std::string(object->ClassName()) == "STATUS_WINDOW")
		{
			STATUS_WINDOW *status = (STATUS_WINDOW *)object;
			return status->Line(0) + " | " + status->Line(1) + " | " + status->Line(2);
		}
	return "(none)";
}

// Notes each request in `calls` and plays back what a test has set in its fields. Readers return 1
// for success and 0 for failure. A window method that returns nullptr leaves the import nothing to
// wait for, so the chain runs straight on to its next step.
class FAKE_MODFLOW : public MODFLOW_IMPORT_SERVICES
{
public:
	std::vector<std::string> calls;
	// Grows by one entry for each Read_Package call, the failing one included, so its size also
	// tells how many packages were reached.
	std::vector<std::string> status; // the status lines at each package read
	// Must be set before a package is read, since Status_Lines walks its windows. Assigning a
	// fresh FAKE_MODFLOW sets it back to null.
	UI_WINDOW_MANAGER *manager = nullptr;
	// A nonzero entry marks the package of that slot as part of the data set. The tests use 1 or
	// 30 + slot, and either will do.
	int iunit[MODFLOW_PACKAGE_SLOTS] = {};
	// With 2 the constant heads of slot 19 want a ".ch" file; with 1 the import asks for none,
	// even when slot 19 has a unit.
	int chd_option = 2;
	// `fail_slot` holds a slot number, and since 0 is a real slot, -1 stands for no failure. The
	// other three are plain flags.
	int fail_basic = 0, fail_layers = 0, fail_slot = -1, fail_write = 0;
	// Taken when the elevations are set, which proves that the digits typed by the user were
	// already in the record by then.
	int digits_seen = 0;

	int Read_Basic(imp_struc &record, MODEL_UNITS &units, std::string &error) override
	{
		calls.push_back("basic " + Base_Name(record.file_name));
		if (fail_basic)
		{
			error = "bad BAS header";
			return 0;
		}
		// Reached only on success: a failed read leaves the record's unit numbers and the caller's
		// units as they were.
		std::copy(iunit, iunit + MODFLOW_PACKAGE_SLOTS, record.iunit);
		record.chd_option = chd_option;
		units.time = 2; // hours
		return 1;
	}
	std::string Package_File(imp_struc &record, int slot) override
	{
		// As a MODFLOW-88 data set names its packages.
		static const std::map<int, const char *> extensions = {{0, ".bcf"}, {1, ".wel"}, {2, ".drn"}, {3, ".riv"},
			{4, ".evp"}, {6, ".ghb"}, {7, ".rch"}, {15, ".HFB"}, {19, ".ch"}};
		// at() throws for a slot that is not in the table, so a test may only switch on the slots
		// listed there. The name is built from the BAS file's: slot 1 of "model.bas" gives
		// "model.wel".
		std::string file = Project_Companion(record.bas_name, extensions.at(slot));
		// Only slot 4 has two spellings. ".evp" is tried first; if it is not found the answer is
		// ".evt", whether or not that file exists, which is why the message on missing files names
		// "model.evt".
		if (slot == 4 && Gv_Find_File(file).empty())
			file = Project_Companion(record.bas_name, ".evt");
		return file;
	}
	int Read_Layers(imp_struc &, const char *file, std::string &error) override
	{
		calls.push_back("layers " + Base_Name(file));
		// The text is set even when the read succeeds. The caller must go by the return value, and
		// an import that showed this text after a success would fail the tests that expect no
		// warnings.
		error = "bad layer type";
		return !fail_layers;
	}
	void Set_Layer_Elevations(imp_struc &record) override
	{
		calls.push_back("elevations");
		digits_seen = record.significant_digits;
	}
	int Read_Package(imp_struc &, int slot, const char *file, MODEL_UNITS &, std::string &error) override
	{
		// Noted before the result is decided, so a failing package still appears both in `calls`
		// and in `status`.
		calls.push_back("package " + std::to_string(slot) + " " + Base_Name(file));
		status.push_back(Status_Lines(manager));
		error = "bad record";
		return slot != fail_slot;
	}
	// This number turns up in the text of the K database question: "There are 12 values in the
	// database."
	int K_Count(imp_struc &) override { return 12; }
	int Write_Project(imp_struc &record, std::string &error) override
	{
		// Makes no file itself. The new.gvf that the tests read back is therefore written by the
		// shell's own code, and a failure here must keep it from appearing.
		calls.push_back("write " + Base_Name(record.target_name));
		error = "disk full";
		return !fail_write;
	}
	void Release(imp_struc &) override { calls.push_back("release"); }
	int ask_base_point = 0; // shows a window the user closes, else takes 1000, 500 at once
	UIW_WINDOW *Base_Point_Window(double *x, double *y, MODEL_UNITS *, EVENT_TYPE ok, EVENT_TYPE) override
	{
		// Noted before the point is overwritten below, so the entry shows what the import passed
		// in: 0,0 by default, or the point found in a drawing. The casts drop the decimals, giving
		// "1000" rather than "1000.000000".
		calls.push_back("base point window " + std::to_string(ok) + " at " + std::to_string((int)*x) + "," +
			std::to_string((int)*y));
		if (ask_base_point)
		{
			// The window has a title and no buttons, so nothing in it can send the `ok` event, and
			// x and y keep the values they came with.
			UIW_WINDOW *window = new UIW_WINDOW(5, 5, 20, 5);
			window->Add(new UIW_TITLE("Model Base Point"));
			return window;
		}
		*x = 1000.0;
		*y = 500.0;
		return nullptr;
	}
	UIW_WINDOW *Elevations_Window(imp_struc &, const char *unit, EVENT_TYPE ok, EVENT_TYPE cancel) override
	{
		// Writing the event numbers into the entry lets the expected lists check which step OK and
		// Cancel would lead to.
		calls.push_back("elevations window [" + std::string(unit) + "] " + std::to_string(ok) + " " +
			std::to_string(cancel));
		return nullptr;
	}
	UIW_WINDOW *K_Database_Window(imp_struc &, MODEL_UNITS *, EVENT_TYPE ok, EVENT_TYPE cancel) override
	{
		calls.push_back("k window " + std::to_string(ok) + " " + std::to_string(cancel));
		return nullptr;
	}
	UIW_WINDOW *Default_Storage_Window(imp_struc &, MODEL_UNITS *, EVENT_TYPE ok, EVENT_TYPE cancel) override
	{
		calls.push_back("storage window " + std::to_string(ok) + " " + std::to_string(cancel));
		return nullptr;
	}
};

// The LEVANTO counterpart: it logs each request, fails the one file type named in `failing`, and
// shows no windows, so an import runs from the chosen file names to its end without further input.
class FAKE_LEVANTO : public LEVANTO_IMPORT_SERVICES
{
public:
	std::vector<std::string> calls;
	// Written with its dot and in the case of the file name, such as ".PRP". Left empty, no
	// reading fails.
	std::string failing; // the extension of a file whose reading fails
	int aquifer = 0, leakage = 0, above_only = 0;

	// The common body of the six plain readers. It logs the label and the file, sets the error
	// text in either case, and returns 0 only if the file's extension equals `failing`.
	int Read(const char *what, const char *file, std::string &error)
	{
		calls.push_back(std::string(what) + " " + Base_Name(file));
		error = "bad line 3";
		return failing.empty() || Project_Extension(file) != failing;
	}
	void Reset() override { calls.push_back("reset"); }
	int Import_Grid(const char *file, std::string &error) override { return Read("grid", file, error); }
	int Import_Boundaries(const char *file, std::string &error) override { return Read("boundaries", file, error); }
	int Import_Observations(const char *file, std::string &error) override
	{
		return Read("observations", file, error);
	}
	int Import_Thickness(const char *file, std::string &error) override { return Read("thickness", file, error); }
	int Import_Properties(const char *file, std::string &error) override { return Read("properties", file, error); }
	int Import_Recharge(const char *file, std::string &error) override { return Read("recharge", file, error); }
	int Write_Observations_And_Wells(const char *target, std::string &) override
	{
		calls.push_back("wells " + Base_Name(target));
		return 1;
	}
	int Import_Particles(const char *file, const char *target, std::string &error) override
	{
		// Logs the target as well, so it does not go through Read(). It compares with a fixed
		// ".PAR", which keeps `failing` working the same way here.
		calls.push_back("particles " + Base_Name(file) + " " + Base_Name(target));
		error = "bad line 3";
		return failing != ".PAR";
	}
	int Write_Project(const char *target, std::string &) override
	{
		calls.push_back("write " + Base_Name(target));
		return 1;
	}
	void Release() override { calls.push_back("release"); }
	int Leaky_Above_Only(const char *file) override
	{
		calls.push_back("leaky above only? " + Base_Name(file));
		return above_only;
	}
	int Aquifer_Type() override { return aquifer; }
	int Leakage_Kind() override { return leakage; }
	// Differs from the length unit 0 of a project in metres, so a test can tell that the data
	// set's units reached the new project.
	void Copy_Units(MODEL_UNITS &units) override { units.length = 1; }
	UIW_WINDOW *Window(LEVANTO_WINDOW window, MODEL_UNITS *, EVENT_TYPE ok, EVENT_TYPE cancel) override
	{
		// The window is logged by its enumerator's number, so reordering LEVANTO_WINDOW would
		// change the strings the tests expect.
		calls.push_back("window " + std::to_string(window) + " " + std::to_string(ok) + " " + std::to_string(cancel));
		return nullptr;
	}
};

// Runs a real main window inside a test application, with the two fakes registered as import
// services. Tests send command events, choose files and press buttons, then compare the recorded
// calls, the trace log, the warnings and the project left open.
class Import : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		// Skipping returns from SetUp with `app` still null, and TearDown runs all the same; that
		// is why it tests `app` before taking anything down.
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		// Resolves links in the folder's path so that P() spells paths as the import reports them.
		// It has to come before the first use of P(). The change of current folder lets tests give
		// bare names such as "model.bas".
		folder = fs::weakly_canonical(folder);
		fs::current_path(folder);
		Remove_Recorders();
		// The services are registered by address and belong to this fixture, so TearDown has to
		// unregister them before the members are gone.
		Set_MODFLOW_Import_Services(&modflow);
		Set_LEVANTO_Import_Services(&levanto);
		Trace_Log_Switch(1, Path("gvdr.log").c_str());
		app = new KIT_TEST_APPLICATION;
		modflow.manager = app->windowManager;
		// Notes each event type before passing it on, except mouse and native window events.
		// Counting an event in `events` then shows whether a step was ever requested.
		app->Set_Dispatcher([this](const UI_EVENT &event) {
			if (event.type != E_MSWINDOWS && event.type != E_MOUSE)
				events.push_back(event.type);
			return Main_Dispatch(app->windowManager, event);
		});
		// The questions of the import, answered by their title.
		app->Set_Responder([this](UIW_WINDOW *window) {
			// Any title without an entry is answered with OK. Looking it up with count() first
			// keeps the map from gaining an entry for each window asked.
			std::string title = window->Title_Text();
			EVENT_TYPE answer = answers.count(title) ? answers[title] : DLG_OK;
			app->eventManager->Put(UI_EVENT(answer));
		});
		// These two defaults skip the drawing chooser and the K database window, so a plain import
		// stops only at the significant digits. Tests that want the other branches overwrite them.
		answers["Basepoint from DXF"] = DLG_NO;
		answers["Edit/View K Property Database?"] = DLG_NO;
		// `arguments` points into the string held by `argument_texts` and ends with a null, like
		// argv. Both are members, so the pointers stay valid as long as the window does.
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
			// The window leaves the manager before it is deleted, or the manager would be left
			// with a dangling pointer; the application that owns the manager goes last.
			app->windowManager->Subtract(window);
			delete window;
			delete app;
		}
		Trace_Log_Switch(0);
		Set_MODFLOW_Import_Services(nullptr);
		Set_LEVANTO_Import_Services(nullptr);
		// The project information is shared by the whole process and would carry over into the
		// next test.
		Project_Info().Clear();
		TempFolderTest::TearDown();
	}
	void Put(EVENT_TYPE type)
	{
		// Queues the event and drains the queue before returning, so a check on the next line sees
		// the result of the whole chain it set off.
		app->eventManager->Put(UI_EVENT(type));
		app->Drain();
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }
	// The :: is needed because this member hides the free function of the same name.
	void Choose_File(const std::string &name) { ::Choose_File(app, name); }
	void Press_In(const char *class_name, const char *button)
	{
		// A failed ASSERT here leaves only this helper; the calling test carries on with its next
		// line.
		ASSERT_STREQ(Front()->ClassName(), class_name);
		app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), button));
		app->Drain();
	}
	void Files(std::initializer_list<const char *> names)
	{
		// The content does not matter, as the fakes never open a file. The files only have to
		// exist for the import to find them.
		for (const char *name : names)
			Write(Path(name), "data\n");
	}
	// Through the MODFLOW chain up to the import's start: the BAS file, the project, the units.
	void Start_MODFLOW_Import(const char *target = "new")
	{
		// By the time this returns the fakes have handled the base point, the BAS file and the
		// layers. The import is then either waiting at the significant digits or already over
		// because of an error.
		Put(23005);
		Choose_File("model.bas");
		Choose_File(target);
		Press_In("IMPORT_UNITS_WINDOW", "&OK");
	}
	void Start_LEVANTO_Import(const char *target = "lev")
	{
		// There is no units window in this chain, since the units come from the data set through
		// Copy_Units. With no windows from the fake, the whole import is over when this returns.
		Put(26000);
		Choose_File("base.bdy");
		Choose_File(target);
	}
	std::vector<std::string> Warnings() { return Take_Warnings(app); }
	// The trace lines written from the import's own module.
	std::vector<std::string> Import_Traces()
	{
		std::vector<std::string> lines;
		std::istringstream log(Read(Path("gvdr.log")));
		std::string line;
		// Keeps lines that carry both marks and returns what follows "Message:", which is 8
		// characters long: "...Message:cleanup:" gives "cleanup:".
		while (std::getline(log, line))
			if (line.find("File:mwimport") != std::string::npos && line.find("Message:") != std::string::npos)
				lines.push_back(line.substr(line.find("Message:") + 8));
		return lines;
	}
	int Status_Shown()
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "STATUS_WINDOW")
				return 1;
		return 0;
	}
	MODEL_UNITS *Units() { return (MODEL_UNITS *)window->Information(RET_MODEL_UNITS, nullptr); }
	std::string P(const char *name) const { return (folder / name).string(); }

	FAKE_MODFLOW modflow;
	FAKE_LEVANTO levanto;
	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	std::vector<EVENT_TYPE> events;
	std::map<std::string, EVENT_TYPE> answers;
	std::vector<std::string> argument_texts;
	std::vector<char *> arguments;
};
} // namespace

// Follows a successful import from the menu command to the open project. The significant digits
// are the only dialog left to answer after the units.
TEST_F(Import, AModflowDataSetBecomesANewProject)
{
	// The evapotranspiration package comes as ".evt" (no ".evp"): it is read, and the packages
	// after it too.
	Files({"model.bas", "model.bcf", "model.wel", "model.evt", "model.ghb", "model.rch", "model.HFB", "model.ch"});
	// Slots 2 and 3 stay 0, so no ".drn" or ".riv" file is looked for, and none is reported
	// missing.
	for (int slot : {0, 1, 4, 6, 7, 15, 19})
		modflow.iunit[slot] = 30 + slot;
	Start_MODFLOW_Import();
	// Elevations: none to confirm here; then the significant digits.
	ASSERT_STREQ(Front()->ClassName(), "SIGNIFICANT_DIGITS_DIALOG");
	EXPECT_TRUE(Status_Shown());
	app->Type("8");
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");

	// The BCF file is used twice: for the layers before the elevations window, and as package 0
	// once the digits are known. The release comes last, after the write.
	EXPECT_EQ(modflow.calls,
		(std::vector<std::string>{"base point window 23007 at 0,0", "basic model.bas", "layers model.bcf",
			"elevations window [m] 29613 23012", "elevations", "package 0 model.bcf", "package 1 model.wel",
			"package 4 model.evt", "package 6 model.ghb", "package 7 model.rch", "package 15 model.HFB",
			"package 19 model.ch", "storage window 23013 23012", "write new.gvf", "release"}));
	EXPECT_EQ(modflow.digits_seen, 8);
	// Entry 1 was taken while slot 1 was being read, so it shows the previous package's start and
	// end followed by the line for the wells.
	EXPECT_EQ(modflow.status[1], "Importing BCF package data... | BCF package complete. | Importing well data...");
	EXPECT_EQ(modflow.status.back(), "Importing wall data... | Wall data complete. | Importing constant head data...");
	EXPECT_EQ(Import_Traces(),
		(std::vector<std::string>{"<<GVEVENT>> Importing basic package data...",
			"<<GVEVENT>> Basic package complete.", "<<GVEVENT>> Locating necessary files...",
			"<<GVEVENT>> Importing BCF package data...",
			"<<GVEVENT>> Get number of significant digits to use in K calcs.", "<<GVEVENT>> BCF package complete.",
			"<<GVEVENT>> Importing well data...", "<<GVEVENT>> Well data complete.",
			"<<GVEVENT>> Importing evapotranspiration data...", "<<GVEVENT>> Evapotranspiration complete.",
			"<<GVEVENT>> Importing GHB data...", "<<GVEVENT>> GHB data complete.",
			"<<GVEVENT>> Importing recharge data...", "<<GVEVENT>> Recharge data complete.",
			"<<GVEVENT>> Importing wall data...", "<<GVEVENT>> Wall data complete.",
			"<<GVEVENT>> Importing constant head data...", "<<GVEVENT>> Constant head data complete.",
			"<<GVEVENT>> Storage Definition...", "<<GVEVENT>> MODFLOW IMPORT COMPLETE."}));
	// The new project is open, written with the units chosen and the BAS file's time unit.
	EXPECT_FALSE(Status_Shown());
	EXPECT_STREQ(window->Project_Path(), P("new.gvf").c_str());
	EXPECT_NE(window->Model_Domain(), nullptr);
	// The 2 was set by the fake's Read_Basic, not chosen in the units window.
	EXPECT_EQ(Units()->time, 2);
	PROJECT_FILE written;
	ASSERT_TRUE(written.Read(P("new.gvf")));
	EXPECT_EQ(written.units.time, 2);
	EXPECT_EQ(written.model_run, 0);
	imp_struc *record = (imp_struc *)window->Information(RET_IMPORT_RECORD, nullptr);
	ASSERT_NE(record, nullptr);
	EXPECT_EQ(record->x_min, 1000.0);
	EXPECT_EQ(record->y_min, 500.0);
	EXPECT_EQ(record->significant_digits, 8);
	EXPECT_TRUE(Warnings().empty());
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(Import, MissingPackageFilesAreAllNamedBeforeAnyIsRead)
{
	// Of the wanted slots 0, 1, 3 and 4, the files for 1 and 4 are left out, so two names must
	// appear in a single message.
	Files({"model.bas", "model.bcf", "model.riv"});
	for (int slot : {0, 1, 3, 4, 19})
		modflow.iunit[slot] = 1;
	modflow.chd_option = 1; // constant heads not time-variant: no ".ch" wanted
	Start_MODFLOW_Import();
	std::vector<std::string> modal = app->Modal_Texts();
	ASSERT_EQ(modal.size(), 2u);
	// (Blank lines show as space between the lines.)
	EXPECT_EQ(modal[1], "Missing MODFLOW Import Files\nThe following files necessary for MODFLOW import were not "
						"found:\n" +
			P("model.wel") + "\n" + P("model.evt") +
			" or .EVP\nPlease locate these files and place them in the same directory\nas the other files in "
			"the dataset before attempting to import again.\nPress OK to abort MODFLOW import.\nOK");
	// No "layers" entry: the search for files comes before the BCF file is read, and the import
	// still releases its record.
	EXPECT_EQ(modflow.calls, (std::vector<std::string>{"base point window 23007 at 0,0", "basic model.bas", "release"}));
	EXPECT_FALSE(Status_Shown());
	EXPECT_TRUE(Warnings().empty());
	EXPECT_STREQ(window->Project_Path(), "");
	std::vector<std::string> traces = Import_Traces();
	ASSERT_GE(traces.size(), 2u);
	EXPECT_EQ(traces[traces.size() - 2], "<<GVEVENT>> IMPORT_MODFLOW_FILES_MISSING");
	EXPECT_EQ(traces.back(), "<<GVEVENT>> IMPORT_MODFLOW_FILES_MISSING done.");
}

TEST_F(Import, AReadingThatFailsEndsTheImportWithTheReadersMessage)
{
	Files({"model.bas", "model.bcf", "model.wel", "model.ghb", "model.rch"});
	for (int slot : {0, 1, 6, 7})
		modflow.iunit[slot] = 1;
	// `packages_read` includes the package that fails: with slots 0, 1, 6 and 7 in use and 6
	// failing, three are reached and slot 7 is not. The failure is a function because the fake is
	// reset at the start of each round, so it can only be set after that.
	struct
	{
		std::function<void()> fail;
		std::string warning;
		size_t packages_read;
	} cases[] = {
		{[this] { modflow.fail_slot = 6; }, "Error!  \"bad record\"  [file " + P("model.ghb") + "]", 3},
		{[this] { modflow.fail_basic = 1; }, "Error!  \"bad BAS header\"  [file " + P("model.bas") + "]", 0},
		{[this] { modflow.fail_layers = 1; }, "Error!  \"bad layer type\"  [file " + P("model.bcf") + "]", 0},
	};
	for (auto &c : cases)
	{
		// Clears the calls, status lines and failure flags of the round before. It assigns into
		// the same object, so the address registered in SetUp stays good, but the manager and the
		// units have to be set again.
		modflow = FAKE_MODFLOW();
		modflow.manager = app->windowManager;
		for (int slot : {0, 1, 6, 7})
			modflow.iunit[slot] = 1;
		c.fail();
		Start_MODFLOW_Import();
		// A failure in the BAS file or the layers ends the import before this dialog; only the
		// failing package gets as far as showing it.
		if (std::string(Front()->ClassName()) == "SIGNIFICANT_DIGITS_DIALOG")
			Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
		EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
		EXPECT_EQ(modflow.status.size(), c.packages_read);
		EXPECT_EQ(modflow.calls.back(), "release");
		EXPECT_FALSE(Status_Shown());
		// No question about a database the import does not make, and no project.
		EXPECT_EQ(std::count(events.begin(), events.end(), 23009), 0);
		EXPECT_STREQ(window->Project_Path(), "");
		EXPECT_FALSE(fs::exists(P("new.gvf")));
	}
}

TEST_F(Import, AMissingBcfFileIsAFileError)
{
	Files({"model.bas"});
	// The unit of slot 0 stays 0, yet the BCF file is still demanded. It is reported as a file
	// error of its own and not in the list of missing packages.
	modflow.iunit[1] = 1;
	Files({"model.wel"});
	Start_MODFLOW_Import();
	EXPECT_EQ(Warnings(), std::vector<std::string>{"File " + P("model.bcf") + " not found!"});
	EXPECT_EQ(modflow.calls, (std::vector<std::string>{"base point window 23007 at 0,0", "basic model.bas", "release"}));
	std::vector<std::string> traces = Import_Traces();
	EXPECT_NE(std::find(traces.begin(), traces.end(), "<<GVEVENT>> .BCF file missing..."), traces.end());
	EXPECT_NE(std::find(traces.begin(), traces.end(), "<<GVEVENT>> IMPORT_MODFLOW_FERROR."), traces.end());
}

TEST_F(Import, TheKQuestionLeadsOnOrEndsTheImport)
{
	Files({"model.bas", "model.bcf"});
	modflow.iunit[0] = 1;
	struct
	{
		EVENT_TYPE answer;
		const char *target;
		std::vector<std::string> last_calls;
		// The rounds share one main window and run in order, so the cancelled third one finds "k1"
		// still open from the second.
		const char *open; // the project open afterwards: an import given up leaves the one before
	} cases[] = {
		{DLG_YES, "k0", {"k window 23010 23012", "storage window 23013 23012", "write k0.gvf", "release"}, "k0"},
		{DLG_NO, "k1", {"package 0 model.bcf", "storage window 23013 23012", "write k1.gvf", "release"}, "k1"},
		{DLG_CANCEL, "k2", {"elevations", "package 0 model.bcf", "release"}, "k1"},
	};
	for (auto &c : cases)
	{
		modflow.calls.clear();
		answers["Edit/View K Property Database?"] = c.answer;
		Start_MODFLOW_Import(c.target);
		Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
		ASSERT_GE(modflow.calls.size(), c.last_calls.size());
		// Compares only the tail of the calls, as long as the expected list, because the steps
		// before the question are the same in each round.
		std::vector<std::string> last(modflow.calls.end() - c.last_calls.size(), modflow.calls.end());
		EXPECT_EQ(last, c.last_calls) << c.answer;
		EXPECT_FALSE(Status_Shown());
		EXPECT_NE(window->Model_Domain(), nullptr) << c.answer;
		// Drops the extension, then the folder and its separator, so "<folder>/k1.gvf" is compared
		// as "k1".
		EXPECT_EQ(Project_Base(window->Project_Path()).substr(folder.string().size() + 1), c.open) << c.answer;
		std::string question = app->Modal_Texts().back();
		EXPECT_EQ(question,
			"Edit/View K Property Database?\nDo you wish to edit/view the K property database?\nThere are 12 "
			"values in the database.\nIf there are more than 5000 values, this procedure will take a long time.\n"
			"&Yes\n&No\nCancel");
	}
}

TEST_F(Import, CancellingTheSignificantDigitsEndsTheImport)
{
	Files({"model.bas", "model.bcf"});
	modflow.iunit[0] = 1;
	Start_MODFLOW_Import();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&Cancel");
	EXPECT_EQ(modflow.calls.back(), "release");
	EXPECT_FALSE(Status_Shown());
	// 23008 is the step that would have followed OK, so Cancel must not send it.
	EXPECT_EQ(std::count(events.begin(), events.end(), 23008), 0);
	// A late step of the ended import does nothing.
	Put(23008);
	Put(23013);
	// A storage window or a write would have been logged after the release, so its still being
	// last shows that both late events were ignored.
	EXPECT_EQ(modflow.calls.back(), "release");
	EXPECT_STREQ(window->Project_Path(), "");
}

TEST_F(Import, TheOpenProjectKeepsItsUnitsUntilTheImportClosesIt)
{
	Files({"model.bas", "model.bcf"});
	modflow.iunit[0] = 1;
	modflow.ask_base_point = 1;
	// A project open in metres.
	Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, [](MAIN_WINDOW *owner, EVENT_TYPE) -> UIW_WINDOW * {
		// Fills in the size directly and returns no window, so the project gets its 10 by 10 by 10
		// domain without a mesh dialog.
		NEW_DOMAIN_SIZE *size = Ask(owner, RET_NEW_DOMAIN_SIZE);
		size->x_max = size->y_max = size->z_max = 10.0;
		return nullptr;
	});
	Put(23000);
	Choose_File("site");
	Press_In("UNIT_SELECTION_WINDOW", "&OK");
	ASSERT_NE(window->Model_Domain(), nullptr);
	// The import asks for feet, then the user gives up at the base point.
	Put(23005);
	Choose_File("model.bas");
	Choose_File("new");
	ASSERT_STREQ(Front()->ClassName(), "IMPORT_UNITS_WINDOW");
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "feet"));
	app->Drain();
	Press_In("IMPORT_UNITS_WINDOW", "&OK");
	ASSERT_STREQ(Front()->Title_Text(), "Model Base Point");
	app->windowManager->Close(Front());
	app->Drain();
	// Feet were chosen in the import's window, but the open project must still be in metres, both
	// in memory and in its file.
	EXPECT_EQ(Units()->length, 0);
	EXPECT_STREQ(window->Project_Path(), P("site.gvf").c_str());
	PROJECT_FILE saved;
	ASSERT_TRUE(saved.Read(P("site.gvf")));
	EXPECT_EQ(saved.units.length, 0);
	// Going on, the project is saved and closed and the import's units are the new project's.
	modflow.ask_base_point = 0;
	// Takes the import up again at the base point. The fake now supplies the point at once, so the
	// chain runs on to the significant digits.
	Put(23015);
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_STREQ(window->Project_Path(), P("new.gvf").c_str());
	EXPECT_EQ(Units()->length, 1);
	ASSERT_TRUE(saved.Read(P("new.gvf")));
	EXPECT_EQ(saved.units.length, 1);
	// The maker is set for the whole process, so it is removed before other tests create projects.
	Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
}

TEST_F(Import, TheBasePointComesFromADrawingWhenTheUserSaysSo)
{
	Files({"model.bas", "model.bcf", "site.dxf"});
	// The first and third numbers come back as the base point 1000,500. The drawing itself holds
	// only the word "data", so the point can come only from this file.
	Write(Path("site.ext"), "1000.000000\n2000.000000\n500.000000\n900.000000\n");
	modflow.iunit[0] = 1;
	answers["Basepoint from DXF"] = DLG_YES;
	Put(23005);
	Choose_File("model.bas");
	Choose_File("new");
	Press_In("IMPORT_UNITS_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "FILE_SELECTION_DIALOG");
	EXPECT_STREQ(Front()->Title_Text(), "Model base point from DXF");
	Choose_File("site.dxf");
	ASSERT_FALSE(modflow.calls.empty());
	EXPECT_EQ(modflow.calls.front(), "base point window 23007 at 1000,500");
	// The drawing serves only to find the point; it must not be left as a layer of the main
	// window.
	EXPECT_EQ(window->Drawing_Manager()->Layers()->Count(), 0);
}

TEST_F(Import, AFailedWriteOfTheNewProjectOpensNothing)
{
	Files({"model.bas", "model.bcf"});
	modflow.iunit[0] = 1;
	modflow.fail_write = 1;
	Start_MODFLOW_Import();
	Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
	EXPECT_EQ(Warnings(), std::vector<std::string>{"Error!  \"disk full\"  [file " + P("new.gvf") + "]"});
	EXPECT_EQ(modflow.calls.back(), "release");
	EXPECT_STREQ(window->Project_Path(), "");
	// The fake reports the failure before the shell writes its own project file, so nothing may be
	// left on disk under the new name.
	EXPECT_FALSE(fs::exists(P("new.gvf")));
	EXPECT_EQ(window->Model_Domain(), nullptr);
}

// ---------------------------------------------------------------- LEVANTO

TEST_F(Import, ALevantoDataSetWithoutObservationsBecomesANewProject)
{
	// There is no base.OBS, and that is no error: the observations step is left out without a
	// warning, while the wells are still written.
	Files({"base.bdy", "base.GRD", "base.THK", "base.PRP", "base.QAR", "base.PAR"});
	Start_LEVANTO_Import();
	EXPECT_EQ(levanto.calls,
		(std::vector<std::string>{"reset", "grid base.GRD", "boundaries base.bdy", "thickness base.THK",
			"window 0 26051 26045", "window 1 26042 26045", "properties base.PRP", "window 2 26060 26045",
			"window 3 26080 26045", "recharge base.QAR", "wells lev.gvf", "particles base.PAR lev.gvf",
			"write lev.gvf", "release"}));
	EXPECT_EQ(Import_Traces(),
		(std::vector<std::string>{"GET_LEVANTO_FILENAME:", "GET_QZ_GVDR_IMPORT_NAME:", "IMPORT_QZ_GRID:",
			"IMPORT_QZ_BDY:", "GET_DEF_K_PROP:", "GET_DEF_S_PROP:", "IMPORT_QZ_PRP:", "GET_QZ_K_PROP:",
			"GET_QZ_S_PROP:", "QZ_GET_AQ_PROP:", "case 0:", "IMPORT_QZ_QAR:", "IMPORT_QZ_DONE:", "saving grid:",
			"cleanup:", "cleanup done:", "Make_GVDR_Filename:", "Write_GVF():", "Write_GVF() done:",
			"Put(OPTION_OPEN)"}));
	EXPECT_FALSE(Status_Shown());
	EXPECT_STREQ(window->Project_Path(), P("lev.gvf").c_str());
	EXPECT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(Units()->length, 1); // the data set's units
	EXPECT_TRUE(Warnings().empty());
}

TEST_F(Import, ALevantoImportReadsTheObservationsThereAre)
{
	Files({"base.bdy", "base.GRD", "base.OBS", "base.THK", "base.PRP", "base.QAR", "base.PAR"});
	Start_LEVANTO_Import();
	// Index 3 follows the reset, the grid and the boundaries, so the observations are read before
	// the thickness.
	EXPECT_EQ(levanto.calls[3], "observations base.OBS");
	EXPECT_STREQ(window->Project_Path(), P("lev.gvf").c_str());
}

TEST_F(Import, ALevantoFileMissingOrUnreadableAbortsTheImport)
{
	// Each round expects exactly one warning: the first missing or unreadable file ends the
	// import. In the last round only base.bdy exists, and just the grid file is named.
	struct
	{
		std::vector<const char *> files;
		std::string failing;
		std::string warning;
	} cases[] = {
		{{"base.bdy", "base.GRD", "base.PRP"}, "", "File " + P("base.THK") + " not found!"},
		{{"base.bdy", "base.GRD", "base.THK", "base.PRP", "base.QAR", "base.PAR"}, ".PRP",
			"Error!  \"bad line 3\"  [file " + P("base.PRP") + "]"},
		{{"base.bdy", "base.GRD", "base.THK", "base.PRP", "base.QAR", "base.PAR"}, ".PAR",
			"Error!  \"bad line 3\"  [file " + P("base.PAR") + "]"},
		{{"base.bdy"}, "", "File " + P("base.GRD") + " not found!"},
	};
	for (auto &c : cases)
	{
		// Removes the data set of the round before, or a file meant to be missing would still be
		// there. The trace log has another stem and stays.
		for (auto &entry : fs::directory_iterator(folder))
			if (entry.path().stem() == "base")
				fs::remove(entry.path());
		for (const char *name : c.files)
			Write(Path(name), "data\n");
		levanto.calls.clear();
		levanto.failing = c.failing;
		Start_LEVANTO_Import();
		EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
		EXPECT_EQ(levanto.calls.back(), "release");
		EXPECT_FALSE(Status_Shown());
		EXPECT_STREQ(window->Project_Path(), "");
	}
}

TEST_F(Import, TheAquiferSettingsChooseTheDialogBeforeTheRecharge)
{
	Files({"base.bdy", "base.GRD", "base.THK", "base.PRP", "base.QAR", "base.PAR"});
	// Gives each round its own target, "lev0" to "lev5", so the path checked at the end cannot be
	// left over from an earlier round.
	int run = 0;
	struct
	{
		int aquifer, leakage, above_only;
		std::string asked; // what is asked between the storage database and the recharge
	} cases[] = {
		{1, 0, 0, "window 4 26075 26045"},
		{0, 1, 1, "leaky above only? base.QAR|window 5 26075 26045"},
		{0, 2, 0, "leaky above only? base.QAR|window 6 26075 26045"},
		{0, 0, 0, ""},
		{0, 7, 0, ""}, // settings without a dialog go straight on
		{3, 0, 0, ""},
	};
	for (auto &c : cases)
	{
		levanto.calls.clear();
		levanto.aquifer = c.aquifer;
		levanto.leakage = c.leakage;
		levanto.above_only = c.above_only;
		std::string target = "lev" + std::to_string(run++);
		Start_LEVANTO_Import(target.c_str());
		// These two calls enclose the choice under test. Whatever lies between them is joined with
		// "|", and an empty string means that the recharge followed at once.
		auto storage = std::find(levanto.calls.begin(), levanto.calls.end(), "window 3 26080 26045");
		auto recharge = std::find(levanto.calls.begin(), levanto.calls.end(), "recharge base.QAR");
		ASSERT_NE(storage, levanto.calls.end());
		ASSERT_NE(recharge, levanto.calls.end());
		std::string asked;
		for (auto call = storage + 1; call != recharge; ++call)
			asked += (asked.empty() ? "" : "|") + *call;
		EXPECT_EQ(asked, c.asked) << c.aquifer << " " << c.leakage;
		EXPECT_STREQ(window->Project_Path(), (folder / (target + ".gvf")).c_str());
	}
}

TEST_F(Import, WithoutTheImportServicesTheCommandsDoNothing)
{
	// Undoes the registration made in SetUp, leaving the commands with no services to call.
	Set_MODFLOW_Import_Services(nullptr);
	Set_LEVANTO_Import_Services(nullptr);
	// Comparing the number of windows before and after shows that neither command opened so much
	// as a file dialog.
	size_t shown = app->windowManager->Count();
	Put(23005);
	Put(26000);
	EXPECT_EQ(app->windowManager->Count(), shown);
	EXPECT_TRUE(Warnings().empty());
}
