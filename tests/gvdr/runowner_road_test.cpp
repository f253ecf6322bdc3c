// A run belongs to the program that started it: closing the main window or leaving the
// program while the engines run asks first, Run chosen again says a run is going, and a
// run's report meets a project file another program changed on disk without writing over it.

#include "runroadfix.h"


namespace {

namespace fs = std::filesystem;

// Closing the main window while the engines run asks first. Cancel keeps the program; No
// ends it, and the run goes on without it: the project is saved as one whose last run was
// not followed to its end.
TEST_F(RunRoad, ClosingTheWindowDuringARunAsksAndNoLeavesTheRunToBeToldOfLater)
{
	Engine_Waiting_For_Go();
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	auto asked = [&] {
		std::string texts;
		for (const std::string &text : app->Modal_Texts())
			texts += text + " ";
		return texts;
	};

	app->Answer_Modal(DLG_CANCEL);
	Close_Box(app, window);
	EXPECT_NE(asked().find("The engines are still running. Stop the run and exit?"), std::string::npos) << asked();
	std::vector<EVENT_TYPE> answers = app->Answers();
	EXPECT_EQ(std::find(answers.begin(), answers.end(), L_EXIT), answers.end());
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);

	app->Answer_Modal(DLG_NO);
	Close_Box(app, window);
	answers = app->Answers();
	EXPECT_NE(std::find(answers.begin(), answers.end(), L_EXIT), answers.end());
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 1);
	Close();
	std::string project = Read(Path("site.gvf"));
	EXPECT_NE(project.find("\nMODEL RUN\n"), std::string::npos) << project;
	EXPECT_NE(project.find("\nLAST RUN NOT FOLLOWED\n"), std::string::npos) << project;

	// Opened again while the engines run on: Output says the run was left and is not over.
	Start(Path("site.gvf"));
	Put(10410); // "&Output"
	std::vector<std::string> said = Warnings();
	ASSERT_EQ(said.size(), 1u);
	EXPECT_EQ(said[0].find("The last run was not followed to its end, and its engines have not finished"), 0u)
		<< said[0];
	EXPECT_EQ(window->Current_Mode(), 0);
	Close();
	Let_The_Run_End();
}

// Exit during a run, answered Yes: the run is stopped before the program ends. No process of
// the run is left (the controller, the engine and what the engine started: their process
// group), the run's log ends saying it was stopped, the project file says the model was not
// run, and the program's exit code is 0.
TEST_F(RunRoad, ExitDuringARunCanStopItAndNoProcessOfTheRunIsLeft)
{
	// An engine that started a process of its own and waits.
	Engine_Waiting_For_Go();
	Write(Path("engines/mf96"), "#!/bin/sh\nsleep 300 &\nwhile [ ! -f '" + Path("go") + "' ]; do sleep 0.05; done\n");
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	const pid_t group = window->Engine_Run().Process();
	// The controller, the engine and its own process, once they have all started (at idle
	// priority, late on a busy machine), and the run's log names the engine: the controller
	// writes it there after the start, late too on a busy machine.
	const std::string running = "running " + Path("engines/mf96");
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] {
		return Run_Processes(group) >= 3 && Read(Path("site.runlog")).find(running) != std::string::npos;
	});
	ASSERT_GE(Run_Processes(group), 3);
	ASSERT_NE(Read(Path("site.runlog")).find(running), std::string::npos) << Read(Path("site.runlog"));
	EXPECT_EQ(exit_code, 0);

	app->Answer_Modal(DLG_YES);
	Close_Box(app, window);
	std::vector<EVENT_TYPE> answers = app->Answers();
	EXPECT_NE(std::find(answers.begin(), answers.end(), L_EXIT), answers.end());
	EXPECT_EQ(Run_Processes(group), 0);
	EXPECT_EQ(Gv_Last_Line(Path("site.runlog")), "RUN FAILED: mf96: the run was stopped before its end");
	EXPECT_EQ(exit_code, 0);
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	Close();
	std::string project = Read(Path("site.gvf"));
	EXPECT_NE(project.find("\nMODEL NOT RUN\n"), std::string::npos) << project;
	EXPECT_EQ(project.find("LAST RUN NOT FOLLOWED"), std::string::npos) << project;
}

// A run left going by an exit answered No holds the project's runs: a later copy's Run says
// a run is going and starts no second one; Stop ends every process of the left run, and Run
// goes on again. The program's exit code is 0 all along.
TEST_F(RunRoad, ARunLeftByAnExitIsALaterCopysRunGoingUntilItIsStopped)
{
	const pid_t group = Run_Site_Waiting();
	ASSERT_GT(group, 0);
	app->Answer_Modal(DLG_NO);
	Close_Box(app, window);
	Close();
	EXPECT_EQ(exit_code, 0);
	ASSERT_GT(Run_Processes(group), 0);
	const std::string log = Read(Path("site.runlog"));

	Start(Path("site.gvf"));
	Warnings();
	auto run_chosen = [&](EVENT_TYPE answer) {
		std::vector<std::string> asked = Answering(answer, [this] { Put(10420); }, "QUESTION_WINDOW"); // "&Run"
		ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		std::string said = asked[0];
		std::erase(said, '|');
		EXPECT_EQ(said.find("QUESTION_WINDOW: RunA run of the engines is in progress (" + Path("site.gvf") + ")"), 0u)
			<< said;
		EXPECT_EQ(window->Current_Mode(), 0);
	};
	run_chosen(KEEP_RUN);
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	EXPECT_EQ(Gv_Run_Going(Path("site.ini")), group);
	// The first run's log goes on as it was: no controller started again.
	EXPECT_EQ(Read(Path("site.runlog")).substr(0, log.size()), log);

	run_chosen(STOP_RUN);
	EXPECT_EQ(Warnings(), std::vector<std::string>{"RUN FAILED: mf96: the run was stopped before its end"});
	EXPECT_EQ(Run_Processes(group), 0);
	EXPECT_EQ(Gv_Run_Going(Path("site.ini")), 0);
	EXPECT_FALSE(fs::exists(Path("site.running")));
	Put(10420);
	EXPECT_EQ(window->Current_Mode(), 15);
	Close();
	EXPECT_EQ(exit_code, 0);
}

// The question a later copy's Run asks about a run left going closes when that run ends, and
// the run's outcome is said in its place.
TEST_F(RunRoad, TheQuestionAboutARunLeftGoingClosesWhenItEnds)
{
	const pid_t group = Run_Site_Waiting();
	ASSERT_GT(group, 0);
	ASSERT_NO_FATAL_FAILURE(Exit_Leaving_The_Run(group));

	Start(Path("site.gvf"));
	Warnings();
	int questions = 0;
	app->Set_Responder([&](UIW_WINDOW *question) {
		if (std::string(question->ClassName()) != "QUESTION_WINDOW" || ++questions > 1)
			return;
		// The run ends while the question waits for its answer.
		Write(Path("go"), "");
		child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] { return Gv_Run_Going(Path("site.ini")) == 0; });
	});
	Put(10420); // "&Run"
	app->Answer_Modal(DLG_OK);
	EXPECT_EQ(questions, 1);
	EXPECT_EQ(app->Unanswered(), 0);
	for (UIW_WINDOW *open : app->Windows())
		EXPECT_STRNE(open->ClassName(), "QUESTION_WINDOW");
	const std::vector<std::string> told = Warnings();
	ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
	EXPECT_EQ(told[0].find("The run of the engines has ended: RUN FAILED: mf96: "), 0u) << told[0];
	EXPECT_EQ(window->Current_Mode(), 0);
	// A new run can start.
	Put(10420);
	EXPECT_EQ(window->Current_Mode(), 15);
}

// A run of another project of the folder goes (their engines read files of the same names):
// Translate and Run of the open project write none of the folder's files, byte for byte,
// and say why in a box that closes when that run ends, its outcome said in its place; then
// they translate and run. A run that the controller refuses as it starts (a run of the
// folder started after its translation) is said alike.
TEST_F(RunRoad, TranslateAndRunWriteNothingWhileAnotherProjectsRunInTheFolderGoes)
{
	Engine_Waiting_For_Go();
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_EQ(Save_Dataset_As(window, Path("site.gvf").c_str(), Path("other.gvf").c_str()), 1);
	Close();
	// The other project's run, left going by its copy.
	Start(Path("other.gvf"));
	Warnings();
	Run_Steady();
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	const pid_t group = window->Engine_Run().Process();
	ASSERT_NO_FATAL_FAILURE(Exit_Leaving_The_Run(group));
	// Every file of the folder, but the log the other run's controller writes.
	auto files = [&] {
		std::map<std::string, std::string> texts;
		for (const auto &entry : fs::directory_iterator(folder))
			if (entry.is_regular_file() && entry.path().filename() != "other.runlog")
				texts[entry.path().filename().string()] = Read(entry.path().string());
		return texts;
	};
	// What the boxes standing say, without closing them, blanks left out (they wrap).
	auto standing = [&] {
		std::vector<std::string> texts;
		for (UIW_WINDOW *open : app->Windows())
			if (std::string(open->ClassName()) == "WARNING_WINDOW")
			{
				std::string joined;
				for (const std::string &text : KIT_TEST_APPLICATION::Texts(open))
					joined += text;
				std::erase(joined, ' ');
				texts.push_back(joined);
			}
		return texts;
	};
	// A box of the text, as the boxes standing show it: its title, the text, its button.
	auto box = [](std::string text) {
		std::erase(text, ' ');
		return std::vector<std::string>{"Warning" + text + "&OK"};
	};
	auto model_chosen = [&] {
		for (UIW_WINDOW *open : app->Windows())
			if (std::string(open->ClassName()) == "SELECT_MODEL_WINDOW")
				return true;
		return false;
	};
	const std::string going = "a run of another project in the folder, " + Path("other.ini") +
		", is going (process group " + std::to_string(group) + "): the engines' files are the same for both, and ";
	const std::string held = "Nothing was translated: " + going + "stay as they are until it has ended";

	Start(Path("site.gvf"));
	Warnings();
	Put(10420); // "&Run"
	Press_In("RUN_TYPE_DIALOG", "Steady State");
	Press_In("RUN_TYPE_DIALOG", "&OK");
	Warnings();
	const std::map<std::string, std::string> before = files();
	// The other project's translation: its engines read these.
	for (const char *engine_file : {"modflow.in", "modflow.bf", "run.bat", "other.BAS"})
		ASSERT_TRUE(before.count(engine_file)) << engine_file;
	Choose_Menu(app, window->Menu_Bar(), {"&Translate"});
	EXPECT_EQ(standing(), box(held));
	EXPECT_FALSE(model_chosen());
	EXPECT_EQ(files(), before);
	Warnings();

	// The controller's start refused, as it is when a run of the folder started after the
	// translation (the run writes its project file first).
	Put(RUN_ENGINES);
	EXPECT_EQ(standing(), box("Unable to start the engine-run controller: " + going + "a new run can start once it has ended"));
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	// No engine of this project's runs: the status bar does not say they do.
	EXPECT_EQ(Status_Bar().find("Unable to start the engine-run controller: "), 0u) << Status_Bar();
	Warnings();

	const std::map<std::string, std::string> then = files();
	Choose_Menu(app, window->Menu_Bar(), {"R&un"});
	const std::vector<std::string> shown = standing();
	EXPECT_EQ(shown, box(held));
	EXPECT_FALSE(model_chosen());
	EXPECT_EQ(files(), then);
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);

	Write(Path("go"), "");
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] {
		app->Drain();
		return standing() != shown;
	});
	const std::vector<std::string> told = Warnings();
	ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
	EXPECT_EQ(told[0].find("The run of the engines has ended: RUN FAILED: mf96: "), 0u) << told[0];
	EXPECT_EQ(Run_Processes(group), 0);
	// Now translated and run: the engine, let go, runs in it at once.
	EXPECT_FALSE(fs::exists(Path("site.runlog")));
	Run_Again();
	Wait_For_Engines();
	EXPECT_NE(Read(Path("modflow.in")).find("site.BAS"), std::string::npos) << Read(Path("modflow.in"));
	EXPECT_EQ(Gv_Last_Line(Path("site.runlog")).find("RUN FAILED: mf96: "), 0u) << Read(Path("site.runlog"));
}

// The controller killed while the program follows its run: no engine is left, the run
// failed and its log says why, and a new run can start.
TEST_F(RunRoad, AKilledControllerLeavesNoEngineAndItsRunFailed)
{
	const pid_t group = Run_Site_Waiting();
	ASSERT_GT(group, 0);
	// The controller, its guard and the engine, once they have all started.
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] { return Run_Processes(group) >= 3; });
	ASSERT_GE(Run_Processes(group), 3);
	Warnings();
	kill(group, SIGKILL);
	Wait_For_Engines();
	ASSERT_LT(window->Engine_Run().Descriptor(), 0);
	EXPECT_EQ(Run_Processes(group), 0);
	const std::string LOST = "RUN FAILED: the engine-run controller ended without reporting (its report pipe ended "
							 "without a report; the controller was ended by signal 9)";
	EXPECT_EQ(Warnings(), std::vector<std::string>{LOST});
	EXPECT_EQ(Gv_Last_Line(Path("site.runlog")), LOST);
	EXPECT_EQ(exit_code, 0);
	Put(10420);
	EXPECT_EQ(window->Current_Mode(), 15);
}

// The controller's report comes while the program's event queue is full: it is taken once
// there is room, and the run is said complete.
TEST_F(RunRoad, AReportThatComesWhileTheEventQueueIsFullIsTakenOnceThereIsRoom)
{
	Run_Site_On_MODFLOW();
	if (IsSkipped())
		return;
	ASSERT_FALSE(HasFatalFailure());
	Warnings();
	Let_The_Run_End();
	// The report is in the pipe; the queue is full before the program looks.
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] {
		pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
		return poll(&report, 1, 0) == 1;
	});
	UI_EVENT_MANAGER *events = window->eventManager;
	while (events->Count() < events->Capacity())
		events->Put(UI_EVENT(29999)); // an event nobody takes
	Wait_For_Engines();
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	EXPECT_NE(Read(Path("site.runlog")).find("RUN COMPLETE"), std::string::npos) << Read(Path("site.runlog"));
	EXPECT_EQ(Status_Bar(), "Engine run complete");
}

// The controller killed after the program left its run: MODFLOW (the engines built), and what
// else the engine started, end with it.
TEST_F(RunRoad, AKilledControllerOfALeftRunTakesItsEnginesWithIt)
{
	const char *real = std::getenv("GV_ENGINE_DIR");
	if (!real || !*real)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
	// MODFLOW waits for its input, which never comes; the engine waits for "go". Without its
	// batch file MODFLOW asks for the name file on its input: with one, it would run the model
	// at once and end.
	const pid_t group = Run_Site_Waiting("#!/bin/sh\nrm -f modflow.bf\nsleep 600 | '" + std::string(real) +
		"/mf96' &\nwhile [ ! -f '" + Path("go") + "' ]; do sleep 0.05; done\n");
	ASSERT_GT(group, 0);
	// The controller, its guard, the engine, MODFLOW and its input.
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] { return Run_Processes(group) >= 5; });
	ASSERT_GE(Run_Processes(group), 5);
	app->Answer_Modal(DLG_NO);
	Close_Box(app, window);
	Close();
	ASSERT_GE(Run_Processes(group), 5);
	kill(group, SIGKILL);
	// The controller was this program's child: collected, as the system's first process would.
	child_wait::Wait(group, "the killed engine-run controller");
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] { return Run_Processes(group) == 0; });
	EXPECT_EQ(Run_Processes(group), 0);
	EXPECT_EQ(Gv_Run_Going(Path("site.ini")), 0);
}

// Run chosen while a run is going says so and offers to show the run or stop it: Show gives
// the end of its log, Cancel leaves it be, Stop ends every process of it and says so.
TEST_F(RunRoad, RunChosenDuringARunSaysSoAndShowsOrStopsIt)
{
	Engine_Waiting_For_Go();
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	const pid_t group = window->Engine_Run().Process();
	Warnings();
	auto run_chosen = [&](EVENT_TYPE answer) {
		std::vector<std::string> asked = Answering(answer, [this] { Put(10420); }, "QUESTION_WINDOW"); // "&Run"
		EXPECT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		std::string said = asked.empty() ? std::string() : asked[0];
		std::erase(said, '|');
		EXPECT_EQ(said.find("QUESTION_WINDOW: RunA run of the engines is in progress ("), 0u) << said;
		EXPECT_NE(said.find("). Show it, or stop it? A new run can start once it has ended.&ShowS&topCancel"),
			std::string::npos)
			<< said;
		EXPECT_EQ(window->Current_Mode(), 0);
	};

	run_chosen(SHOW_RUN);
	std::vector<std::string> shown = Warnings();
	ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
	// Its lines, as the box shows them.
	EXPECT_EQ(shown[0].find("The engines are running. The end of the run's log " + Path("site.runlog") + ":"), 0u)
		<< shown[0];
	EXPECT_NE(shown[0].find("Engine run of " + Path("site.ini")), std::string::npos) << shown[0];
	EXPECT_NE(shown[0].find("running " + Path("engines/mf96")), std::string::npos) << shown[0];
	EXPECT_GE(window->Engine_Run().Descriptor(), 0);

	run_chosen(KEEP_RUN);
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	EXPECT_GE(window->Engine_Run().Descriptor(), 0);

	run_chosen(STOP_RUN);
	EXPECT_EQ(Warnings(), std::vector<std::string>{"RUN FAILED: mf96: the run was stopped before its end"});
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	EXPECT_EQ(Run_Processes(group), 0);
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 0);
	// Run goes on to the run section again.
	Put(10420);
	EXPECT_EQ(window->Current_Mode(), 15);
}

// After the program ended during a run, Output says the run was not followed to its end
// and, its engines having finished, offers its results.
TEST_F(RunRoad, AfterAnExitDuringARunOutputSaysSoAndOffersTheFinishedResults)
{
	Exit_During_A_Run_That_Completes();
	if (IsSkipped() || HasFatalFailure())
		return;

	Start(Path("site.gvf"));
	app->Answer_Modal(DLG_YES);
	Put(10410); // "&Output"
	EXPECT_EQ(Warnings(), std::vector<std::string>{});
	std::vector<std::string> asked = app->Modal_Texts();
	ASSERT_FALSE(asked.empty());
	EXPECT_NE(asked.back().find("The last run was not followed to its end, but its engines finished. Show its "
	                            "results?"),
		std::string::npos)
		<< asked.back();
	EXPECT_EQ(window->Current_Mode(), 16);
	Close();
	// Shown once, the results are this model's again.
	EXPECT_EQ(Read(Path("site.gvf")).find("LAST RUN NOT FOLLOWED"), std::string::npos);
}

// The question whether to exit while the engines run is asked again, with the run's
// outcome, when the run ends while it waits for an answer.
TEST_F(RunRoad, TheExitQuestionFollowsARunThatEndsMeanwhile)
{
	Engine_Waiting_For_Go();
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	int asked = 0;
	app->Set_Responder([&](UIW_WINDOW *question) {
		if (++asked == 1)
		{
			// The run ends while the question waits: its report is there to be read.
			Write(Path("go"), "");
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, static_cast<int>(child_wait::ENGINE_SECONDS * 1000));
			return;
		}
		UI_EVENT no(DLG_NO);
		no.Set_Target(question);
		app->eventManager->Put(no);
	});
	Close_Box(app, window);
	std::vector<std::string> texts = app->Modal_Texts();
	ASSERT_EQ(texts.size(), 2u);
	EXPECT_NE(texts[0].find("The engines are still running. Stop the run and exit?"), std::string::npos) << texts[0];
	EXPECT_NE(texts[1].find("The engine run has ended: RUN FAILED: mf96: "), std::string::npos) << texts[1];
	EXPECT_NE(texts[1].find("Exit?"), std::string::npos) << texts[1];
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
	EXPECT_LT(window->Engine_Run().Descriptor(), 0);
	Warnings();
	app->Answer_Modal(DLG_OK);
}

// A run's report arrives whatever window is open, where nothing can be asked: a project file
// another program changed on disk meanwhile is not written over by it, the user is told,
// and exit asks about the file.
TEST_F(RunRoad, ARunsReportLeavesAProjectFileChangedOnDiskAsItIsAndSaysSo)
{
	Engine_Waiting_For_Go();
	Make_Site();
	ASSERT_FALSE(HasFatalFailure());
	Run_Steady();
	ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	Warnings();
	const std::string theirs = Read(Path("site.gvf")) + "\n";
	Write(Path("site.gvf"), theirs);
	Write(Path("go"), "");
	Wait_For_Engines();
	ASSERT_LT(window->Engine_Run().Descriptor(), 0);
	EXPECT_EQ(Read(Path("site.gvf")), theirs);
	std::string told;
	for (const std::string &said : Warnings())
		told += said + " ";
	EXPECT_NE(told.find("RUN FAILED: mf96"), std::string::npos) << told;
	EXPECT_NE(told.find(Path("site.gvf") +
				  " was changed on disk by another program since it was read here. It is kept as it is, and the run's "
				  "outcome is not written in it; exit, opening another project or the next run asks what becomes of it."),
		std::string::npos)
		<< told;
	EXPECT_EQ(*Ask(window, RET_MODEL_RUN_FLAG), 0);

	// Exit asks; Overwrite writes the run's outcome.
	std::vector<std::string> asked;
	app->Set_Responder([&](UIW_WINDOW *question) {
		asked.push_back(question->ClassName());
		UI_EVENT answer(asked.back() == "CHANGED_FILES_WINDOW" ? CHANGED_FILES_WINDOW::OVERWRITE : DLG_OK);
		answer.Set_Target(question);
		app->eventManager->Put(answer);
	});
	Close_Box(app, window);
	EXPECT_EQ(asked, std::vector<std::string>{"CHANGED_FILES_WINDOW"});
	Close();
	std::string project = Read(Path("site.gvf"));
	EXPECT_NE(project.find("\nMODEL NOT RUN\n"), std::string::npos) << project;
	EXPECT_EQ(project.find("LAST RUN NOT FOLLOWED"), std::string::npos) << project;
}

// Output, showing the results of a run the program did not follow, writes that they are this
// model's again: a project file another program changed is asked about first, and Output
// waits for the answer (Cancel: the file stays as it is, and exit asks again).
TEST_F(RunRoad, OutputAsksAboutAProjectFileChangedOnDiskBeforeWritingThatTheRunWasFollowed)
{
	Exit_During_A_Run_That_Completes();
	if (IsSkipped() || HasFatalFailure())
		return;

	Start(Path("site.gvf"));
	const std::string theirs = Read(Path("site.gvf")) + "\n";
	ASSERT_NE(theirs.find("LAST RUN NOT FOLLOWED"), std::string::npos) << theirs;
	Write(Path("site.gvf"), theirs);
	std::vector<std::string> asked;
	EVENT_TYPE about_the_file = CHANGED_FILES_WINDOW::CANCEL;
	app->Set_Responder([&](UIW_WINDOW *question) {
		asked.push_back(question->ClassName());
		UI_EVENT answer(asked.back() == "CHANGED_FILES_WINDOW" ? about_the_file : DLG_YES);
		answer.Set_Target(question);
		app->eventManager->Put(answer);
	});
	Put(10410); // "&Output": its results shown? Yes; the file changed on disk: Cancel
	EXPECT_EQ(asked, (std::vector<std::string>{"ZAF_MESSAGE_WINDOW", "CHANGED_FILES_WINDOW"}));
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_EQ(Read(Path("site.gvf")), theirs);
	EXPECT_EQ(Warnings(), std::vector<std::string>{});

	asked.clear();
	about_the_file = CHANGED_FILES_WINDOW::OVERWRITE;
	Close_Box(app, window);
	EXPECT_EQ(asked, std::vector<std::string>{"CHANGED_FILES_WINDOW"});
	Close();
	EXPECT_EQ(Read(Path("site.gvf")).find("LAST RUN NOT FOLLOWED"), std::string::npos);
}

} // namespace
