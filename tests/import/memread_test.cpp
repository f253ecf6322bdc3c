// Memory that runs out while a data set's file is read, under the program's own memory
// handler: the reading ends saying so, and the program goes on.
#include "import/fsm.h"
#include "shell/startup.h"
#include "tests/core/alloclimit.h"

#include "importtest.h"

#include <memory>
#include <new>
#include <string>

namespace {

class MemoryRead : public ImportTest
{
protected:
	void TearDown() override
	{
		std::set_new_handler(nullptr);
		ImportTest::TearDown();
	}
};

TEST_F(MemoryRead, AReadingThatRunsOutOfMemoryEndsAloneAndSaysSo)
{
	const std::string path = Write("data.txt", "        12        -3\n         7\n");
	std::set_new_handler(Out_Of_Memory);
	int done = 0;
	long refused = 0, said = 0;
	// Every allocation of the reading in turn is the one refused, until one is not needed.
	for (long granted = 0; !done && granted < 1000; ++granted)
	{
		auto fsm = std::make_unique<FSM>(path.c_str());
		int a = 0, b = 0, c = 0;
		fsm->Add_State(new READ_INT(1, 2, &a, 10));
		fsm->Add_State(new READ_INT(2, 3, &b, 10));
		fsm->Add_State(new SKIP_LINE(3, 4));
		fsm->Add_State(new READ_INT(4, -1, &c, 10));
		{
			alloc_limit::LIMIT limit(granted);
			done = fsm->Run();
		}
		if (done)
		{
			EXPECT_EQ(a + b + c, 16);
			break;
		}
		++refused;
		// Without room for the words, none are given rather than the program ended.
		if (*fsm->Get_Error_Message() && ++said)
			EXPECT_STREQ(fsm->Get_Error_Message(), "there is not enough memory to read it") << granted;
	}
	EXPECT_EQ(done, 1);
	EXPECT_GT(refused, 0);
	EXPECT_GT(said, 0);
}

} // namespace
