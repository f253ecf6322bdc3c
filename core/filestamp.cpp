/*
 * Keeps a stamp of each watched file as it last stood on disk, so that a file changed by something
 * else can be told before it is overwritten. Watch starts a new list, and Written and Accept bring
 * its stamps up to date. Changed and May_Write stamp the files anew and compare. The free
 * functions at the end work on one shared object for the whole program, and one lock guards the
 * stamps throughout.
 */
#include "core/filestamp.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

namespace {

// One spelling per file, as the guarded files of core/safefile have it.
std::string Key(const std::string &path)
{
	// Works on the spelling alone and resolves no symbolic link: in /home/p, "a/../b.txt" becomes
	// "/home/p/b.txt". Where no absolute path can be made, the path is normalized as given.
	std::error_code ignored;
	std::filesystem::path full = std::filesystem::absolute(path, ignored);
	return (full.empty() ? std::filesystem::path(path) : full).lexically_normal().string();
}

// Files are put in place by the threads of a save as well.
std::mutex &Stamps_Lock()
{
	static std::mutex lock;
	return lock;
}

} // namespace

FILE_STAMP Gv_File_Stamp(const std::string &path)
{
	FILE_STAMP stamp;
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return stamp;
	stamp.exists = 1;
	stamp.device = info.st_dev;
	stamp.inode = info.st_ino;
	stamp.seconds = info.st_mtim.tv_sec;
	stamp.nanoseconds = info.st_mtim.tv_nsec;
	stamp.change_seconds = info.st_ctim.tv_sec;
	stamp.change_nanoseconds = info.st_ctim.tv_nsec;
	stamp.size = info.st_size;
	return stamp;
}

void FILE_STAMPS::Watch(const std::string &base_, const std::vector<std::string> &paths,
	const std::function<bool(const std::string &)> &also_)
{
	std::lock_guard<std::mutex> hold(Stamps_Lock());
	// The dot ends the base name: "/p/game" is kept as "/p/game.", which "/p/game.txt" begins with
	// and "/p/game2.txt" does not. An empty base leaves nothing watched.
	base = base_.empty() ? std::string() : Key(base_) + ".";
	also = also_;
	files.clear();
	if (base.empty())
		return;
	for (const std::string &path : paths)
		files.emplace_back(Key(path), Gv_File_Stamp(path));
}

void FILE_STAMPS::Written(const std::string &path)
{
	std::lock_guard<std::mutex> hold(Stamps_Lock());
	if (base.empty())
		return;
	// A path spelt as it was watched needs no memory: a save that runs out of it has its
	// files stamped all the same.
	for (auto &file : files)
		if (file.first == path)
		{
			file.second = Gv_File_Stamp(path);
			return;
		}
	std::string key = Key(path);
	for (auto &file : files)
		if (file.first == key)
		{
			file.second = Gv_File_Stamp(key);
			return;
		}
	// A file the program has just made joins the list here. `also` runs with the lock held, so it
	// must not call back into these methods: the mutex is not recursive.
	if (key.compare(0, base.size(), base) == 0 && (!also || also(key)))
		files.emplace_back(key, Gv_File_Stamp(key));
}

void FILE_STAMPS::Accept(const std::vector<std::string> &paths)
{
	std::lock_guard<std::mutex> hold(Stamps_Lock());
	for (const std::string &path : paths)
	{
		std::string key = Key(path);
		for (auto &file : files)
			if (file.first == key)
				file.second = Gv_File_Stamp(key);
	}
}

std::vector<std::string> FILE_STAMPS::Changed() const
{
	std::lock_guard<std::mutex> hold(Stamps_Lock());
	std::vector<std::string> changed;
	for (const auto &file : files)
		if (Gv_File_Stamp(file.first) != file.second)
			changed.push_back(file.first);
	return changed;
}

void FILE_STAMPS::Check_Writes(int on)
{
	std::lock_guard<std::mutex> hold(Stamps_Lock());
	checking = on;
}

int FILE_STAMPS::May_Write(const std::string &path)
{
	std::lock_guard<std::mutex> hold(Stamps_Lock());
	if (!checking)
		return 1;
	std::string key = Key(path);
	// A file that is not in the list may be written. A refused one is noted once, however often it
	// is asked for, until Take_Refused empties the list.
	for (const auto &file : files)
		if (file.first == key && Gv_File_Stamp(key) != file.second)
		{
			if (std::find(refused.begin(), refused.end(), key) == refused.end())
				refused.push_back(key);
			return 0;
		}
	return 1;
}

std::vector<std::string> FILE_STAMPS::Take_Refused()
{
	std::lock_guard<std::mutex> hold(Stamps_Lock());
	std::vector<std::string> taken;
	taken.swap(refused);
	return taken;
}

const char GV_CHANGED_ON_DISK[] = "it was changed on disk since it was read here; it is kept as it is.";

int Gv_May_Write(const std::string &path)
{
	return Gv_Project_Stamps().May_Write(path);
}

FILE_STAMPS &Gv_Project_Stamps()
{
	static FILE_STAMPS stamps;
	return stamps;
}

void Gv_File_Written(const std::string &path)
{
	Gv_Project_Stamps().Written(path);
}
