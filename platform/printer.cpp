/*
 * Finds printers, their paper sizes and the default queue by running the CUPS command-line tools
 * and reading their text answers, and hands print files to lp. Run_Program carries every query and
 * submission: it starts a tool, collects its output under a deadline and answers the exit status,
 * or -1 when there is none to use. The callers pick that text apart with Lines and First_Word, and
 * fall back to the PDF file entry or the system paper when a tool fails. The command names and the
 * fixed default printer are file-wide state that the setters change and later calls read.
 */
#include "platform/printer.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

const char *const PDF_FILE_PRINTER = "PDF file";
const char *const PDF_DRIVER = "pdf";
const char *const PDF_PORT = "FILE:";
const char *const CUPS_DRIVER = "cups";
const char *const CUPS_PORT = "CUPS";

// CUPS answers at once when it runs; a scheduler that does not answer must not hang the
// program.
static const int QUERY_TIMEOUT_MS = 5000;
// When this runs out Run_Program kills lp, and Submit_Print_File reports a failure.
static const int SUBMIT_TIMEOUT_MS = 60000;

static std::string lpstat_program = "lpstat";
static std::string lp_program = "lp";
static std::string lpoptions_program = "lpoptions";
// Null while no printer is fixed; Default_Printer then asks lpstat.
static std::unique_ptr<PRINTER_ENTRY> fixed_default;

void Set_Printer_Commands(const char *lpstat, const char *lp, const char *lpoptions)
{
	// A null or empty argument restores the standard name, which posix_spawnp looks up in PATH.
	lpstat_program = lpstat && *lpstat ? lpstat : "lpstat";
	lp_program = lp && *lp ? lp : "lp";
	lpoptions_program = lpoptions && *lpoptions ? lpoptions : "lpoptions";
}

void Set_Default_Printer(const PRINTER_ENTRY *printer)
{
	// Keeps a copy, so the caller's entry may go away after the call; null removes the fixed
	// choice.
	fixed_default.reset(printer ? new PRINTER_ENTRY(*printer) : nullptr);
}

PRINTER_ENTRY Pdf_File_Printer()
{
	return {PDF_FILE_PRINTER, PDF_DRIVER, PDF_PORT};
}

// ---------------------------------------------------------------- running a program

namespace {

// Closes both ends on leaving scope, so the early returns of Run_Program leak no descriptor. A
// closed end holds -1, which makes a repeated Close harmless and tells the read loop that the
// stream is finished.
struct PIPE
{
	int fd[2] = {-1, -1};
	~PIPE()
	{
		Close(0);
		Close(1);
	}
	// Close-on-exec keeps the pipe ends themselves out of the child; the copies that dup2 makes on
	// 1 and 2 do not carry the flag and stay open.
	int Open() { return pipe2(fd, O_CLOEXEC) == 0; }
	void Close(int end)
	{
		if (fd[end] >= 0)
			close(fd[end]);
		fd[end] = -1;
	}
};

// The environment of the child: ours, with the C locale so that its answers can be read.
std::vector<char *> Child_Environment(std::vector<std::string> &storage)
{
	for (char **e = environ; e && *e; ++e)
		if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANG=", 5) != 0 &&
			std::strncmp(*e, "LANGUAGE=", 9) != 0)
			storage.push_back(*e);
	storage.push_back("LC_ALL=C");
	std::vector<char *> pointers;
	// Pointers are taken only once the storage is complete, since a later push_back could move the
	// strings. The storage must outlive the returned vector.
	for (std::string &s : storage)
		pointers.push_back(s.data());
	pointers.push_back(nullptr);
	return pointers;
}

} // namespace

int Run_Program(const std::string &program, const std::vector<std::string> &arguments, std::string *output,
	std::string *errors, int timeout_ms)
{
	PIPE out, err;
	if (!out.Open() || !err.Open())
		return -1;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	// A tool that asks for input gets end of file at once instead of waiting on the terminal.
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
	posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);

	std::vector<std::string> argv_storage;
	// The program name is argv[0]. Arguments go over one by one without a shell, so blanks or
	// quotes in a job title need no escaping.
	argv_storage.push_back(program);
	argv_storage.insert(argv_storage.end(), arguments.begin(), arguments.end());
	std::vector<char *> argv;
	for (std::string &s : argv_storage)
		argv.push_back(s.data());
	argv.push_back(nullptr);
	std::vector<std::string> env_storage;
	std::vector<char *> envp = Child_Environment(env_storage);

	pid_t pid = 0;
	int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	// The parent must drop its write ends: while one is open, the read end never reports end of
	// file and the loop below would run until the deadline.
	out.Close(1);
	err.Close(1);
	if (spawned != 0)
		return -1;

	auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
	int timed_out = 0;
	// Both streams are served together, because a child blocked on a full error pipe would never
	// finish its output, and the other way round.
	while (out.fd[0] >= 0 || err.fd[0] >= 0)
	{
		int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now()).count();
		if (left <= 0)
		{
			timed_out = 1;
			break;
		}
		pollfd fds[2];
		int n = 0;
		PIPE *owners[2];
		for (PIPE *p : {&out, &err})
			if (p->fd[0] >= 0)
			{
				fds[n] = {p->fd[0], POLLIN, 0};
				owners[n++] = p;
			}
		int ready = poll(fds, n, left);
		// After a signal the next pass works out the time left anew, so interruptions do not
		// extend the deadline.
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready <= 0)
		{
			timed_out = ready == 0;
			if (ready < 0)
				break;
			continue;
		}
		for (int i = 0; i < n; ++i)
		{
			if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
				continue;
			char buffer[4096];
			ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
			if (got > 0)
			{
				// A null sink discards the text, but the read still empties the pipe so that the
				// child can go on writing.
				std::string *sink = owners[i] == &out ? output : errors;
				if (sink)
					sink->append(buffer, (size_t)got);
			}
			else if (got == 0 || errno != EINTR)
				owners[i]->Close(0);
		}
	}
	int status = 0;
	if (timed_out)
	{
		// The blocking wait after the kill collects the child, so no zombie stays behind.
		kill(pid, SIGKILL);
		while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
			;
		return -1;
	}
	// The pipes are closed: the program has ended or is about to.
	for (;;)
	{
		// A program can close its outputs and keep running, so its end is polled every millisecond
		// against the same deadline.
		pid_t done = waitpid(pid, &status, WNOHANG);
		if (done == pid)
			break;
		if (done < 0 && errno != EINTR)
			return -1;
		if (std::chrono::steady_clock::now() >= deadline)
		{
			kill(pid, SIGKILL);
			while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
				;
			return -1;
		}
		usleep(1000);
	}
	if (WIFEXITED(status))
		return WEXITSTATUS(status);
	// A program ended by a signal has no exit status and counts as a failure.
	return -1;
}

// ---------------------------------------------------------------- printer lists

static std::vector<std::string> Lines(const std::string &text)
{
	// Empty lines inside the text are kept, but a final newline adds none: "a\n\nb\n" gives "a",
	// "" and "b".
	std::vector<std::string> lines;
	size_t start = 0;
	while (start < text.size())
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		std::string line = text.substr(start, end - start);
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		lines.push_back(line);
		start = end + 1;
	}
	return lines;
}

static std::string First_Word(const std::string &line)
{
	size_t start = line.find_first_not_of(" \t");
	if (start == std::string::npos)
		return std::string();
	size_t end = line.find_first_of(" \t", start);
	return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

static PRINTER_ENTRY Cups_Printer(const std::string &queue)
{
	return {queue, CUPS_DRIVER, CUPS_PORT};
}

std::vector<PRINTER_ENTRY> Printer_List()
{
	std::vector<PRINTER_ENTRY> printers;
	std::string text;
	// -e names every destination; older versions only know -a (the name comes first).
	int status = Run_Program(lpstat_program, {"-e"}, &text, nullptr, QUERY_TIMEOUT_MS);
	if (status != 0)
	{
		// Run_Program appends, so whatever the failed call printed must go before the second try.
		text.clear();
		status = Run_Program(lpstat_program, {"-a"}, &text, nullptr, QUERY_TIMEOUT_MS);
	}
	if (status == 0)
		for (const std::string &line : Lines(text))
		{
			std::string queue = First_Word(line);
			if (queue.empty())
				continue;
			bool seen = false;
			for (const PRINTER_ENTRY &p : printers)
				seen = seen || p.device == queue;
			if (!seen)
				printers.push_back(Cups_Printer(queue));
		}
	// The PDF entry comes last and does not depend on lpstat, so the list is never empty.
	printers.push_back(Pdf_File_Printer());
	return printers;
}

PRINTER_ENTRY Default_Printer()
{
	if (fixed_default)
		return *fixed_default;
	std::string text;
	if (Run_Program(lpstat_program, {"-d"}, &text, nullptr, QUERY_TIMEOUT_MS) == 0)
		for (const std::string &line : Lines(text))
		{
			// "system default destination: NAME" (or "... destination: NAME/INSTANCE").
			size_t colon = line.rfind(": ");
			// "system default destination: office" gives "office"; a message without ": " is
			// skipped and the PDF entry is answered.
			if (line.find("default destination") == std::string::npos || colon == std::string::npos)
				continue;
			std::string queue = First_Word(line.substr(colon + 2));
			if (!queue.empty())
				return Cups_Printer(queue);
		}
	return Pdf_File_Printer();
}

// ---------------------------------------------------------------- paper

namespace {

struct NAMED_PAPER
{
	const char *name;
	double width;
	double height;
};

// Sizes are in inches, width first. The names must be lower case, because Paper_Size lowers its
// input before comparing.
const NAMED_PAPER PAPERS[] = {
	{"letter", 8.5, 11.0},
	{"legal", 8.5, 14.0},
	{"executive", 7.25, 10.5},
	{"tabloid", 11.0, 17.0},
	{"ledger", 17.0, 11.0},
	{"a3", 297.0 / 25.4, 420.0 / 25.4},
	{"a4", 210.0 / 25.4, 297.0 / 25.4},
	{"a5", 148.0 / 25.4, 210.0 / 25.4},
	{"b5", 176.0 / 25.4, 250.0 / 25.4},
};

std::string Lower(const std::string &text)
{
	std::string lower = text;
	for (char &c : lower)
		c = (char)std::tolower((unsigned char)c);
	return lower;
}

// A self-describing name ends in "_<width>x<height>in" or "...mm".
int Described_Size(const std::string &name, PAPER_SIZE &size)
{
	size_t underscore = name.rfind('_');
	// The shortest tail let through has five characters, as in "1x1in", so cutting off the two
	// unit letters stays in range.
	if (underscore == std::string::npos || name.size() < underscore + 6)
		return 0;
	std::string dims = name.substr(underscore + 1);
	std::string unit = dims.substr(dims.size() - 2);
	double factor = unit == "in" ? 1.0 : unit == "mm" ? 1.0 / 25.4 : 0.0;
	if (factor == 0.0)
		return 0;
	dims.resize(dims.size() - 2);
	char *end = nullptr;
	double w = std::strtod(dims.c_str(), &end);
	if (!end || *end != 'x')
		return 0;
	char *end2 = nullptr;
	double h = std::strtod(end + 1, &end2);
	// The negated comparisons also reject NaN. The limit of 1000 applies to the numbers as
	// written, before conversion to inches.
	if (!end2 || *end2 != '\0' || !(w > 0.0) || !(h > 0.0) || w > 1000.0 || h > 1000.0)
		return 0;
	// "iso_a4_210x297mm" leaves "210x297" with factor 1/25.4, about 8.27 by 11.69 inches.
	size = {w * factor, h * factor};
	return 1;
}

} // namespace

int Paper_Size(const std::string &name, PAPER_SIZE &size)
{
	std::string lower = Lower(name);
	// Tried before the cut at the dot, which would break a size such as "na_letter_8.5x11in". On a
	// 0 answer `size` keeps its old value.
	if (Described_Size(lower, size))
		return 1;
	// "A4.Fullbleed" and the like are the same paper.
	size_t dot = lower.find('.');
	if (dot != std::string::npos)
		lower.resize(dot);
	for (const NAMED_PAPER &paper : PAPERS)
		if (lower == paper.name)
		{
			size = {paper.width, paper.height};
			return 1;
		}
	return 0;
}

static PAPER_SIZE System_Paper()
{
	PAPER_SIZE size = {8.5, 11.0};
	if (FILE *file = std::fopen("/etc/papersize", "r"))
	{
		char line[128];
		while (std::fgets(line, sizeof line, file))
		{
			std::string word = First_Word(line);
			// First_Word splits at blanks and tabs only, so the newline fgets leaves is still
			// attached.
			while (!word.empty() && (word.back() == '\n' || word.back() == '\r'))
				word.pop_back();
			if (word.empty() || word[0] == '#')
				continue;
			// Only the first line that is neither empty nor a comment counts; an unknown name
			// there leaves the Letter size set above.
			Paper_Size(word, size);
			break;
		}
		std::fclose(file);
	}
	return size;
}

PAPER_SIZE Printer_Paper(const PRINTER_ENTRY &printer, int *known)
{
	// Cleared below only when lpoptions fails.
	if (known)
		*known = 1;
	if (printer.driver != CUPS_DRIVER)
		return System_Paper();
	std::string text;
	if (Run_Program(lpoptions_program, {"-p", printer.device, "-l"}, &text, nullptr, QUERY_TIMEOUT_MS) != 0)
	{
		if (known)
			*known = 0;
		return System_Paper();
	}
	// "PageSize/Media Size: Letter *A4 Legal": the starred choice is the default.
	for (const std::string &line : Lines(text))
	{
		// In the sample line the key is the part before the slash, "pagesize"; the star is then
		// sought after the colon, and the word behind it, "A4", goes to Paper_Size.
		std::string key = Lower(line.substr(0, line.find_first_of("/:")));
		if (key != "pagesize" && key != "media")
			continue;
		size_t colon = line.find(':');
		if (colon == std::string::npos)
			continue;
		size_t at = line.find('*', colon);
		if (at == std::string::npos)
			continue;
		PAPER_SIZE size;
		if (Paper_Size(First_Word(line.substr(at + 1)), size))
			return size;
	}
	return System_Paper();
}

// ---------------------------------------------------------------- submitting

int Submit_Print_File(const std::string &queue, const std::string &title, const std::string &file,
	std::string &error)
{
	// A file name that starts with '-' would be read as an option.
	std::string path = file;
	if (!path.empty() && path[0] != '/')
		path = "./" + path;
	std::string output, errors;
	int status = Run_Program(lp_program, {"-d", queue, "-t", title, path}, &output, &errors, SUBMIT_TIMEOUT_MS);
	if (status == 0)
		return 1;
	while (!errors.empty() && (errors.back() == '\n' || errors.back() == '\r'))
		errors.pop_back();
	// A negative status means lp did not start, ran out of time or ended without an exit status;
	// otherwise lp's own message is passed on if it gave one.
	if (status < 0)
		error = "The print job could not be handed to the printer " + queue + ".";
	else
		error = errors.empty() ? "The printer " + queue + " refused the print job." : errors;
	return 0;
}
