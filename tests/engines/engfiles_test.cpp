// The files an engine opens, read from its name and response files as the engine reads them:
// one table of lines and what each names, for read or write, and the lines refused.
#include "engines/engfiles.h"

#include "core/engdat.h"
#include "tests/core/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "<list>:<line> <name> <use>" of each file read, listings marked "*".
std::string Shown(const ENGINE_FILES &files)
{
	// The words stand in the order of the values of `use`, which indexes them directly; a further
	// value needs its word here, or the lookup runs past the array's end.
	static const char *const USES[] = {"read", "write", "either", "present"};
	std::string text;
	// The order of Files() is kept, so the table checks it too. A unit of 0 prints nothing, which
	// makes it look the same as no unit.
	for (const ENGINE_FILE &file : files.Files())
		text += file.list + ":" + std::to_string(file.line) + " " + file.name + " " + USES[file.use] +
			(file.listing ? "*" : "") + (file.unit ? " unit " + std::to_string(file.unit) : "") + "\n";
	return text;
}

TEST(EngineFiles, EachLineIsReadAsItsEngineReadsIt)
{
	// The process id keeps two runs of the test at once out of each other's files. The slash at
	// the end is needed because names are appended to the folder as they are.
	const std::string folder = (fs::temp_directory_path() / ("gv_engfiles_" + std::to_string(getpid()))).string() + "/";
	struct CASE
	{
		const char *what;
		int kind;
		std::vector<std::pair<std::string, std::string>> files; // written in the folder
		// A name out of `files`, not the answers themselves; it is empty where a row starts from a
		// batch or name file.
		std::string response;                                    // the answers' file
		// The characters of a line that count: with 80, "LIST 6 " and 80 x's make 7 + 80 = 87, and
		// the line is refused.
		size_t limit;
		std::string read, bad;
	} cases[] = {
		{"MODFLOW-96 through its batch file", ENGINE_TABLE::MODFLOW,
			{{"modflow.bf", "modflow.in\n"},
				{"modflow.in", "# a comment\nLIST 6 site.lst\nbas,1,site.bas\nDATA(BINARY) -50 'my heads.hds' REPLACE\n"}},
			"", 80,
			"modflow.bf:1 modflow.in read\nmodflow.bf:0 modbatch.rpt write\nmodflow.in:2 site.lst write* unit 6\n"
			"modflow.in:3 site.bas read unit 1\n",
			// MODFLOW-96 opens no file on a unit below 1 (a MODFLOW-88 list marks binary files so).
			"modflow.in line 4 \"DATA(BINARY) -50 'my heads.hds' REPLACE\": its unit number -50 is out of range (at least 1)"},
		{"MODFLOW-96 through its batch file, on units of its own", ENGINE_TABLE::MODFLOW,
			{{"modflow.bf", "modflow.in\n"}, {"modflow.in", "LIST 6 site.lst\nBAS 99 site.bas\nDATA(BINARY) 98 site.hds\n"}},
			"", 80, "modflow.bf:1 modflow.in read\nmodflow.bf:0 modbatch.rpt write\nmodflow.in:1 site.lst write* unit 6\n",
			"modflow.in line 2 \"BAS 99 site.bas\": its unit number 99 is MODFLOW's own, for the name file"},
		{"a name file without the batch file: unit 98 is free", ENGINE_TABLE::MODFLOW,
			{{"modflow.in", "LIST 6 site.lst\nDATA(BINARY) 98 site.hds\n"}}, "", 80,
			"modflow.in:1 site.lst write* unit 6\nmodflow.in:2 site.hds either unit 98\n", ""},
		{"a MODFLOW-88 file list, lines refused", ENGINE_TABLE::MODFLOW,
			{{"modflow.in", "   6 site.lst\n  1x site.bas\n   1 site.bas\n 2147483648 big.hds\n  -50 site.hds\n   7\n"
							"   0 zero.hds\n"}},
			"", 0, "modflow.in:1 site.lst write* unit 6\nmodflow.in:3 site.bas read unit 1\nmodflow.in:5 site.hds either unit -50\n",
			"modflow.in line 2 \"  1x site.bas\": its unit number cannot be read"},
		{"a line past 80 characters", ENGINE_TABLE::MODFLOW, {{"modflow.in", "LIST 6 " + std::string(80, 'x') + "\n"}}, "", 80,
			"", "modflow.in line 1 \"LIST 6 " + std::string(80, 'x') + "\": MODFLOW reads the first 80 characters of a line; "
			"this one has 87"},
		{"MODPATH's answers and its name file", ENGINE_TABLE::MODPATH,
			{{"mpath.rsp", "@[MODPATH] BATCH\n@RESPONSE:\nmodpath.in\n@RESPONSE:\n           2 @ a note\n@RESPONSE:\nforward.in\n"},
				{"modpath.in", "MAIN 100 site.MPT\n  11 site.BCF\nBUDGET -50 site.BGT\nPATHLINE 92 out.pth\nCBF 90 site.cbf\n"}},
			"mpath.rsp", 80,
			"mpath.rsp:3 modpath.in read\nmpath.rsp:5 2 present\nmpath.rsp:7 forward.in present\n"
			"modpath.in:0 summary.pth write*\nmodpath.in:1 site.MPT read unit 100\nmodpath.in:3 site.BGT read unit -50\n"
			"modpath.in:4 out.pth write unit 92\nmodpath.in:5 site.cbf either unit 90\n",
			""},
		{"MODPATH's listing named", ENGINE_TABLE::MODPATH, {{"modpath.in", "@ first\nLIST 7 site.mpl\nMAIN 100 site.MPT\n"}},
			"", 80, "modpath.in:2 site.mpl write* unit 7\nmodpath.in:3 site.MPT read unit 100\n", ""},
		{"Zone Budget's answers", ENGINE_TABLE::ZONE_BUDGET,
			{{"zonebud.in", "site.zot\nsite.bgt\nZone Budget - BATCH\nsite.zbi  \nA\n"}}, "zonebud.in", 80,
			"zonebud.in:1 site.zot write*\nzonebud.in:2 site.bgt read\nzonebud.in:4 site.zbi read\n", ""},
		{"Zone Budget's zones given by hand", ENGINE_TABLE::ZONE_BUDGET, {{"zonebud.in", "site.zot\nsite.bgt\nTitle\n\nA\n"}},
			"zonebud.in", 80, "zonebud.in:1 site.zot write*\nzonebud.in:2 site.bgt read\n", ""},
		{"the transport engine's answers", ENGINE_TABLE::TRANSPORT,
			{{"mt3d.in", "site.ot\n\nsite.BT3\nsub\\site.AD3\nsite.FLO\nn\n"}}, "mt3d.in", 0,
			"mt3d.in:1 site.ot write*\nmt3d.in:3 site.BT3 read\nmt3d.in:4 sub/site.AD3 read\nmt3d.in:5 site.FLO read\n", ""},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		// Each row needs an empty folder: a modflow.bf left by the rows before would put the batch
		// file back into the row that expects unit 98 to be free.
		fs::remove_all(folder);
		fs::create_directories(folder);
		// Only the lists and answers are written. The files they name, such as site.bas, do not
		// exist here, so what is expected rests on the text alone.
		for (const auto &[name, text] : c.files)
			Write_Text(folder + name, text);
		ENGINE_FILES files(folder, c.kind, "", c.response, c.limit);
		// A mismatch here does not end the test, so the list below is still compared and the later
		// rows still run.
		EXPECT_EQ(files.Read(), c.bad);
		EXPECT_EQ(Shown(files), c.read);
	}
	fs::remove_all(folder);
}

} // namespace
