#include "core/nameact.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int (*gv_rename_at)(int from_folder, const char *from, int to_folder, const char *to, unsigned flags) = ::renameat2;
int (*gv_link_at)(int from_folder, const char *from, int to_folder, const char *to, int flags) = ::linkat;

namespace {

const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const char NEW_MARK[] = ".new~";
// How many private names are tried before the folder is taken to give none.
const int MOST_TRIES = 100;

// Whether a second name was refused because the file system makes none (or not of this file).
bool No_Second_Name(int error)
{
	return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EMLINK || error == ENOSYS ||
		error == EINVAL;
}

// Gives the file under `name` a second name `aside` (filled afresh until one is free): 0,
// else the error number.
int Link_Aside(int folder, const char *name, char *aside)
{
	int error = EEXIST;
	for (int tries = 0; tries < MOST_TRIES && error == EEXIST; ++tries)
	{
		Gv_Fresh_Tail(aside);
		error = gv_link_at(folder, name, folder, aside, 0) == 0 ? 0 : errno;
	}
	return error;
}

// Moves the file under `name` to `aside` (filled afresh until one is free): 0, else the error
// number.
int Move_Aside(int folder, const char *name, char *aside)
{
	int error = EEXIST;
	for (int tries = 0; tries < MOST_TRIES && error == EEXIST; ++tries)
	{
		Gv_Fresh_Tail(aside);
		error = Gv_Move_To_Free_Name(folder, name, folder, aside);
	}
	return error;
}

} // namespace

void Gv_Fresh_Tail(char *name) noexcept
{
	static std::atomic<unsigned long long> counter{0};
	timespec now{};
	clock_gettime(CLOCK_MONOTONIC, &now);
	unsigned long long n = static_cast<unsigned long long>(now.tv_nsec) ^
		(static_cast<unsigned long long>(now.tv_sec) << 30) ^ (static_cast<unsigned long long>(getpid()) << 40) ^
		(++counter * 0x9E3779B97F4A7C15ULL);
	char *tail = name + std::strlen(name) - 6;
	for (int i = 0; i < 6; ++i, n /= 36)
		tail[i] = LETTERS[n % 36];
}

void Gv_New_Text_Name(char *name, const char *file) noexcept
{
	const size_t length = std::strlen(file), mark = sizeof NEW_MARK - 1;
	// ".new~" and six alone where the name would be longer than a name may be.
	const size_t stem = length + mark + 6 > NAME_MAX ? 0 : length;
	std::memcpy(name, file, stem);
	std::memcpy(name + stem, NEW_MARK, mark);
	std::memcpy(name + stem + mark, "XXXXXX", 7);
}

int Gv_Move_To_Free_Name(int from_at, const char *from, int to_at, const char *to) noexcept
{
	if (gv_rename_at(from_at, from, to_at, to, RENAME_NOREPLACE) == 0)
		return 0;
	if (errno != EINVAL && errno != ENOSYS)
		return errno;
	struct stat there;
	if (fstatat(to_at, to, &there, AT_SYMLINK_NOFOLLOW) == 0)
		return EEXIST;
	return renameat(from_at, from, to_at, to) == 0 ? 0 : errno;
}

int Gv_Remove_Aside(int folder, const char *aside, const struct stat &file) noexcept
{
	struct stat there;
	if (fstatat(folder, aside, &there, AT_SYMLINK_NOFOLLOW) != 0)
		return errno;
	if (!Gv_Same_File(there, file))
		return ESTALE;
	return unlinkat(folder, aside, 0) == 0 ? 0 : errno;
}

int Gv_Remove_Checked(int folder, const char *name, char *aside, const struct stat &file) noexcept
{
	struct stat there;
	if (fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) != 0)
		return errno;
	if (!Gv_Same_File(there, file))
		return ESTALE;
	if (int error = Move_Aside(folder, name, aside))
		return error;
	const int removed = Gv_Remove_Aside(folder, aside, file);
	// Not the file meant (it took the name between the look and the move), or not removable:
	// back under its name.
	if (removed != 0)
		Gv_Move_To_Free_Name(folder, aside, folder, name);
	return removed;
}

int Gv_Remove_Hidden_Checked(int folder, const char *name, const struct stat &file) noexcept
{
	char aside[GV_NAME_ROOM];
	const size_t length = std::strlen(name);
	if (length + 8 >= sizeof aside)
		return ENAMETOOLONG;
	aside[0] = '.';
	std::memcpy(aside + 1, name, length);
	std::memcpy(aside + 1 + length, "~XXXXXX", 8);
	return Gv_Remove_Checked(folder, name, aside, file);
}

int Gv_Remove_Path_Checked(const std::string &path, const struct stat &file)
{
	const size_t slash = path.find_last_of('/');
	const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
	const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	if (at < 0)
		return errno;
	const int error = Gv_Remove_Hidden_Checked(at, path.c_str() + (slash == std::string::npos ? 0 : slash + 1), file);
	close(at);
	return error;
}

GV_RENAME_CHECKED Gv_Rename_Checked(int text_at, const char *text, int at, const char *place, char *aside,
	const struct stat &file, bool keep_old) noexcept
{
	GV_RENAME_CHECKED done;
	struct stat there;
	// A text that is another file already is not moved at all.
	if (fstatat(text_at, text, &there, AT_SYMLINK_NOFOLLOW) != 0)
	{
		done.error = errno;
		return done;
	}
	if (!Gv_Same_File(there, file))
	{
		done.other = 1;
		return done;
	}
	// The old file, held open and locked: a sweep of left texts removes only what it can lock,
	// so the private name it is given is never swept from under it while this act lasts.
	struct stat old;
	int held = openat(at, place, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if (held >= 0 && (fstat(held, &old) != 0 || !S_ISREG(old.st_mode)))
	{
		close(held);
		held = -1;
	}
	bool had_old = held >= 0 || fstatat(at, place, &old, AT_SYMLINK_NOFOLLOW) == 0;
	if (!had_old && errno != ENOENT)
	{
		done.error = errno;
		return done;
	}
	if (had_old && S_ISDIR(old.st_mode))
	{
		done.error = EISDIR;
		return done;
	}
	if (held >= 0)
		flock(held, LOCK_SH | LOCK_NB);
	auto let_go = [&] {
		if (held >= 0)
			close(held);
		held = -1;
	};
	// The old file keeps a second name while the text takes its place, which is never empty;
	// where the file system makes none, it is moved aside and the place stands empty for a
	// moment.
	bool linked = false;
	if (had_old)
	{
		int error = Link_Aside(at, place, aside);
		linked = error == 0;
		if (error && No_Second_Name(error))
			error = Move_Aside(at, place, aside);
		if (error == ENOENT)
			had_old = false;
		else if (error)
		{
			done.error = error;
			let_go();
			return done;
		}
	}
	const int moved = linked ? (gv_rename_at(text_at, text, at, place, 0) == 0 ? 0 : errno)
							 : Gv_Move_To_Free_Name(text_at, text, at, place);
	if (moved)
	{
		done.error = moved;
		if (linked)
			Gv_Remove_Aside(at, aside, old);
		else if (had_old)
			Gv_Move_To_Free_Name(at, aside, at, place);
		let_go();
		return done;
	}
	// What stands in the place now must be the text, of one name.
	if (fstatat(at, place, &there, AT_SYMLINK_NOFOLLOW) != 0 || !Gv_Same_File(there, file) || there.st_nlink != 1)
	{
		done.other = 1;
		done.back = Gv_Move_To_Free_Name(at, place, text_at, text);
		if (!done.back && had_old)
			done.back = Gv_Move_To_Free_Name(at, aside, at, place);
		let_go();
		return done;
	}
	// The old file goes from aside: that file alone.
	if (had_old)
		Gv_Remove_Aside(at, aside, old);
	if (keep_old)
		done.old_file = held;
	else
		let_go();
	return done;
}
