// Running the engine-run controller the way the main program does: detached, in the
// project folder, with a report pipe.
#pragma once

#include "platform/runwatch.h"
#include "tests/core/childwait.h"
#include "tests/core/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>

namespace cordo_test {

// Runs `controller` on `ini` in `folder` and answers its exit code, after checking that the
// report on the pipe said the same.
inline int Run_Controller(const std::string &controller, const std::string &ini, const std::string &folder)
{
	ENGINE_RUN_WATCH watch;
	std::string error;
	if (!watch.Start(controller, ini, folder, &error))
	{
		ADD_FAILURE() << error;
		return -1;
	}
	int status = child_wait::Wait(watch.Process(), controller);
	if (status == -1)
		return -1;
	EXPECT_TRUE(WIFEXITED(status)) << controller << " ended by a signal";
	int code = child_wait::Exit_Code(status);
	EXPECT_EQ(watch.Poll(), code);
	return code;
}

} // namespace cordo_test
