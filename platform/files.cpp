/*
 * Looks files up by name, falling back to a match that ignores case, opens them, and finds the
 * running program's folder and the current one. Gv_File_Readable and plain reading through
 * Gv_Open_File both go through Gv_Find_File, so a name resolves alike in both. Folders come back
 * ending in '/', ready for a name to be appended. Failure shows as an empty string, 0 or a null
 * FILE.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

static int Is_Regular_File(const std::string &path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Gv_Folder_Of(const std::string &path)
{
	std::string::size_type slash = path.rfind('/');
	return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Gv_Find_File(const std::string &path)
{
	if (path.empty())
		return std::string();
	if (Is_Regular_File(path))
		return path;
	std::string folder = Gv_Folder_Of(path);
	std::string name = path.substr(folder.size());
	// A path ending in '/' names no file to look for.
	if (name.empty())
		return std::string();
	DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
	if (!dir)
		return std::string();
	// Entries are sorted so that two names differing only in case always resolve alike.
	std::vector<std::string> matches;
	while (struct dirent *entry = readdir(dir))
	{
		// The folder is put back in front, since stat would otherwise look in the current folder.
		// Directories of a matching name are passed over.
		if (strcasecmp(entry->d_name, name.c_str()) == 0 && Is_Regular_File(folder + entry->d_name))
			matches.push_back(entry->d_name);
	}
	closedir(dir);
	if (matches.empty())
		return std::string();
	// The smallest name in byte order wins, as readdir promises no order: "A.DAT" comes before
	// "a.dat".
	std::string best = matches[0];
	for (const std::string &match : matches)
		if (match < best)
			best = match;
	return folder + best;
}

std::string Gv_Find_File(const std::string &folder, const std::string &name)
{
	if (folder.empty() || folder.back() == '/')
		return Gv_Find_File(folder + name);
	return Gv_Find_File(folder + "/" + name);
}

int Gv_File_Readable(const std::string &folder, const std::string &name)
{
	std::string found = Gv_Find_File(folder, name);
	return !found.empty() && access(found.c_str(), R_OK) == 0;
}

FILE *Gv_Open_File(const std::string &path, const char *mode)
{
	if (mode && mode[0] == 'r' && !std::strchr(mode, '+'))
	{
		// Found as a file, it is opened as one: whatever took its place meanwhile is not waited on.
		std::string found = Gv_Find_File(path);
		int fd = found.empty() ? -1 : Gv_Open_Regular(found, O_RDONLY);
		FILE *file = fd < 0 ? nullptr : fdopen(fd, mode);
		// When fdopen fails the descriptor is still ours to close.
		if (fd >= 0 && !file)
			close(fd);
		return file;
	}
	return std::fopen(path.c_str(), mode);
}

std::string Gv_Program_Path(const char *argv0)
{
	std::vector<char> buffer(4096);
	for (;;)
	{
		ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
		if (length <= 0)
			break;
		// readlink cuts a long path silently and adds no terminator, so a result that fills the
		// buffer may be incomplete and is read again into twice the space.
		if (static_cast<size_t>(length) < buffer.size())
			return std::string(buffer.data(), static_cast<size_t>(length));
		if (buffer.size() > (1u << 20))
			break;
		buffer.resize(buffer.size() * 2);
	}
	// A bare name was found through PATH, which the process cannot retrace for certain.
	if (!argv0 || !std::strchr(argv0, '/'))
		return std::string();
	char *resolved = realpath(argv0, nullptr);
	if (!resolved)
		return std::string();
	std::string path(resolved);
	std::free(resolved);
	return path;
}

std::string Gv_Program_Folder(const char *argv0)
{
	return Gv_Folder_Of(Gv_Program_Path(argv0));
}

std::string Gv_Current_Folder()
{
	std::vector<char> buffer(4096);
	while (!getcwd(buffer.data(), buffer.size()))
	{
		// ERANGE is the one failure that a larger buffer can cure.
		if (errno != ERANGE || buffer.size() > (1u << 20))
			return std::string();
		buffer.resize(buffer.size() * 2);
	}
	std::string folder(buffer.data());
	if (folder.empty() || folder.back() != '/')
		folder += '/';
	return folder;
}
