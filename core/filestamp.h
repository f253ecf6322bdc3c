// What the program knows of the open project's files as it last read or wrote them: each
// file's device and inode, size, and modification and change times. Another program (or
// another copy that ignored the project's lock) that changes a file changes them: a file
// rewritten to the same size within the clock's step changes its change time, and one
// replaced by another its inode. While a save checks its writes, SAFE_FILE
// refuses to write over such a file (Gv_May_Write) and the save asks the user afterwards what
// to do with the files it refused. The program's own writes keep the stamps current: every
// project file put in place through SAFE_FILE under the watched base name is stamped anew
// (Gv_File_Written).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct FILE_STAMP
{
	int exists = 0;
	unsigned long long device = 0, inode = 0;
	long long seconds = 0, nanoseconds = 0;               // modification time
	long long change_seconds = 0, change_nanoseconds = 0; // change time
	long long size = 0;
	bool operator==(const FILE_STAMP &other) const
	{
		return exists == other.exists && device == other.device && inode == other.inode && seconds == other.seconds &&
			nanoseconds == other.nanoseconds && change_seconds == other.change_seconds &&
			change_nanoseconds == other.change_nanoseconds && size == other.size;
	}
	bool operator!=(const FILE_STAMP &other) const { return !(*this == other); }
};

// The file as it is now (exists 0 when there is none).
FILE_STAMP Gv_File_Stamp(const std::string &path);

// The files of one project: those stamped when it was read, and those the program wrote
// since under its base name (the project path without its extension, then '.').
class FILE_STAMPS
{
public:
	// Forgets every file, then stamps these as they are now; later writes under `base` + "."
	// that `also` takes (all without it) are stamped too. An empty base watches nothing.
	void Watch(const std::string &base, const std::vector<std::string> &paths,
		const std::function<bool(const std::string &)> &also = nullptr);
	void Clear() { Watch("", {}); }
	// The program put the file in place: its stamp is the file as it is now.
	void Written(const std::string &path);
	// Takes the files as they are now (the user chose the files on disk, or to write over them).
	void Accept(const std::vector<std::string> &paths);
	// The watched files that are not as they were stamped, in the order they were watched.
	std::vector<std::string> Changed() const;
	const std::string &Base() const { return base; }

	// While on, a watched file that changed on disk is not to be written: May_Write answers
	// 0 for it, and it is kept among the refused files until Take_Refused.
	void Check_Writes(int on);
	int May_Write(const std::string &path);
	std::vector<std::string> Take_Refused();

private:
	int checking = 0;
	std::vector<std::string> refused;
	std::string base;
	std::function<bool(const std::string &)> also;
	std::vector<std::pair<std::string, FILE_STAMP>> files;
};

// The open project's files.
FILE_STAMPS &Gv_Project_Stamps();

// The writes of one save checked, from Begin to End (and no longer once it goes).
class CHECKED_WRITES
{
public:
	CHECKED_WRITES() = default;
	~CHECKED_WRITES() { Gv_Project_Stamps().Check_Writes(0); }
	CHECKED_WRITES(const CHECKED_WRITES &) = delete;
	CHECKED_WRITES &operator=(const CHECKED_WRITES &) = delete;
	void Begin()
	{
		Gv_Project_Stamps().Take_Refused();
		Gv_Project_Stamps().Check_Writes(1);
	}
	// The files the save was refused, changed on disk by another program.
	std::vector<std::string> End()
	{
		Gv_Project_Stamps().Check_Writes(0);
		return Gv_Project_Stamps().Take_Refused();
	}
};
// Said by SAFE_FILE of every file it put in place.
void Gv_File_Written(const std::string &path);
// Asked by SAFE_FILE before it writes a file: 0 for a file of the open project that another
// program changed, while a save checks its writes (GV_CHANGED_ON_DISK says why it is refused).
int Gv_May_Write(const std::string &path);
extern const char GV_CHANGED_ON_DISK[];
