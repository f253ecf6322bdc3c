#include "core/safefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace {

std::map<std::string, std::string> &Held()
{
	static std::map<std::string, std::string> held;
	return held;
}

std::set<std::string> &Unread()
{
	static std::set<std::string> unread;
	return unread;
}

// One spelling per file: "a//b/./c" and "a/b/c" are the same file.
std::string Key(const std::string &path)
{
	return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

void Gv_Hold_Files(const std::vector<std::string> &paths, const std::string &why)
{
	for (const std::string &path : paths)
		Held()[Key(path)] = why;
}

std::string Gv_Held_Reason(const std::string &path)
{
	auto found = Held().find(Key(path));
	return found == Held().end() ? std::string() : found->second;
}

void Gv_Keep_Unread(const std::string &path)
{
	Unread().insert(Key(path));
}

int Gv_Unread(const std::string &path)
{
	return Unread().count(Key(path)) ? 1 : 0;
}

void Gv_Forget_Guarded_Files()
{
	Held().clear();
	Unread().clear();
}

SAFE_FILE::SAFE_FILE(const std::string &path_) : path(path_)
{
	// Without a name the new file would be ".new~" in whatever folder is current.
	if (path.empty())
	{
		refusal = "the file has no name";
		return;
	}
	refusal = Gv_Held_Reason(path);
	if (!refusal.empty())
		return;
	// A folder or a device is no file to put a new one in place of.
	std::error_code error;
	std::filesystem::file_status status = std::filesystem::status(path, error);
	if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
	{
		refusal = "it is not a file";
		return;
	}
	temp_path = path + ".new~";
	// Open for reading too: some writers read back what they wrote.
	file = std::fopen(temp_path.c_str(), "w+");
}

SAFE_FILE::~SAFE_FILE()
{
	if (file)
	{
		std::fclose(file);
		std::remove(temp_path.c_str());
	}
}

int SAFE_FILE::Commit()
{
	if (!file)
		return 0;
	bool ok = !std::ferror(file) && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
	ok = (std::fclose(file) == 0) && ok;
	file = nullptr;
	if (ok && Gv_Unread(path))
	{
		std::error_code error;
		std::filesystem::rename(path, path + ".bak", error);
		if (error && std::filesystem::exists(path))
		{
			refusal = "it could not be kept as " + path + ".bak: " + error.message();
			ok = false;
		}
		else
			Unread().erase(Key(path));
	}
	if (ok && std::rename(temp_path.c_str(), path.c_str()) == 0)
		return 1;
	std::remove(temp_path.c_str());
	return 0;
}
