// The harness never waits without end on a program it started: a window manager that ignores
// SIGTERM is killed after its time limit and said to be, and the display is free again.
#include "kit/kit_test.h"
#include "kit/ui_native.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <csignal>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A window manager that takes the display and then ignores SIGTERM, as one waiting in its
// loop for an event that never comes does.
void Deaf_Window_Manager()
{
	signal(SIGTERM, SIG_IGN);
	Display *display = XOpenDisplay(nullptr);
	if (!display)
		_exit(1);
	XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
	XSync(display, False);
	for (;;)
		pause();
}

TEST(Harness, WindowManagerIgnoringSigtermIsKilledAndSaidToBe)
{
	KIT_NEEDS_DISPLAY();
	ASSERT_FALSE(KIT_TEST_WINDOW_MANAGER::Any_Running());
	// No window is shown: it waits on the managers' processes alone, each wait to its end.
	KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	testing::internal::CaptureStderr();
	{
		KIT_TEST_WINDOW_MANAGER deaf(Deaf_Window_Manager, 0.2);
		ASSERT_TRUE(deaf.Running());
		ASSERT_TRUE(KIT_TEST_WINDOW_MANAGER::Any_Running());
		deaf.Pause(); // stopped as well: the harness wakes it before it asks it to end
	}
	std::string said = testing::internal::GetCapturedStderr();
	EXPECT_NE(said.find("the window manager"), std::string::npos) << said;
	EXPECT_NE(said.find("did not end within 0.2 s of SIGTERM; killed"), std::string::npos) << said;
	EXPECT_FALSE(KIT_TEST_WINDOW_MANAGER::Any_Running());
	// The next test finds a window manager of its own.
	KIT_TEST_WINDOW_MANAGER next;
	EXPECT_EQ(next.Running(), KIT_TEST_WINDOW_MANAGER::Any_Running());
}

TEST(Harness, StopProcessTermsThenKills)
{
	// The deaf one outlives its short limit; one that ends on SIGTERM may take its time on a
	// busy machine, within a limit only a hang reaches.
	struct CASE
	{
		bool deaf;
		double limit;
		int endedOnTerm;
		bool said;
	} cases[] = {{false, KIT_TEST_HANG_SECONDS, 1, false}, {true, 0.2, 0, true}};
	for (const CASE &c : cases)
	{
		int ready[2];
		ASSERT_EQ(pipe(ready), 0);
		pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			if (c.deaf)
				signal(SIGTERM, SIG_IGN);
			(void)!write(ready[1], "r", 1);
			for (;;)
				pause();
		}
		// Its end of the pipe closed first: a child that died before saying it is ready ends
		// the read instead of leaving it waiting.
		close(ready[1]);
		char byte;
		ASSERT_EQ(read(ready[0], &byte, 1), 1);
		close(ready[0]);
		testing::internal::CaptureStderr();
		EXPECT_EQ(Kit_Test_Stop_Process(child, "a sleeper", c.limit), c.endedOnTerm) << c.deaf;
		std::string said = testing::internal::GetCapturedStderr();
		EXPECT_EQ(said.find("a sleeper (process") != std::string::npos, c.said) << said;
		// Reaped: no zombie left behind.
		EXPECT_EQ(waitpid(child, nullptr, WNOHANG), -1);
		EXPECT_EQ(errno, ECHILD);
	}
}

} // namespace
