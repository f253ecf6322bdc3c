#include "core/safefile.h"

#include "core/filestamp.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

const char GV_NO_MEMORY[] = "there is not enough memory; the file is kept as it was.";

std::string Gv_With_Reason(const std::string &text, const std::string &why)
{
	return why.empty() ? text : text + ": " + why;
}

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

// ---------------------------------------------------------------- replacing a file

ssize_t (*gv_in_place_write)(int fd, const void *text, size_t size) = ::write;

namespace {

const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const char NEW_MARK[] = ".new~";

// Creates a file of no other name beside `path` ("<path>.new~" and six characters; in the
// same folder as ".new~" and six characters when the name would be too long). It is locked
// while it lives, so that a later save of the file tells it from one left by a killed program.
int Create_Beside(const std::string &path, mode_t mode, std::string &made)
{
	static std::atomic<unsigned long long> counter{0};
	size_t slash = path.find_last_of('/');
	std::string base = path + NEW_MARK;
	if (path.size() - (slash == std::string::npos ? 0 : slash + 1) + 11 > 255)
		base = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + NEW_MARK;
	for (int attempt = 0; attempt < 100; ++attempt)
	{
		unsigned long long n = static_cast<unsigned long long>(
			std::chrono::steady_clock::now().time_since_epoch().count());
		n ^= (static_cast<unsigned long long>(getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ULL);
		std::string name = base;
		for (int i = 0; i < 6; ++i, n /= 36)
			name += LETTERS[n % 36];
		int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
		if (fd >= 0)
		{
			flock(fd, LOCK_EX | LOCK_NB);
			made.swap(name); // nothing to allocate once the file exists
			return fd;
		}
		if (errno != EEXIST)
			return -1;
	}
	return -1;
}

// A file of no name in the temporary folder, for the text of a file whose folder takes no
// new file.
int Create_Unnamed()
{
	const char *folder = std::getenv("TMPDIR");
	if (!folder || !*folder)
		folder = "/tmp";
	int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
	if (fd >= 0)
		return fd;
	std::string name = std::string(folder) + "/gvtextXXXXXX";
	fd = mkostemp(&name[0], O_CLOEXEC);
	if (fd >= 0)
		unlink(name.c_str());
	return fd;
}

// Removes the new files a killed program left beside `path`: those nobody holds locked.
void Sweep_Left_Files(const std::string &path)
{
	size_t slash = path.find_last_of('/');
	std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
	std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1) + NEW_MARK;
	DIR *listing = opendir(folder.c_str());
	if (!listing)
		return;
	while (struct dirent *entry = readdir(listing))
	{
		const char *name = entry->d_name;
		if (std::strlen(name) != base.size() + 6 || base.compare(0, base.size(), name, base.size()) != 0 ||
		    std::strspn(name + base.size(), LETTERS) != 6)
			continue;
		int left = openat(dirfd(listing), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
		if (left < 0)
			continue;
		struct stat found;
		if (fstat(left, &found) == 0 && S_ISREG(found.st_mode) && flock(left, LOCK_EX | LOCK_NB) == 0)
			unlinkat(dirfd(listing), name, 0);
		close(left);
	}
	closedir(listing);
}

// After a rename the folder is synced too: else a power cut may bring back the old file.
void Sync_Folder(const std::string &path)
{
	// Without allocating: files saved together are put in place with no memory to be had.
	char folder[PATH_MAX];
	size_t slash = path.find_last_of('/');
	if (slash == std::string::npos)
		std::strcpy(folder, ".");
	else if (slash >= sizeof folder)
		return;
	else
	{
		std::memcpy(folder, path.data(), slash ? slash : 1);
		folder[slash ? slash : 1] = '\0';
	}
	int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	fsync(fd);
	close(fd);
}

// Gives the new file the old one's extended attributes (its access lists among them).
bool Copy_Attributes(const std::string &from, int to)
{
	ssize_t size = llistxattr(from.c_str(), nullptr, 0);
	if (size < 0)
		return errno == ENOTSUP;
	std::vector<char> names(static_cast<size_t>(size));
	size = size > 0 ? llistxattr(from.c_str(), names.data(), names.size()) : 0;
	if (size < 0)
		return false;
	for (const char *name = names.data(); name < names.data() + size; name += std::strlen(name) + 1)
	{
		ssize_t length = lgetxattr(from.c_str(), name, nullptr, 0);
		std::vector<char> value(static_cast<size_t>(length > 0 ? length : 0));
		if (length > 0)
			length = lgetxattr(from.c_str(), name, value.data(), value.size());
		if (length < 0 || fsetxattr(to, name, value.data(), static_cast<size_t>(length), 0) != 0)
			return false;
	}
	return true;
}

} // namespace

FILE_REPLACEMENT::FILE_REPLACEMENT(const std::string &path_) : path(path_), target(path_)
{
	failure.reserve(256);
	// Memory that runs out while it is prepared leaves no new file behind.
	try
	{
		Prepare();
	}
	catch (...)
	{
		Drop_New_File();
		if (place >= 0)
			close(place);
		throw;
	}
}

void FILE_REPLACEMENT::Prepare()
{
	if (path.empty())
	{
		failure = "the file has no name";
		return;
	}
	struct stat named;
	existed = lstat(target.c_str(), &named) == 0;
	if (existed && S_ISLNK(named.st_mode))
	{
		// The link stays and keeps naming its file, which is replaced beside itself.
		char *real = realpath(path.c_str(), nullptr);
		if (!real)
			return errno == ENOENT ? Write_In_Place("a symbolic link") : Fail(errno);
		target = real;
		std::free(real);
		existed = lstat(target.c_str(), &named) == 0;
	}
	if (!existed)
	{
		if (errno != ENOENT)
			return Fail(errno);
		Sweep_Left_Files(target);
		// A new file: the process's mask gives its mode, as for any new file.
		fd = Create_Beside(target, 0666, new_path);
		if (fd < 0)
			Fail(errno);
		return;
	}
	if (!S_ISREG(named.st_mode))
	{
		failure = "it is not a file";
		return;
	}
	// A file nobody may write stays as it is, whoever the program runs as.
	if ((named.st_mode & 0222) == 0 || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
	{
		if ((named.st_mode & 0222) == 0 || errno == EACCES || errno == EPERM)
			failure = "it is read-only; the file is kept as it was.";
		else
			Fail(errno);
		return;
	}
	Sweep_Left_Files(target);
	if (named.st_nlink > 1)
		return Write_In_Place("a file with other names");
	if (named.st_uid != geteuid())
		return Write_In_Place("another user's file");
	fd = Create_Beside(target, named.st_mode & 0777, new_path);
	if (fd < 0)
	{
		// A folder that takes no new file may still let the file itself be written.
		if (errno == EACCES || errno == EPERM)
			return Write_In_Place("its folder takes no new file");
		return Fail(errno);
	}
	// The old file's group, attributes and mode (the set-group bit too), in that order:
	// a change of group clears the set-group bit. What a new file cannot be given, the old
	// one keeps by being written in place.
	struct stat made;
	const mode_t mode = named.st_mode & 07777;
	bool same = fstat(fd, &made) == 0 && (made.st_gid == named.st_gid || fchown(fd, static_cast<uid_t>(-1), named.st_gid) == 0) &&
	            Copy_Attributes(target, fd) && fchmod(fd, mode) == 0 && fstat(fd, &made) == 0 && made.st_gid == named.st_gid &&
	            (made.st_mode & 07777) == mode;
	if (!same)
	{
		Drop_New_File();
		Write_In_Place("its group, mode or attributes cannot be given to a new file");
	}
}

FILE_REPLACEMENT::~FILE_REPLACEMENT()
{
	Drop_New_File();
	if (place >= 0)
		close(place);
}

void FILE_REPLACEMENT::Drop_New_File()
{
	if (fd >= 0)
		close(fd);
	fd = -1;
	if (!new_path.empty())
		unlink(new_path.c_str());
	new_path.clear();
}

void FILE_REPLACEMENT::Write_In_Place(const char *why)
{
	in_place = 1;
	in_place_why = why;
	// Opened now, so that a file that cannot be written is refused before any text is made;
	// one still missing (behind a link) is made when its text is complete.
	place = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
	if (place < 0 && errno != ENOENT)
		return Fail(errno);
	struct stat opened;
	if (place >= 0 && (fstat(place, &opened) != 0 || !S_ISREG(opened.st_mode)))
	{
		failure = "it is not a file";
		return;
	}
	if (place >= 0)
		fcntl(place, F_SETFL, fcntl(place, F_GETFL) & ~O_NONBLOCK);
	// The whole text is written first, beside the file or in the temporary folder; the file
	// is cut only when it is complete.
	fd = Create_Beside(target, 0600, new_path);
	if (fd < 0)
		fd = Create_Unnamed();
	if (fd < 0)
		Fail(errno);
}

void FILE_REPLACEMENT::Fail(int error)
{
	if (!failure.empty())
		return;
	// Into the room kept for it: a failure may be that memory ran out.
	try
	{
		failure.assign(std::strerror(error ? error : EIO));
		if (in_place && cut)
			failure.append("; the file is written where it stands (").append(in_place_why).append(") and is left cut short.");
		else if (existed)
			failure.append("; the file is kept as it was.");
		else
			failure.append(".");
	}
	catch (...)
	{
		failure.assign(1, '?');
	}
}

void FILE_REPLACEMENT::Failed(int error)
{
	Fail(error);
}

int FILE_REPLACEMENT::Begin()
{
	if (fd < 0)
		return 0;
	begun = 1;
	return failure.empty();
}

int FILE_REPLACEMENT::Finish()
{
	if (fd < 0)
		return 0;
	begun = 1;
	if (!in_place && !finished && failure.empty() && fsync(fd) != 0 && errno != EINVAL)
		Fail(errno);
	finished = 1;
	if (failure.empty())
		return 1;
	Drop_New_File();
	return 0;
}

int FILE_REPLACEMENT::Copy_In()
{
	if (place < 0)
	{
		place = open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
		if (place < 0)
		{
			Fail(errno);
			Drop_New_File();
			return 0;
		}
	}
	if (lseek(fd, 0, SEEK_SET) != 0 || ftruncate(place, 0) != 0)
		Fail(errno);
	else
	{
		cut = 1;
		char block[65536];
		for (;;)
		{
			ssize_t got = read(fd, block, sizeof(block));
			if (got < 0 && errno == EINTR)
				continue;
			if (got <= 0)
			{
				if (got < 0)
					Fail(errno);
				break;
			}
			for (ssize_t at = 0; at < got && failure.empty();)
			{
				ssize_t put = gv_in_place_write(place, block + at, static_cast<size_t>(got - at));
				if (put < 0 && errno == EINTR)
					continue;
				if (put <= 0)
					Fail(put < 0 ? errno : ENOSPC);
				else
					at += put;
			}
			if (!failure.empty())
				break;
		}
		if (failure.empty() && fsync(place) != 0 && errno != EINVAL)
			Fail(errno);
	}
	if (close(place) != 0)
		Fail(errno);
	place = -1;
	Drop_New_File();
	return failure.empty();
}

int FILE_REPLACEMENT::Commit(int *old_file)
{
	if (old_file)
		*old_file = -1;
	if (!Finish())
		return 0;
	if (in_place)
		return Copy_In();
	// The old file held open across the rename, for the caller to let go of.
	int old = -1;
	if (old_file)
	{
		old = open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
		struct stat held;
		if (old >= 0 && (fstat(old, &held) != 0 || !S_ISREG(held.st_mode)))
		{
			close(old);
			old = -1;
		}
	}
	if (std::rename(new_path.c_str(), target.c_str()) != 0)
	{
		Fail(errno);
		if (old >= 0)
			close(old);
		Drop_New_File();
		return 0;
	}
	new_path.clear();
	// Closed only now: its lock tells a later save it is no file left behind.
	close(fd);
	fd = -1;
	Sync_Folder(target);
	if (old_file)
		*old_file = old;
	else if (old >= 0)
		close(old);
	return 1;
}

// ---------------------------------------------------------------- project files

namespace {

ssize_t Stream_Read(void *cookie, char *text, size_t size)
{
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	ssize_t n;
	do
		n = read(stream.fd, text, size);
	while (n < 0 && errno == EINTR);
	return n;
}

ssize_t Stream_Write(void *cookie, const char *text, size_t size)
{
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	size_t done = 0;
	while (done < size)
	{
		ssize_t n = write(stream.fd, text + done, size - done);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
		{
			if (!stream.error)
				stream.error = n < 0 ? errno : ENOSPC;
			break;
		}
		done += static_cast<size_t>(n);
	}
	return static_cast<ssize_t>(done);
}

int Stream_Seek(void *cookie, off64_t *offset, int whence)
{
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	off64_t at = lseek64(stream.fd, *offset, whence);
	if (at < 0)
		return -1;
	*offset = at;
	return 0;
}

int Stream_Close(void *cookie)
{
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	int closed = close(stream.fd);
	if (closed != 0 && !stream.error)
		stream.error = errno;
	stream.fd = -1;
	return closed;
}

} // namespace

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
	// Another program's change is not written over without the user's word.
	if (!Gv_May_Write(path))
	{
		refusal = GV_CHANGED_ON_DISK;
		return;
	}
	replacement = std::make_unique<FILE_REPLACEMENT>(path);
	// An unread file written where it stands is kept before it is cut.
	if (replacement->Descriptor() >= 0 && replacement->In_Place() && Gv_Unread(path))
	{
		if (Gv_Copy_File(path, path + ".bak") != GV_COPIED)
			refusal = "it could not be kept as " + path + ".bak";
		else
			Unread().erase(Key(path));
	}
	if (refusal.empty() && replacement->Begin())
	{
		// The stream has a descriptor of its own: the replacement syncs and closes its one.
		// It keeps the reason of the first write the system refused, which stdio forgets.
		stream = std::make_unique<STREAM>();
		stream->fd = fcntl(replacement->Descriptor(), F_DUPFD_CLOEXEC, 0);
		static const cookie_io_functions_t CALLS = {Stream_Read, Stream_Write, Stream_Seek, Stream_Close};
		file = stream->fd >= 0 ? fopencookie(stream.get(), "w+", CALLS) : nullptr;
		if (file)
			return;
		if (stream->fd >= 0)
			close(stream->fd);
		replacement->Failed(errno);
	}
	if (refusal.empty())
		refusal = replacement->Failure();
	replacement.reset();
}

SAFE_FILE::~SAFE_FILE()
{
	if (file)
		std::fclose(file);
}

int SAFE_FILE::Finish()
{
	if (!replacement)
		return 0;
	if (ready)
		return 1;
	if (file)
	{
		const bool had_error = std::ferror(file) != 0;
		const int flushed = std::fflush(file);
		int error = flushed != 0 ? errno : 0;
		const int closed = std::fclose(file);
		if (closed != 0 && !error)
			error = errno;
		file = nullptr;
		if (had_error || flushed != 0 || closed != 0)
			replacement->Failed(stream->error ? stream->error : error);
	}
	if (replacement->Finish())
	{
		// What the commit needs is made now: files committed together are put in place
		// with no memory to be had on the way.
		if (!replacement->In_Place() && Gv_Unread(path))
		{
			unread_key = Key(path);
			bak_path = path + ".bak";
			bak_link = path + ".bak.new~";
		}
		refusal.reserve(256);
		ready = 1;
		return 1;
	}
	refusal = replacement->Failure();
	replacement.reset();
	return 0;
}

int SAFE_FILE::Commit()
{
	if (!Finish())
		return 0;
	if (!unread_key.empty())
	{
		// The old file takes the name .bak as a second name: it keeps its own until the new
		// one replaces it.
		unlink(bak_link.c_str());
		int kept = link(path.c_str(), bak_link.c_str()) == 0 ? 0 : errno;
		if (!kept && rename(bak_link.c_str(), bak_path.c_str()) != 0)
			kept = errno;
		unlink(bak_link.c_str()); // a .bak that was already that file
		if (kept && kept != ENOENT)
		{
			refusal = "it could not be kept as " + bak_path + ": " + std::strerror(kept);
			replacement.reset();
			return 0;
		}
		Unread().erase(unread_key);
	}
	int committed = replacement->Commit();
	refusal = replacement->Failure();
	replacement.reset();
	// The open project's stamps follow the program's own writes.
	if (committed)
		Gv_File_Written(path);
	return committed;
}

// ---------------------------------------------------------------- copies

namespace {

// Reads the source into the new file of the replacement; the system's reason when it fails.
GV_COPY_RESULT Copy_Into(int in, FILE_REPLACEMENT &out, std::string &why)
{
	char block[65536];
	for (;;)
	{
		ssize_t count = read(in, block, sizeof block);
		if (count < 0 && errno == EINTR)
			continue;
		if (count < 0)
		{
			why = std::strerror(errno);
			return GV_COPY_FAILED;
		}
		if (count == 0)
			return GV_COPIED;
		for (ssize_t done = 0; done < count;)
		{
			ssize_t wrote = write(out.Descriptor(), block + done, static_cast<size_t>(count - done));
			if (wrote < 0 && errno == EINTR)
				continue;
			if (wrote <= 0)
			{
				out.Failed(wrote < 0 ? errno : EIO);
				return GV_COPY_FAILED;
			}
			done += wrote;
		}
	}
}

} // namespace

GV_COPY_RESULT Gv_Copy_File(const std::string &source, const std::string &target)
{
	return Gv_Copy_Files({{source, target}}).result;
}

GV_COPY_OUTCOME Gv_Copy_Files(const std::vector<std::pair<std::string, std::string>> &pairs)
{
	GV_COPY_OUTCOME outcome;
	std::vector<std::unique_ptr<FILE_REPLACEMENT>> copies(pairs.size());
	auto Fail = [&outcome](GV_COPY_RESULT result, size_t index, const std::string &why) {
		outcome.result = result;
		outcome.index = index;
		outcome.why = why;
		return outcome;
	};
	for (size_t i = 0; i < pairs.size(); ++i)
	{
		const std::string &source = pairs[i].first, &target = pairs[i].second;
		std::error_code error;
		if (std::filesystem::equivalent(source, target, error))
			continue;
		int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
		if (in < 0)
			return Fail(GV_NO_SOURCE, i, std::strerror(errno));
		copies[i] = std::make_unique<FILE_REPLACEMENT>(target);
		FILE_REPLACEMENT &out = *copies[i];
		if (out.Descriptor() < 0 || !out.Begin())
		{
			close(in);
			return Fail(GV_NO_DESTINATION, i, out.Failure());
		}
		std::string why;
		GV_COPY_RESULT copied = Copy_Into(in, out, why);
		close(in);
		if (copied != GV_COPIED)
			return Fail(copied, i, why.empty() ? out.Failure() : why);
		if (!out.Finish())
			return Fail(GV_COPY_FAILED, i, out.Failure());
	}
	// Every copy is complete: only now is any target replaced.
	for (size_t i = 0; i < pairs.size(); ++i)
		if (copies[i] && !copies[i]->Commit())
			return Fail(GV_COPY_FAILED, i, copies[i]->Failure());
	return outcome;
}
