// Every way of writing a project's files, under every fault a file system or a writer can
// bring: afterwards each file holds its old text or its whole new one, never a part; no new
// file is left beside it; and a failure names the file and the reason.
#include "boundaries/obs_list.h"
#include "core/cube_def.h"
#include "core/safefile.h"
#include "import/impwrite.h"
#include "import/lv_import.h"
#include "import/mfmpstct.h"
#include "importtest.h"
#include "properties/install.h"
#include "shell/projfile.h"
#include "translate/pkgsteps.h"
#include "translate/tran_bas.h"
#include "tests/boundaries/obsfix.h"
#include "tests/core/childwait.h"
#include "tests/core/sizelimit.h"
#include "fullset.h"

#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum SAVE_FAULT
{
	FAULT_NONE,
	FAULT_GIVES_UP, // a writer returns 0 half-way through its text
	FAULT_THROWS,   // a writer (or a maker of its text) throws half-way
	FAULT_SIZE_LIMIT,      // a file-size limit just below the size of file `at`
	FAULT_READ_ONLY_FILE,  // file `at` has no write bit
};

enum FILE_SETTING
{
	SET_PLAIN,
	SET_HARD_LINKS,      // every file has a second name
	SET_SYMBOLIC_LINKS,  // every name is a link to a file of another name beside it
	SET_READ_ONLY_FOLDER // the files are writable, their folder is not (as another user)
};

// A package writer whose text is given; it may give up or throw half-way.
class HALVED_WRITER : public PACKAGE_TRANSLATOR
{
public:
	HALVED_WRITER(const std::string &path, std::string text_, SAVE_FAULT fault_) : text(std::move(text_)), fault(fault_)
	{
		Set_File_Name(path);
	}
	int Translate() override
	{
		Put(text.substr(0, text.size() / 2));
		if (fault == FAULT_GIVES_UP)
			return Fail("File " + File_Name() + ": Invalid initial .HDS file");
		if (fault == FAULT_THROWS)
			throw std::runtime_error("the writer failed");
		Put(text.substr(text.size() / 2));
		return 1;
	}

private:
	std::string text;
	SAVE_FAULT fault;
};

// One way of writing files: their names (in the order written) and the run, which answers
// "" or the message the user sees. `together`: a failure leaves every file as it was.
struct WRITE_WAY
{
	const char *name;
	std::vector<std::string> files;
	bool together;
	// Runs with the writer of file `at` faulty (FAULT_GIVES_UP, FAULT_THROWS) or none.
	std::function<std::string(SAVE_FAULT fault, size_t at)> run;
	bool writer_faults; // the writers can be made faulty
};

class FileFaults : public ImportTest
{
protected:
	void SetUp() override
	{
		ImportTest::SetUp();
		Install_Property_Services();
	}
	void TearDown() override
	{
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, nullptr);
		chmod(folder.c_str(), 0755);
		ImportTest::TearDown();
	}

	std::string In(const std::string &name) const { return (folder / "work" / name).string(); }

	std::vector<WRITE_WAY> Ways()
	{
		const std::string project = In("new.gvf");
		std::vector<WRITE_WAY> ways;
		ways.push_back({"project save",
		                {project, Project_Companion(project, ".GCS"), Project_Companion(project, ".GVS")},
		                true,
		                [project](SAVE_FAULT, size_t) {
			                PROJECT_FILE record;
			                record.maps.assign(20, DXF_MAP_ENTRY{std::string(40, 'm'), 0, 1, -1});
			                std::string error;
			                return record.Write(project, &error) ? std::string() : error;
		                },
		                false});
		ways.push_back({"LEVANTO import",
		                {Project_Base(project) + ".gvg", Project_File_Name(project, 'b'), Project_File_Name(project, 'p'),
		                 Project_Companion(project, ".gvo"), Project_Companion(project, ".gvw"),
		                 Project_File_Name(project, 'a')},
		                true,
		                [this, project](SAVE_FAULT, size_t) {
			                return levanto.Write_Project(project) ? std::string() : levanto.Get_Error_Message();
		                },
		                false});
		ways.push_back({"MODFLOW import",
		                {Project_Base(project) + ".gvg", Project_File_Name(project, 'b'), Project_File_Name(project, 'p'),
		                 Project_Companion(project, ".gvw"), Project_Companion(project, ".GVR")},
		                true,
		                [this, project](SAVE_FAULT, size_t) {
			                std::string error;
			                return modflow.Write_Project(project, error) ? std::string() : error;
		                },
		                false});
		// The imports' own writers, made faulty one by one.
		const std::vector<std::string> import_files = ways.back().files;
		ways.push_back({"import files", import_files, true,
		                [import_files](SAVE_FAULT fault, size_t at) {
			                std::vector<IMPORT_FILE> files;
			                for (size_t i = 0; i < import_files.size(); ++i)
				                files.push_back({"import", import_files[i], [i, at, fault](FILE *file) {
					                                 std::fputs(std::string(300 + 100 * i, 'i').c_str(), file);
					                                 if (i == at && fault == FAULT_THROWS)
						                                 throw std::runtime_error("the writer failed");
					                                 return i == at && fault == FAULT_GIVES_UP ? 0 : 1;
				                                 }});
			                std::string why;
			                int failed = Write_Import_Files(files, &why);
			                return failed < 0 ? std::string() : Gv_With_Reason(files[failed].name, why);
		                },
		                true});
		const std::vector<std::string> packages = {In("site.BAS"), In("site.BCF"), In("site.WEL")};
		ways.push_back({"translation", packages, false,
		                [packages](SAVE_FAULT fault, size_t at) {
			                PACKAGE_STEPS steps{STATUS_LINES()};
			                try
			                {
				                for (size_t i = 0; i < packages.size(); ++i)
				                {
					                HALVED_WRITER writer(packages[i], std::string(2000 + 1000 * i, 'p') + "\n",
					                                   i == at ? fault : FAULT_NONE);
					                if (!steps.Run(writer, nullptr, nullptr))
						                return steps.Error_Text();
				                }
			                }
			                catch (const std::exception &e)
			                {
				                return packages[at] + ": " + e.what();
			                }
			                return steps.Finish() ? std::string() : steps.Error_Text();
		                },
		                true});
		ways.push_back({"observation file", {Project_Companion(project, ".gvo")}, true,
		                [this, project](SAVE_FAULT, size_t) {
			                return observations.Save_File(Project_Companion(project, ".gvo")) ? std::string()
			                                                                                   : observations.Error_Text();
		                },
		                false});
		return ways;
	}

	// The imports read, the observation list filled.
	void Prepare()
	{
		levanto.Reset();
		levanto.kz_factor = 0.1;
		levanto.default_ss = 0.0001;
		levanto.default_sy = 0.2;
		ASSERT_EQ(levanto.Import_Grid(Write("set.GRD", "3 2 0 0\n0 0 0 0\n0\n10\n20\n0\n10\n")), 1);
		ASSERT_EQ(levanto.Import_Thickness(Write("set.THK", "0 0 0 0\n0\n20\n1\n")), 1);
		ASSERT_EQ(levanto.Import_Properties(Write("set.PRP", "0 0\n10 0 0.3\n1\n")), 1);
		ASSERT_EQ(levanto.Import_Observations(Write("set.OBS", "1 0\nwell 7\n5 5 3.25\n")), 1);
		ASSERT_EQ(levanto.Write_Observations_And_Wells(), 1);
		ASSERT_EQ(levanto.Import_Particles(Write("set.PAR", "1 0 0\n5 5\n")), 1);
		MODEL_UNITS units;
		std::string error;
		const std::string bas = Write_Full_Set(*this);
		ASSERT_EQ(modflow.Read_Basic(bas, units, error), 1) << error;
		ASSERT_EQ(modflow.Read_Layers(modflow.Package_File(BCF_SLOT, bas), error), 1) << error;
		modflow.Set_Layer_Elevations();
		for (int i = 0; i < 40; ++i)
			Add_Point(observations, ("point " + std::to_string(i)).c_str(), 10.0 * i, 5.0, 1.0, 0);
	}

	// Old texts in place for the setting; the names of every file to look at after.
	void Lay_Out(const WRITE_WAY &way, FILE_SETTING setting, const std::map<std::string, std::string> &old)
	{
		fs::remove_all(folder / "work");
		fs::remove_all(folder / "real");
		fs::create_directories(folder / "work");
		fs::create_directories(folder / "real");
		for (const std::string &file : way.files)
		{
			if (setting == SET_SYMBOLIC_LINKS)
			{
				TempFolderTest::Write(Real(file), old.at(file));
				fs::create_symlink(Real(file), file);
			}
			else
				TempFolderTest::Write(file, old.at(file));
			if (setting == SET_HARD_LINKS)
				fs::create_hard_link(file, file + ".second");
		}
	}
	std::string Real(const std::string &file) const
	{
		return (fs::path(file).parent_path() / ("linked " + fs::path(file).filename().string())).string();
	}
	// What a file holds, read through its link.
	std::string Text(const std::string &file) const { return TempFolderTest::Read(file); }

	// Runs the way, as another user when the folder is read-only (only a superuser can
	// switch: others see a skip).
	std::string Run(const WRITE_WAY &way, FILE_SETTING setting, SAVE_FAULT fault, size_t at, rlim_t limit)
	{
		auto run = [&] {
			return fault == FAULT_SIZE_LIMIT ? With_File_Size_Limit(limit, [&] { return way.run(FAULT_NONE, at); })
			                           : way.run(fault, at);
		};
		if (setting != SET_READ_ONLY_FOLDER)
			return run();
		// The other user's own temporary folder: the suite's may be one only its owner writes.
		fs::create_directories(folder / "tmp");
		for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder))
			lchown(entry.path().c_str(), 65534, 65534);
		chown(folder.c_str(), 65534, 65534);
		chmod((folder / "work").c_str(), 0555);
		int pipe_ends[2];
		if (pipe(pipe_ends) != 0)
			return "no pipe";
		pid_t child = fork();
		if (child == 0)
		{
			close(pipe_ends[0]);
			setenv("TMPDIR", (folder / "tmp").c_str(), 1);
			std::string said = setgid(65534) == 0 && setuid(65534) == 0 ? run() : "no switch";
			ssize_t sent = write(pipe_ends[1], said.data(), said.size());
			_exit(sent == static_cast<ssize_t>(said.size()) ? 0 : 1);
		}
		close(pipe_ends[1]);
		std::string said = child_wait::Read_All(pipe_ends[0]);
		int code = child_wait::Exit_Code(child_wait::Wait(child, "the other user's run", 60));
		chmod((folder / "work").c_str(), 0755);
		EXPECT_EQ(code, 0) << "the other user's run ended badly";
		return said;
	}

	QZ_IMPORT levanto;
	MODFLOW_IMPORT modflow;
	MODEL_DOMAIN domain{3, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	OBSERVATION_LIST observations{&domain, OBSERVATION_LIST::FLOW};
};

TEST_F(FileFaults, EveryFileIsLeftOldOrWholeAndAFailureNamesTheFileAndTheReason)
{
	Prepare();
	if (HasFatalFailure())
		return;
	std::signal(SIGXFSZ, SIG_IGN);
	const bool can_switch = geteuid() == 0;
	if (!can_switch)
		std::cout << "[ SKIPPED  ] the read-only folder: only a superuser can run a save as another user\n";
	for (const WRITE_WAY &way : Ways())
	{
		// The new texts, from a run without faults.
		std::map<std::string, std::string> old, fresh;
		for (const std::string &file : way.files)
			old[file] = "old " + fs::path(file).filename().string() + "\n";
		Lay_Out(way, SET_PLAIN, old);
		ASSERT_EQ(way.run(FAULT_NONE, 0), "") << way.name;
		for (const std::string &file : way.files)
			fresh[file] = Text(file);

		struct FAULT_CASE
		{
			SAVE_FAULT fault;
			size_t at;
		};
		std::vector<FAULT_CASE> cases = {{FAULT_NONE, 0}};
		for (size_t at = 0; at < way.files.size(); ++at)
		{
			if (way.writer_faults)
			{
				cases.push_back({FAULT_GIVES_UP, at});
				cases.push_back({FAULT_THROWS, at});
			}
			if (!fresh[way.files[at]].empty())
				cases.push_back({FAULT_SIZE_LIMIT, at});
			cases.push_back({FAULT_READ_ONLY_FILE, at});
		}
		for (FILE_SETTING setting : {SET_PLAIN, SET_HARD_LINKS, SET_SYMBOLIC_LINKS, SET_READ_ONLY_FOLDER})
			for (const FAULT_CASE &c : cases)
			{
				if (setting == SET_READ_ONLY_FOLDER && (!can_switch || c.fault == FAULT_READ_ONLY_FILE))
					continue;
				const std::string label = std::string(way.name) + ", setting " + std::to_string(setting) + ", fault " +
				                          std::to_string(c.fault) + " at file " + std::to_string(c.at);
				Lay_Out(way, setting, old);
				const std::string &faulty = way.files[c.at];
				if (c.fault == FAULT_READ_ONLY_FILE)
					chmod((setting == SET_SYMBOLIC_LINKS ? Real(faulty) : faulty).c_str(), 0444);
				const rlim_t limit = fresh[faulty].size() - 1;
				const std::string said = Run(way, setting, c.fault, c.at, limit);

				bool failed = !said.empty();
				EXPECT_EQ(failed, c.fault != FAULT_NONE) << label << ": " << said;
				size_t first_old = way.files.size();
				for (size_t i = 0; i < way.files.size(); ++i)
				{
					const std::string &file = way.files[i];
					const std::string now = Text(file);
					EXPECT_TRUE(now == old[file] || now == fresh[file]) << label << ": " << file << " holds a part";
					if (failed && way.together)
						EXPECT_EQ(now, old[file]) << label << ": " << file;
					if (!failed)
						EXPECT_EQ(now, fresh[file]) << label << ": " << file;
					if (now == old[file] && first_old == way.files.size())
						first_old = i;
					if (now == fresh[file] && old[file] != fresh[file])
						EXPECT_LT(i, first_old) << label << ": " << file << " written after a file left old";
					if (setting == SET_HARD_LINKS)
						EXPECT_EQ(Text(file + ".second"), now) << label << ": " << file;
					if (setting == SET_SYMBOLIC_LINKS)
						EXPECT_TRUE(fs::is_symlink(file)) << label << ": " << file;
				}
				for (const char *where : {"work", "real"})
					for (const fs::directory_entry &entry : fs::directory_iterator(folder / where))
						EXPECT_EQ(entry.path().filename().string().find(".new~"), std::string::npos)
							<< label << ": " << entry.path();
				if (failed)
				{
					bool named = false;
					for (const std::string &file : way.files)
						named = named || said.find(file) != std::string::npos;
					EXPECT_TRUE(named) << label << ": " << said;
					EXPECT_EQ(said.find("cut short"), std::string::npos) << label << ": " << said;
					const char *reason = c.fault == FAULT_SIZE_LIMIT       ? "File too large"
					                     : c.fault == FAULT_READ_ONLY_FILE ? "read-only"
					                     : c.fault == FAULT_THROWS  ? "the writer failed"
					                                                 : "";
					EXPECT_NE(said.find(reason), std::string::npos) << label << ": " << said;
				}
			}
	}
}

} // namespace
