#include "engines/runctl.h"

#include "engines/engfiles.h"
#include "engines/engout.h"

#include "platform/engfind.h"
#include "platform/files.h"
#include "platform/runwatch.h"
#include "platform/spawn.h"
#include "core/ini.h"
#include "core/textline.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const RUN_BATCH = "run.bat";
const char *const ENGINE_LIST = "engine.dat";
const char *const INPUT_KEY = "stdin";
const char *const ENGINE_INPUT_KEY = "input";
// The translation's notes on an engine's input: "note1", "note2" ... in its section.
const char *const NOTE_KEY = "note";

std::string With_Slash(const std::string &folder)
{
	return !folder.empty() && folder.back() != '/' ? folder + '/' : folder;
}

std::string Full_Path(const std::string &path)
{
	std::error_code ignored;
	std::filesystem::path full = std::filesystem::absolute(path, ignored);
	return full.empty() ? path : full.lexically_normal().string();
}

std::string Name_Of(const std::string &path)
{
	return path.substr(Gv_Folder_Of(path).size());
}

int Ends_With(const std::string &text, const char *end)
{
	size_t length = std::strlen(end);
	return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, end) == 0;
}

// What the controller doubts in the engine-run ini, each said as a RUN WARNING: a section
// or key that stands twice (every lookup takes the first, so the first counts, and the
// warning says which that is). An engine key that does not count is damage, not doubt: an
// engine the settings name would not run, and the run would be taken for complete without
// it. So a key written as an engine key that is none ("engineX", "engine4294967297"), an
// engine key that stands twice in its section, and one in a section that stands twice are
// said in `damage`, and nothing runs. Counted with hashed sets: an ini of many thousand
// notes is read in one pass.
std::vector<std::string> Ini_Doubts(INI_FILE &ini, std::vector<std::string> &damage)
{
	std::vector<std::string> doubts;
	std::unordered_set<std::string> sections;
	auto engine_like = [](const std::string &key) { return strncasecmp(key.c_str(), "engine", 6) == 0; };
	for (SECTION *section = ini.First(); section; section = ini.Next())
	{
		const std::string name = section->Name();
		if (!sections.insert(name).second)
		{
			std::string first_pair, engine_pair;
			for (PAIR *pair = section->First(); pair; pair = section->Next())
				if (std::strcmp(pair->Key(), ";") != 0)
				{
					const std::string text = std::string(pair->Key()) + "=" + pair->Value();
					if (first_pair.empty())
						first_pair = " (" + text + " ...)";
					if (engine_pair.empty() && engine_like(pair->Key()))
						engine_pair = text;
				}
			if (!engine_pair.empty())
				damage.push_back("the engine-run ini has section [" + name + "] more than once, and a later one lists " +
					engine_pair + ": the engine it names would not run");
			else
				doubts.push_back("the engine-run ini has section [" + name + "] more than once: the first counts, a later one" +
					first_pair + " is passed over");
			continue;
		}
		std::unordered_map<std::string, const PAIR *> keys;
		for (PAIR *pair = section->First(); pair; pair = section->Next())
		{
			const std::string key = pair->Key();
			if (key == ";")
				continue;
			auto [first, added] = keys.emplace(key, pair);
			if (!added && engine_like(key))
				damage.push_back("the engine-run ini has key " + key + " of [" + name + "] more than once (" + key + "=" +
					first->second->Value() + ", " + key + "=" + pair->Value() + "): the engine of the second would not run");
			else if (!added)
				doubts.push_back("the engine-run ini has key " + key + " of [" + name + "] more than once: the first, " +
					key + "=" + first->second->Value() + ", counts; " + key + "=" + pair->Value() + " is passed over");
			else if (engine_like(key) && !Engine_Key(key.c_str()))
				damage.push_back("the engine-run ini key " + key + "=" + pair->Value() + " of [" + name +
					"] is no engine key (engine1, engine2 ...): the engine it names would not run");
		}
	}
	return doubts;
}

// The translation's notes of an engine's section, note1, note2 ... in order up to the first
// number missing; gathered in one pass over the section.
std::vector<std::string> Notes_Of(SECTION *section)
{
	std::vector<std::string> notes;
	if (!section)
		return notes;
	std::unordered_map<size_t, const char *> numbered;
	for (PAIR *pair = section->First(); pair; pair = section->Next())
		if (long number = Numbered_Key(pair->Key(), NOTE_KEY))
			numbered.emplace(static_cast<size_t>(number), pair->Value()); // the first counts
	for (size_t i = 1;; ++i)
	{
		auto found = numbered.find(i);
		if (found == numbered.end())
			break;
		notes.push_back(found->second);
	}
	return notes;
}

// The input file a translation names in each engine's section, by engine kind.
const char *const TRANSLATED_INPUT[] = {"modflow.in", "modpath.in", "zbudget.in", "mt3d.in"};

// The file's last line when the file ends inside it, else "". Every line a translation
// writes is ended: one that is not was cut.
std::string Unended_Line(FILE *file)
{
	const long TAIL = 256;
	if (std::fseek(file, 0, SEEK_END) != 0)
		return std::string();
	long size = std::ftell(file);
	long start = size > TAIL ? size - TAIL : 0;
	if (size <= 0 || std::fseek(file, start, SEEK_SET) != 0)
		return std::string();
	std::string tail(static_cast<size_t>(size - start), '\0');
	tail.resize(std::fread(tail.data(), 1, tail.size(), file));
	if (tail.empty() || tail.back() == '\n')
		return std::string();
	size_t end = tail.rfind('\n');
	return end == std::string::npos ? tail : tail.substr(end + 1);
}

std::string Exit_Text(const std::string &engine, int status)
{
	if (WIFEXITED(status))
		return engine + " ended with exit status " + std::to_string(WEXITSTATUS(status));
	if (WIFSIGNALED(status))
		return engine + " was stopped by signal " + std::to_string(WTERMSIG(status)) + " (" +
			strsignal(WTERMSIG(status)) + ")";
	return engine + " ended abnormally";
}

} // namespace

RUN_CONTROLLER::RUN_CONTROLLER(const std::string &program_folder_) : program_folder(With_Slash(Full_Path(program_folder_)))
{
}

RUN_CONTROLLER::~RUN_CONTROLLER()
{
	if (marked_group > 0)
		Gv_Unmark_Run(marked_ini, marked_group);
}

int RUN_CONTROLLER::Run(const std::string &ini_path)
{
	std::string ini = Full_Path(ini_path);
	folder = Gv_Folder_Of(ini);
	std::string log_path = Gv_Run_Log_Path(ini);
	if (marking && marked_group <= 0)
	{
		// One run of a folder's engine files at a time, whoever starts it: the log of a run
		// going is its own.
		pid_t other = 0;
		std::string other_ini;
		const pid_t group = getpgrp();
		if (!Gv_Mark_Run(ini, group, starter, &other, &other_ini))
		{
			last_line = "RUN FAILED: " + (other ? Gv_Run_Going_Text(ini, other, other_ini)
												: "the run's mark " + Gv_Run_Mark_Path(ini) + " cannot be written (" +
													  std::strerror(errno) + ")");
			unlogged = 1;
			return RUN_REFUSED;
		}
		marked_ini = ini;
		marked_group = group;
	}
	// The log is never written through a link or into a pipe left in its place.
	log = open(log_path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
	struct stat info;
	if (log >= 0 && (fstat(log, &info) != 0 || !S_ISREG(info.st_mode)))
	{
		close(log);
		log = -1;
		errno = EINVAL;
	}
	unlogged = log < 0;
	if (unlogged)
	{
		last_line = "RUN FAILED: the run log " + log_path + " cannot be written (" + std::strerror(errno) + ")";
		return RUN_FAILED;
	}
	fcntl(log, F_SETFL, fcntl(log, F_GETFL) & ~O_NONBLOCK);

	warnings = 0;
	// A log that takes a name but no bytes (a limit on the size of files, a full disk) is
	// no log: the run would leave no word of what it did.
	errno = 0;
	if (!Log("Engine run of " + ini))
	{
		last_line = "RUN FAILED: the run log " + log_path + " cannot be written (" +
			std::strerror(errno ? errno : ENOSPC) + ")";
		unlogged = 1;
		close(log);
		log = -1;
		return RUN_FAILED;
	}
	std::vector<STEP> steps;
	not_converged.clear();
	int code = Plan(ini, steps);
	for (size_t i = 0; code == RUN_COMPLETE && i < steps.size(); ++i)
		code = stop_asked ? Fail(RUN_FAILED, GV_RUN_STOPPED) : Perform(steps[i]);
	if (code == RUN_COMPLETE && !not_converged.empty())
	{
		last_line = std::string(GV_NOT_CONVERGED_TAG) + not_converged;
		Log(last_line);
		code = RUN_NOT_CONVERGED;
	}
	else if (code == RUN_COMPLETE)
	{
		last_line = "RUN COMPLETE";
		Log(last_line);
	}
	close(log);
	log = -1;
	return code;
}

int RUN_CONTROLLER::Plan(const std::string &ini_path, std::vector<STEP> &steps)
{
	std::string ini_name = Name_Of(ini_path);
	if (!Ends_With(ini_name, ".ini"))
		return Fail(RUN_REFUSED, ini_name + " is not an engine-run ini");
	// Read as it was opened: a pipe put in its place is never waited on, a sparse file of
	// gigabytes never read.
	std::string why;
	FILE *file = Gv_Open_Outside(ini_path, GV_FILE_KIND{"an engine-run ini", GV_INI_MOST}, why);
	if (!file)
		return Fail(RUN_REFUSED, "the engine-run ini " + ini_path + " " + why);
	INI_FILE ini(file, ini_path);
	std::string cut = Unended_Line(file);
	std::fclose(file);
	// Lines it could not read are passed over and said; the run goes on with the rest.
	for (const std::string &warning : ini.Warnings())
		Log("RUN WARNING: " + warning);
	std::vector<std::string> damage;
	for (const std::string &doubt : Ini_Doubts(ini, damage))
		Log("RUN WARNING: " + doubt);
	// Cut short, it may list fewer engines than were translated: none runs.
	if (!cut.empty())
		return Fail(RUN_REFUSED, "the engine-run ini is cut short: it ends inside a line, \"" + cut + "\"");
	if (!damage.empty())
		return Fail(RUN_REFUSED, damage.front());
	std::vector<std::string> order;
	int code = Engine_Order(ini, order);
	if (code != RUN_COMPLETE)
		return code;

	std::string list_path = Gv_Find_File(program_folder, ENGINE_LIST);
	if (list_path.empty())
		return Fail(RUN_FAILED, "the engine list engine.dat is not in the program folder " + program_folder);
	ENGINE_TABLE table;
	std::string bad = table.Read(list_path);
	if (!bad.empty())
		return Fail(RUN_FAILED, bad);

	std::string batch_path = Gv_Find_File(folder, RUN_BATCH);
	std::string kind = batch_path.empty() ? Gv_Not_A_Plain_File(folder + RUN_BATCH) : std::string();
	if (!kind.empty())
		return Fail(RUN_REFUSED, "the run batch " + folder + RUN_BATCH + " is " + kind + ", not a file");
	if (!batch_path.empty())
	{
		Log("Run batch " + batch_path);
		std::string text;
		bad = Read_Run_Batch_File(batch_path, text);
		if (!bad.empty())
			return Fail(RUN_REFUSED, "the run batch " + batch_path + " " + bad);
		std::vector<BATCH_LINE> lines;
		bad = Read_Run_Batch(text, lines);
		if (!bad.empty())
			return Fail(RUN_REFUSED, bad);
		size_t engines = 0;
		for (const BATCH_LINE &line : lines)
		{
			STEP step;
			step.line = line;
			if (line.kind == BATCH_LINE::ENGINE)
			{
				if (engines < order.size())
				{
					step.engine = order[engines];
					int kind = ENGINE_TABLE::Kind_Of(step.engine);
					if (!table.Has_Program(kind, line.name))
						return Fail(RUN_REFUSED, "run.bat line " + std::to_string(line.number) + " \"" +
								Gv_Shown_Line(line.text) + "\": " + line.name + " is not a " + ENGINE_TABLE::Kind_Name(kind) +
								" build of engine.dat, which " + step.engine + " needs");
				}
				++engines;
			}
			steps.push_back(step);
		}
		if (engines != order.size())
		{
			std::string listed;
			for (const std::string &engine : order)
				listed += (listed.empty() ? "" : ", ") + engine;
			return Fail(RUN_REFUSED, "run.bat runs " + std::to_string(engines) + " engine" + (engines == 1 ? "" : "s") +
					", the engine-run ini lists " + std::to_string(order.size()) + ": " + listed);
		}
	}
	else
	{
		Log("No run batch: the builds of engine.dat run");
		const char *version = ini.Find_Value("Versions", "ModFlow");
		for (const std::string &engine : order)
		{
			const ENGINE_TABLE::ENTRY *build = table.Build_For(engine, version ? version : "");
			if (!build)
				return Fail(RUN_FAILED, "engine.dat has no build for " + engine);
			STEP step;
			step.engine = engine;
			step.line.kind = BATCH_LINE::ENGINE;
			step.line.name = ENGINE_TABLE::Program_Name(build->program);
			step.line.text = step.line.name + " (" + engine + ")";
			bad = Bad_Engine_Name(step.line.name);
			if (!bad.empty())
				return Fail(RUN_FAILED, "engine.dat: " + bad);
			steps.push_back(step);
		}
	}

	for (STEP &step : steps)
	{
		if (step.line.kind != BATCH_LINE::ENGINE)
			continue;
		if (const char *engine_input = ini.Find_Value(step.engine.c_str(), ENGINE_INPUT_KEY))
			step.engine_input = engine_input;
		step.notes = Notes_Of(ini.Find_Section(step.engine.c_str()));
		const char *input = ini.Find_Value((step.engine + " Initialize").c_str(), INPUT_KEY);
		if (input)
		{
			step.input = input;
			bad = Bad_File_Name(step.input);
			if (!bad.empty())
				return Fail(RUN_REFUSED, "the input \"" + step.input + "\" of " + step.engine + " " + bad);
		}
		ENGINE_FOUND located = Gv_Locate_Engine(program_folder, step.line.name);
		step.path = located.path;
		if (step.path.empty())
			return Fail(RUN_FAILED, Gv_Engine_Missing_Text(step.line.name, located));
		int kind = ENGINE_TABLE::Kind_Of(step.engine);
		int modflow_88 = 0;
		for (const ENGINE_TABLE::ENTRY &build : table.Entries(ENGINE_TABLE::MODFLOW))
			if (kind == ENGINE_TABLE::MODFLOW && ENGINE_TABLE::Program_Name(build.program) == step.line.name)
			{
				modflow_88 = ENGINE_TABLE::MODFLOW_Version_Of(build.name) == 0;
				step.batch_needed = ENGINE_TABLE::MODFLOW_Version_Of(build.name) == 1 && step.input.empty();
				break;
			}
		step.line_limit = ENGINE_FILES::Line_Limit(kind, modflow_88);
	}
	// Each engine's files as the steps before it leave them, before anything runs: a pipe, a
	// folder or a device in a file's place never becomes one, and a file to read that no
	// step before the engine makes (an engine's output, a renamed file) must be there now.
	// What an earlier step makes is checked whole again just before the engine starts.
	std::set<std::string> made;
	for (const STEP &step : steps)
	{
		if (step.line.kind == BATCH_LINE::RENAME)
			made.insert(step.line.new_name);
		if (step.line.kind != BATCH_LINE::ENGINE)
			continue;
		if (!step.input.empty() && !made.count(step.input))
		{
			std::string why = Input_Missing(step);
			if (!why.empty())
				return Fail(RUN_REFUSED, why);
		}
		bad = Engine_Files(step, 1, &made);
		if (!bad.empty())
			return Fail(RUN_REFUSED, bad);
	}
	return RUN_COMPLETE;
}

std::string RUN_CONTROLLER::Input_Missing(const STEP &step) const
{
	std::string found = Gv_Find_File(folder, step.input);
	struct stat info;
	if (found.empty() && Gv_Not_A_Plain_File(folder + step.input).empty())
		return step.input + ", the input of " + step.line.name + ", is not in the project folder";
	// Its answers would end before the engine's questions do.
	if (!found.empty() && stat(found.c_str(), &info) == 0 && info.st_size == 0)
		return step.input + ", the input of " + step.line.name + ", is empty";
	return std::string();
}

std::string RUN_CONTROLLER::Engine_Files(const STEP &step, int present_only, std::set<std::string> *made)
{
	// Before the run nothing has run, and nothing is named but the file; once an engine is
	// about to start, its failure is its own.
	const std::string &name = step.line.name;
	const std::string engine = present_only ? std::string() : name + ": ";
	std::string response = step.input;
	if (!step.input.empty())
	{
		std::string kind = Gv_Not_A_Plain_File(folder + step.input);
		if (!kind.empty())
			return engine + step.input + (present_only ? ", the input of " + name + ", is " : ", its input, is ") + kind +
				", not a file";
		std::string found = Gv_Find_File(folder, step.input);
		if (!found.empty())
			response = Name_Of(found);
	}
	int kind = ENGINE_TABLE::Kind_Of(step.engine);
	// MODPATH reads its response file, which the batch makes just before it runs.
	if (kind == ENGINE_TABLE::MODPATH)
		response = present_only ? std::string() : std::string(MODPATH_RESPONSE_FILE);
	ENGINE_FILES files(folder, kind, step.engine_input, response, step.line_limit, step.batch_needed);
	std::string bad = files.Read();
	if (bad.empty())
		bad = made ? files.Check(0, made) : files.Check(present_only);
	if (made)
		for (const ENGINE_FILE &file : files.Files())
			if (file.use == ENGINE_FILE::WRITE || file.use == ENGINE_FILE::EITHER)
				made->insert(file.name);
	return bad.empty() ? bad : engine + bad;
}

int RUN_CONTROLLER::Engine_Order(INI_FILE &ini, std::vector<std::string> &order)
{
	if (!ini.Find_Section("Run"))
		return Fail(RUN_REFUSED, "the engine-run ini has no [Run] section");
	// Each engine's section lists the engines that follow it; an engine listed twice would
	// run twice or forever. Of a key written twice the first counts, as for every key
	// (Ini_Doubts says so): the others are not run.
	auto listed = [&](const std::string &section) {
		std::vector<std::string> engines;
		std::unordered_set<std::string> keys;
		if (SECTION *found = ini.Find_Section(section.c_str()))
			for (PAIR *pair = found->First(); pair; pair = found->Next())
				if (Engine_Key(pair->Key()) && keys.insert(pair->Key()).second)
					engines.push_back(pair->Value());
		return engines;
	};
	std::vector<std::string> stack = listed("Run");
	std::reverse(stack.begin(), stack.end());
	while (!stack.empty())
	{
		std::string engine = stack.back();
		stack.pop_back();
		if (ENGINE_TABLE::Kind_Of(engine) < 0)
			return Fail(RUN_REFUSED, "the engine-run ini lists an unknown engine \"" + engine + "\"");
		if (std::find(order.begin(), order.end(), engine) != order.end())
			return Fail(RUN_REFUSED, "the engine-run ini lists " + engine + " twice");
		order.push_back(engine);
		std::vector<std::string> children = listed(engine);
		stack.insert(stack.end(), children.rbegin(), children.rend());
	}
	if (order.empty())
		return Fail(RUN_REFUSED, "the engine-run ini lists no engine");
	// A translation writes a section with the input of every engine it lists: a section
	// missing, or an input that is neither the translation's nor a file of the folder, is
	// damage, and the engines the damage took out of the list would not run.
	for (const std::string &engine : order)
	{
		SECTION *section = ini.Find_Section(engine.c_str());
		const char *input = section ? section->Find_Pair(ENGINE_INPUT_KEY) : nullptr;
		const char *translated = TRANSLATED_INPUT[ENGINE_TABLE::Kind_Of(engine)];
		if (!section)
			return Fail(RUN_REFUSED, "the engine-run ini lists " + engine + " but has no section [" + engine +
					"]: it is cut short or damaged");
		if (!input)
			return Fail(RUN_REFUSED, "the engine-run ini names no input of " + engine + " (input= in [" + engine +
					"]): it is cut short or damaged");
		if (std::strcmp(input, translated) != 0 && Gv_Find_File(folder, input).empty())
			return Fail(RUN_REFUSED, "the engine-run ini names input=" + std::string(input) + " for " + engine + ", not " +
					translated + " and no file of the project folder: it is cut short or damaged");
	}
	return RUN_COMPLETE;
}

int RUN_CONTROLLER::Perform(const STEP &step)
{
	switch (step.line.kind)
	{
	case BATCH_LINE::SKIP:
		return RUN_COMPLETE;
	case BATCH_LINE::DELETE:
		Log("> " + step.line.text);
		return Delete(step.line);
	case BATCH_LINE::RENAME:
		Log("> " + step.line.text);
		return Rename(step.line);
	case BATCH_LINE::ENGINE:
		Log("> " + step.line.text);
		return Run_Engine(step);
	}
	return RUN_COMPLETE;
}

int RUN_CONTROLLER::Delete(const BATCH_LINE &line)
{
	std::string found = Gv_Find_File(folder, line.name);
	if (found.empty())
	{
		std::string kind = Gv_Not_A_Plain_File(folder + line.name);
		Log(kind.empty() ? line.name + " does not exist" : line.name + " is " + kind + ", not a file: it is left alone");
		return RUN_COMPLETE;
	}
	if (unlink(found.c_str()) != 0)
		return Fail(RUN_FAILED, "cannot delete " + Name_Of(found) + " (" + std::strerror(errno) + ")");
	Log("deleted " + Name_Of(found));
	return RUN_COMPLETE;
}

int RUN_CONTROLLER::Rename(const BATCH_LINE &line)
{
	std::string found = Gv_Find_File(folder, line.name);
	if (found.empty())
	{
		std::string kind = Gv_Not_A_Plain_File(folder + line.name);
		std::string why = kind.empty() ? "does not exist" : "is " + kind + ", not a file";
		if (line.if_exists)
		{
			Log(line.name + " " + why + (kind.empty() ? "" : ": it is left alone"));
			return RUN_COMPLETE;
		}
		return Fail(RUN_FAILED, "cannot rename " + line.name + ": it " + why);
	}
	std::string taken = Gv_Find_File(folder, line.new_name);
	if (!taken.empty())
		return Fail(RUN_FAILED, "cannot rename " + Name_Of(found) + " to " + line.new_name + ": " + Name_Of(taken) +
				" exists");
	std::string target = folder + line.new_name;
	// The file system itself refuses to replace a file that appeared meanwhile.
	int renamed = renameat2(AT_FDCWD, found.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
	// Where it cannot, a second name refuses one that is there as well; a plain rename only
	// where the file system makes no second names.
	if (renamed != 0 && (errno == EINVAL || errno == ENOSYS))
	{
		renamed = link(found.c_str(), target.c_str());
		if (renamed == 0)
		{
			if (unlink(found.c_str()) != 0)
				return Fail(RUN_FAILED, "cannot rename " + Name_Of(found) + " to " + line.new_name + " (" +
						std::strerror(errno) + ")");
		}
		else if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK)
			renamed = std::rename(found.c_str(), target.c_str());
	}
	if (renamed != 0)
		return Fail(RUN_FAILED, "cannot rename " + Name_Of(found) + " to " + line.new_name + " (" +
				std::strerror(errno) + ")");
	Log("renamed " + Name_Of(found) + " to " + line.new_name);
	return RUN_COMPLETE;
}

int RUN_CONTROLLER::Run_Engine(const STEP &step)
{
	const std::string &name = step.line.name;
	int input = -1;
	if (!step.input.empty() && !Input_Missing(step).empty())
		return Fail(RUN_FAILED, Input_Missing(step));
	// Every file the engine will open, as it is now, after the engines before it.
	std::string bad = Engine_Files(step, 0);
	if (!bad.empty())
		return Fail(RUN_FAILED, bad);
	if (!step.input.empty())
	{
		std::string found = Gv_Find_File(folder, step.input);
		input = Gv_Open_Plain(found);
		if (input < 0)
			return Fail(RUN_FAILED, "cannot read " + step.input + ", the input of " + name + " (" +
					std::strerror(errno) + ")");
		Log("running " + step.path + " reading " + Name_Of(found));
	}
	else
	{
		input = open("/dev/null", O_RDONLY | O_CLOEXEC);
		Log("running " + step.path);
	}

	ENGINE_OUTCOME outcome(folder, ENGINE_TABLE::Kind_Of(step.engine), step.engine_input, step.input);
	outcome.Before();
	off_t output_start = lseek(log, 0, SEEK_END);
	int status = 0;
	std::string error;
	int ran = Gv_Run_Program(step.path, {}, folder, input, log, &status, &error);
	close(input);
	if (!ran)
		return Fail(RUN_FAILED, "cannot start " + name + " (" + error + ")");
	// An engine's run is over when nothing it started runs on: a wrapper killed or ended
	// leaves the engine behind it writing the files the run is about to judge or remove.
	const int left = adopting ? Gv_End_Adopted(guard) : 0;
	const int unlisted = left < 0 ? errno : 0;
	auto ended = [&]() {
		Log(Exit_Text(name, status));
		if (left > 0)
			Log(name + " left " + std::to_string(left) + (left == 1 ? " process" : " processes") +
				" of its own running: ended");
	};
	// What a failed or stopped engine made is no result: it goes before the run's last line.
	auto failed = [&](const std::string &reason) {
		for (const std::string &line : outcome.Clear_After_Failure(name))
			Log(line);
		return Fail(RUN_FAILED, reason);
	};
	if (stop_asked)
	{
		ended();
		return failed(name + ": " + GV_RUN_STOPPED);
	}
	// What it left running may still write the files the run would judge.
	if (unlisted)
	{
		ended();
		return failed(name + ": what it left running cannot be looked for (" + std::strerror(unlisted) + ")");
	}
	// The engine's output need not end its last line.
	off_t size = lseek(log, 0, SEEK_END);
	char last = '\n';
	if (size > 0 && pread(log, &last, 1, size - 1) == 1 && last != '\n')
		Log("");
	std::string output = Output_Since(output_start);
	int exit_zero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
	ended();
	outcome.After(output, exit_zero);
	if (outcome.Stopped_Unconverged())
	{
		for (const std::string &line : outcome.Clear_After_Failure(name))
			Log(line);
		last_line = std::string(GV_NOT_CONVERGED_TAG) + name + ": " + outcome.Not_Converged() + "; it stopped there";
		Log(last_line);
		return RUN_FAILED;
	}
	if (!outcome.Failure().empty())
	{
		// A wrapper's own line already names it: the program is named once.
		std::string why = outcome.Failure();
		if (why.compare(0, name.size() + 2, name + ": ") == 0)
			why.erase(0, name.size() + 2);
		return failed(name + ": " + why);
	}
	if (!exit_zero)
		return failed(Exit_Text(name, status));
	if (not_converged.empty() && !outcome.Not_Converged().empty())
		not_converged = name + ": " + outcome.Not_Converged();
	for (const std::string &warning : outcome.Warnings())
		Log("RUN WARNING: " + name + ": " + warning);
	for (const std::string &note : step.notes)
		Log("RUN WARNING: " + step.engine + ": " + note);
	return RUN_COMPLETE;
}

std::string RUN_CONTROLLER::Output_Since(off_t start)
{
	// An engine that talks a great deal is judged by the end of what it said.
	const off_t MOST_OUTPUT = 1 << 20;
	off_t end = lseek(log, 0, SEEK_END);
	if (end < start || start < 0)
		return std::string();
	if (end - start > MOST_OUTPUT)
		start = end - MOST_OUTPUT;
	std::string text(static_cast<size_t>(end - start), '\0');
	ssize_t got = pread(log, text.data(), text.size(), start);
	text.resize(got > 0 ? static_cast<size_t>(got) : 0);
	return text;
}

int RUN_CONTROLLER::Log(const std::string &text)
{
	// Names and lines of outside files may hold any bytes; the log's lines hold none that
	// would act on a terminal or break a line.
	std::string line = Gv_Shown_Line(text, text.size()) + "\n";
	if (line.compare(0, 13, "RUN WARNING: ") == 0)
		++warnings;
	for (size_t written = 0; written < line.size();)
	{
		ssize_t done = write(log, line.data() + written, line.size() - written);
		if (done < 0 && errno == EINTR)
			continue;
		if (done <= 0)
			return 0;
		written += done;
	}
	return 1;
}

int RUN_CONTROLLER::Failed_Within(const std::string &what)
{
	if (log < 0)
	{
		last_line = "RUN FAILED: the engine-run controller failed: " + what;
		return RUN_FAILED;
	}
	Fail(RUN_FAILED, "the engine-run controller failed: " + what);
	close(log);
	log = -1;
	return RUN_FAILED;
}

int RUN_CONTROLLER::Fail(int code, const std::string &reason)
{
	last_line = "RUN FAILED: " + Gv_Shown_Line(reason, reason.size());
	Log(last_line);
	return code;
}
