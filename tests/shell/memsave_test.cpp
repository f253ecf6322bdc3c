// Memory that runs out inside a save, under the program's own memory handler: the save
// ends saying so, the program goes on and every file is as it was.
#include "core/safefile.h"
#include "shell/projfile.h"
#include "shell/startup.h"
#include "tests/core/alloclimit.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

namespace {

class MemorySave : public TempFolderTest
{
protected:
	void TearDown() override
	{
		std::set_new_handler(nullptr);
		TempFolderTest::TearDown();
	}
};

TEST_F(MemorySave, ASaveThatRunsOutOfMemoryEndsAloneAndLeavesTheFilesWhole)
{
	const std::string project = Path("site.gvf");
	const std::string names[] = {project, Path("site.GCS"), Path("site.GVS")};
	PROJECT_FILE record;
	record.maps.assign(30, DXF_MAP_ENTRY{std::string(60, 'm'), 0, 1, -1});
	std::set_new_handler(Out_Of_Memory);
	int written = 0;
	// Every allocation of the save in turn is the one refused, until one is not needed.
	for (long granted = 0; !written && granted < 10000; ++granted)
	{
		for (const std::string &name : names)
			Write(name, "old\n");
		std::string error;
		{
			alloc_limit::LIMIT limit(granted);
			written = record.Write(project, &error);
		}
		if (written)
			break;
		for (const std::string &name : names)
			ASSERT_EQ(Read(name), "old\n") << granted << " " << name << " said " << error;
		// Without room for the words, none are given rather than the program ended.
		if (!error.empty())
		{
			EXPECT_EQ(error, project + ": " + GV_NO_MEMORY) << granted;
		}
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(folder))
			ASSERT_EQ(entry.path().string().find(".new~"), std::string::npos) << granted << " " << entry.path();
	}
	EXPECT_EQ(written, 1);
	EXPECT_NE(Read(project), "old\n");
	EXPECT_EQ(Read(Path("site.GCS")), "");
}

} // namespace
