// Data sets the runsmith tests write: a MODFLOW batch file and its name file, head and
// drawdown files of a few output times, a project file.
#pragma once

#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"
#include "tests/translate/resultfile.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace runsmith_test {

// What `step` answers, run in a child process: a step that waits on a pipe without end then
// fails the test after `seconds` (the child killed) rather than holding it. A step that
// throws answers "thrown: " and the exception's text.
inline std::string In_Child(const std::function<std::string()> &step, double seconds = 60)
{
	int ends[2];
	if (pipe(ends) != 0)
	{
		ADD_FAILURE() << "no pipe for the child";
		return std::string();
	}
	std::fflush(nullptr);
	pid_t child = fork();
	if (child == 0)
	{
		close(ends[0]);
		std::string said;
		try
		{
			said = step();
		}
		catch (const std::exception &error)
		{
			said = std::string("thrown: ") + error.what();
		}
		ssize_t sent = write(ends[1], said.data(), said.size());
		_exit(sent == static_cast<ssize_t>(said.size()) ? 0 : 1);
	}
	close(ends[1]);
	if (child < 0)
	{
		close(ends[0]);
		ADD_FAILURE() << "no child";
		return std::string();
	}
	std::string said = child_wait::Read_All(ends[0], seconds);
	EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait(child, "the step in a child", seconds)), 0)
		<< "the step in a child ended badly";
	return said;
}

// Output times as (stress period, time step, total time), each of `layers` records of a
// ncol x nrow grid; the values are result_file::Value of the output time's number.
inline std::string Result_File(const std::vector<std::vector<float>> &times, int ncol, int nrow, int layers,
	bool marked = true)
{
	std::vector<result_file::RECORD> records;
	int number = 0;
	for (const std::vector<float> &time : times)
	{
		++number;
		for (int layer = 1; layer <= layers; ++layer)
		{
			result_file::RECORD record;
			record.time = number;
			record.kper = static_cast<int32_t>(time[0]);
			record.kstp = static_cast<int32_t>(time[1]);
			record.totim = time[2];
			record.ncol = ncol;
			record.nrow = nrow;
			record.ilay = layer;
			records.push_back(record);
		}
	}
	return result_file::File_Bytes(records, marked);
}

// Sets an environment variable for the life of the object.
class SCOPED_VARIABLE
{
public:
	SCOPED_VARIABLE(const char *name_, const std::string &value) : name(name_)
	{
		const char *old = std::getenv(name);
		had = old != nullptr;
		if (had)
			before = old;
		setenv(name, value.c_str(), 1);
	}
	~SCOPED_VARIABLE() { had ? (void)setenv(name, before.c_str(), 1) : (void)unsetenv(name); }

private:
	const char *name;
	bool had = false;
	std::string before;
};

// The name file of a data set "site" with its head and drawdown files on units 50 and 51.
const char NAME_FILE[] = "LIST   6 site.lst\n"
						 "BAS    1 site.bas\n"
						 "BCF   11 site.bcf\n"
						 "DATA(BINARY)  50 site.hds\n"
						 "DATA(BINARY)  51 site.ddn\n";

class DataSetTest : public TempFolderTest
{
protected:
	std::string Folder() const { return folder.string() + "/"; }
	// modflow.bf naming modflow.in, the name file, and heads and drawdowns of three output
	// times of two layers of 4 x 3 cells.
	void Write_Batch_Data_Set(const std::string &name_file = NAME_FILE)
	{
		Write(Path("modflow.bf"), "modflow.in\r\n");
		Write(Path("modflow.in"), name_file);
		Write(Path("site.hds"), Result_File({{1, 1, 10.0f}, {1, 2, 20.0f}, {2, 1, 35.5f}}, 4, 3, 2));
		Write(Path("site.ddn"), Result_File({{1, 1, 10.0f}, {1, 2, 20.0f}, {2, 1, 35.5f}}, 4, 3, 2, false));
	}
};

} // namespace runsmith_test
