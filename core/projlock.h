// One copy of the program edits a project at a time. Opening a project takes its lock: the
// file <project base>.lock beside the project file, which says who holds it (host, process
// and since when) and is locked with a lock the system drops whenever the holder ends, in
// any way (an exit, a crash, a kill, a power cut). A lock whose holder is gone is therefore
// taken over without a question; one that is held names its holder, on this host or another.
//
// The lock file is outside input like the project's other files: it is opened without
// following a link and without waiting (a pipe in its place does not block), and it is
// judged by the file opened, not by its name: it is written only when it is a plain
// file of this user's, of no other name (a hard link would carry the text elsewhere), on its
// folder's own file system, holding a lock's text (or nothing).
//
// A new lock file never stands empty: the holder's text is written whole under a name of its
// own (hidden, beside it), locked, and then linked into place, which fails when another copy
// made one first. A file system without hard links has it made in place instead.
//
// The lock is an open-file-description lock: it belongs to this object's descriptor (opened
// close-on-exec, so an engine run the program starts does not keep it), and two objects of
// one process conflict as two programs do. Where the file system takes no locks, the lock
// file alone holds the project (UNLOCKABLE): its own words decide. A holder on this host
// whose process is gone (judged by its number and when it started, core/holder.h: a number
// given again to a later process, or one no process can have, names no holder) has left it,
// and its file is taken over by one copy alone (the old
// file is given a second name of the taker's own, and only a taker that finds no other
// such name replaces it); one on another host cannot be asked and is taken as holding it, and
// so is an empty lock file not made here (another copy is writing it).
#pragma once

#include <string>
#include <sys/stat.h>

// Who holds a lock, as its file says ("" and 0 for what it does not say).
struct LOCK_HOLDER
{
	std::string host;
	long long process = 0;
	std::string since; // local time, "2024-05-01 13:58:07"
	std::string user;  // the lock file's owner, when another user's ("" when this user's)
	unsigned long long started = 0; // when the process started (Gv_Process_Start); 0: not said
};

class PROJECT_LOCK
{
public:
	enum RESULT
	{
		TAKEN,    // this object holds the lock now
		HELD,     // another copy holds it (the holder says who)
		UNLOCKED, // no lock could be made (a folder nobody may write in): `why` says why
		REFUSED,  // what stands in the lock file's place cannot be taken, and is left as it
		          // is: a symbolic link, no plain file, a file with other names, one on
		          // another file system than its folder, a file that is no lock file, or
		          // another user's lock file; `why` names it (and the holder that other user)
		UNLOCKABLE // the folder's file system takes no locks; `why` says so. Held() tells
		          // whether this object holds the project by its lock file alone (which a
		          // copy that is killed leaves behind); the caller asks the user whether to
		          // go on alone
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

	// Releases every lock file this process holds as it ends at once (a signal, its display
	// gone), without allocating or locking: each is removed while it is still the file held
	// (another copy's put in its place stays). The locks themselves end with the process.
	static void Release_All_Now() noexcept;

private:
	// The lock is held by `file`, the lock file at `at`.
	void Held_As(int file, const std::string &at);
	int Write_Holder();
	// A RESULT, or -1 when the lock file is to be looked at again. Take_Over takes the open
	// `old` lock file (`info` its status; `error` why it could not be locked).
	int Make(const std::string &project_path, const std::string &wanted, std::string *why);
	int Take_Over(const std::string &project_path, const std::string &wanted, int old, const struct stat &info,
		int error, std::string *why);
	std::string path;
	int fd = -1;
	std::string no_locks; // why the folder cannot be locked, while the file alone holds it
};

// Locks the whole file for the descriptor alone: 0, else -1 with errno (EAGAIN or EACCES when
// another holds it; any other error: the file system takes no lock). Tests stand in to play a
// file system without locks.
extern int (*gv_lock_file)(int fd);
// Called after each step of making a lock file or taking one over where no locks are (its
// text made, linked into place, the old one named, replaced), with the step and the lock
// file: tests pause one copy between its steps. Null: nothing is called.
extern void (*gv_lock_step)(const char *step, const std::string &path);

// What a second copy says of a project another copy holds: "<project> is open in another copy
// of Gravelon (process N on HOST since TIME)."; "(user NAME, process N ...)" for a copy of
// another user's.
std::string Project_Held_Text(const std::string &project_path, const LOCK_HOLDER &holder);
