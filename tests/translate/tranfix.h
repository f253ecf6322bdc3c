// A fresh folder per test, small model domains and property tables, and running a writer
// through its whole life to the text of its file.
#pragma once

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "properties/propdef.h"
#include "tests/core/textfile.h"
#include "translate/oc_tran.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The name file of a steady run of a site with constant heads only, PCG2, MODFLOW 96.
const char *const STEADY_PCG2_NAME_FILE = "LIST    6 site.LST\n"
                                          "BAS   1 site.BAS\n"
                                          "BCF   11 site.BCF\n"
                                          "OC    22 site.OC\n"
                                          "PCG   23 site.PCG\n"
                                          "DATA(BINARY)  50 site.HDS\n"
                                          "DATA(BINARY)  51 site.DDN\n"
                                          "DATA(BINARY)  54 site.BGT\n";

inline std::string Read_File(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

class TranslateTest : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = std::filesystem::temp_directory_path() / ("gv_translate_test_" + std::to_string(getpid())) /
		         testing::UnitTest::GetInstance()->current_test_info()->name();
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
	}
	// GV_KEEP keeps the folder, with the files an engine run left, for a look after a failure.
	void TearDown() override
	{
		if (!std::getenv("GV_KEEP"))
			std::filesystem::remove_all(folder);
	}

	std::string Path(const std::string &name) const { return (folder / name).string(); }
	// A folder of the test's folder holding engine programs (empty executable files); its
	// path with the '/'.
	std::string Engine_Folder(const std::string &name, const std::vector<const char *> &programs) const
	{
		std::filesystem::create_directories(Path(name));
		for (const char *program : programs)
		{
			Write(Path(name + "/" + program), "");
			std::filesystem::permissions(Path(name + "/" + program), std::filesystem::perms::owner_all);
		}
		return Path(name) + "/";
	}
	static std::string Read(const std::string &path) { return Read_File(path); }
	static void Write(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

	// Open, Translate, Close, each expected to succeed; the file's text.
	static std::string Run(PACKAGE_TRANSLATOR &writer)
	{
		EXPECT_EQ(writer.Open(), 1) << writer.Error_Text();
		EXPECT_EQ(writer.Translate(), 1) << writer.Error_Text();
		EXPECT_EQ(writer.Close(), 1) << writer.Error_Text();
		return Read(writer.File_Name());
	}
	// The error a translation stops with.
	static std::string Refusal(PACKAGE_TRANSLATOR &writer)
	{
		EXPECT_EQ(writer.Open(), 1) << writer.Error_Text();
		EXPECT_EQ(writer.Translate(), 0);
		writer.Close();
		return writer.Error_Text();
	}

	std::filesystem::path folder;
};

// A uniform domain: NC x NR x NL cells of dx x dy x dz from (0, 0, z0).
inline std::unique_ptr<MODEL_DOMAIN> Domain(int NC, int NR, int NL, double dx = 100.0, double dy = 100.0,
                                            double dz = 10.0, double z0 = 0.0)
{
	return std::unique_ptr<MODEL_DOMAIN>(new MODEL_DOMAIN(NC, NR, NL, 0.0, 0.0, z0, dx, dy, dz));
}

// The lines of a text (without their line feeds).
inline std::vector<std::string> Lines(const std::string &text)
{
	std::vector<std::string> lines;
	std::stringstream in(text);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}

// A condition on a cell: its type and periods.
template <class PERIOD> void Set_Condition(CELL *cell, int type, std::vector<PERIOD> periods)
{
	cell->bc.type = static_cast<uint8_t>(type);
	cell->bc.Set_BC_Type(type);
	auto *list = static_cast<DLLIST<PERIOD> *>(cell->bc.Period_List());
	for (const PERIOD &period : periods)
		list->Add(new PERIOD(period));
}

// Stress periods from their boundaries, 10 steps of 1.2 each unless given.
inline void Add_Periods(DLLIST<STRESS_PERIOD> &list, std::vector<double> times, int steps = 10, double multiplier = 1.2)
{
	for (size_t i = 0; i + 1 < times.size(); ++i)
		list.Add(New_Stress_Period(times[i], times[i + 1], steps, multiplier));
}

// An output-control record for every time step of the periods that saves and prints
// nothing: MODFLOW reads one a step.
inline void Quiet_Output_Control(DLLIST<STRESS_PERIOD> &periods, OC_RECORD_LIST &records)
{
	records.Clear();
	int p = 1;
	for (STRESS_PERIOD *period = periods.First(); period; period = periods.Next(), ++p)
		for (int s = 1; s <= period->Time_Steps(); ++s)
			records.Add(new OC_RECORD(0, p, s, 0, 0, 0, 0, 0, 0));
}
