// One copy of the program edits a project at a time. Opening a project takes its lock: the
// file <project base>.lock beside the project file, which says who holds it (host, process
// and since when) and is locked with a lock the system drops whenever the holder ends, in
// any way (an exit, a crash, a kill, a power cut). A lock whose holder is gone is therefore
// taken over without a question; one that is held names its holder, on this host or another.
//
// The lock file is outside input like the project's other files: it is opened without
// following a link and without waiting (a pipe in its place does not block), made only where
// none stands, and written only when it is a plain file holding a lock's text (or nothing).
//
// The lock is an open-file-description lock: it belongs to this object's descriptor (opened
// close-on-exec, so an engine run the program starts does not keep it), and two objects of
// one process conflict as two programs do. Where the file system takes no locks, the file's
// own words decide: a holder on this host whose process is gone has left it; one on another
// host cannot be asked and is taken as holding it.
#pragma once

#include <string>

// Who holds a lock, as its file says ("" and 0 for what it does not say).
struct LOCK_HOLDER
{
	std::string host;
	long process = 0;
	std::string since; // local time, "2024-05-01 13:58:07"
	std::string user;  // the lock file's owner, when another user's ("" when this user's)
};

class PROJECT_LOCK
{
public:
	enum RESULT
	{
		TAKEN,    // this object holds the lock now
		HELD,     // another copy holds it (the holder says who)
		UNLOCKED, // no lock could be made (a folder nobody may write in): `why` says why
		REFUSED   // what stands in the lock file's place cannot be taken, and is left as it
		          // is: a symbolic link, no plain file, a file that is no lock file, or
		          // another user's lock file this user may not write; `why` names it (and
		          // the holder that other user)
	};

	PROJECT_LOCK() = default;
	~PROJECT_LOCK() { Release(); }
	PROJECT_LOCK(const PROJECT_LOCK &) = delete;
	PROJECT_LOCK &operator=(const PROJECT_LOCK &) = delete;

	// Takes the lock of the project file `project_path` (one already held by this object for
	// the same project stays). A lock of another project this object held is released once
	// the new one is taken, and kept when it is not.
	RESULT Take(const std::string &project_path, LOCK_HOLDER *holder = nullptr, std::string *why = nullptr);
	// Drops the lock and removes its file; nothing when none is held.
	void Release();
	int Held() const { return fd >= 0; }
	// The lock file held, "" when none.
	const std::string &Path() const { return path; }

	// The lock file of a project file: its path without the extension, then ".lock".
	static std::string Lock_Path(const std::string &project_path);
	// Reads who a lock file names; 0 when it names nobody (missing, empty, not a lock file,
	// a link or no plain file).
	static int Read_Holder(const std::string &lock_path, LOCK_HOLDER &holder);
	// This host's name, as the lock file writes it.
	static std::string Host_Name();

	void Swap(PROJECT_LOCK &other);

private:
	int Write_Holder();
	std::string path;
	int fd = -1;
};

// What a second copy says of a project another copy holds: "<project> is open in another copy
// of Gravelon (process N on HOST since TIME)."; "(user NAME, process N ...)" for a copy of
// another user's.
std::string Project_Held_Text(const std::string &project_path, const LOCK_HOLDER &holder);
