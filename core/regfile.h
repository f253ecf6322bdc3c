// Reading files that come from outside the program: named by the user, by a data set or by
// another file. Such a name may stand for anything: a named pipe (whose open and reads wait
// for a writer without end), a device that never ends (/dev/zero), a folder, or a file far
// larger than any file of its kind (a sparse file reads as gigabytes of zeros). Only a
// regular file is read, opened without waiting, and none larger than the most a file of its
// kind ever holds.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

// A descriptor on the regular file at `path` (`flags` as for open, `mode` for a file it
// makes), opened without waiting on a pipe or a device in its place; -1 with errno set, EINVAL
// when what stands there is not a regular file.
int Gv_Open_Regular(const std::string &path, int flags, unsigned mode = 0644);

// What an entry of the mode is when it is no regular file: "a named pipe (FIFO)", "a folder",
// "a device", "a socket", "no plain file"; "" for a regular file.
std::string Gv_Entry_Kind(mode_t mode);

// What stands under a path when it is no plain file a program may open: one of the above, or
// "a link to no file"; "" for a plain file (or a link to one) and when nothing does.
std::string Gv_Not_A_Plain_File(const std::string &path);

// A kind of outside file: what a refusal calls it ("run batch") and the most bytes one holds.
struct GV_FILE_KIND
{
	const char *name;
	long long most;
};

// Opens the file at `path` for reading as a stream when it is a regular file of at most
// `kind.most` bytes. Else null, with errno set (ENOENT when nothing is there, EINVAL for what
// is no file, EFBIG for one too large) and `why` saying so, to follow the file's name:
// "cannot be read (No such file or directory)", "is a named pipe (FIFO), not a file", "is too
// large for a run batch (1048577 bytes; a run batch holds at most 1048576)".
FILE *Gv_Open_Outside(const std::string &path, const GV_FILE_KIND &kind, std::string &why);

// Reads the file whole into `text`, refused as above, and also when it grows past the most
// while it is read ("is too large for a run batch (more than 1048576 bytes)"). Answers "" when
// it was read, else why not (errno set as above; EIO-like errors as the system gives them).
std::string Gv_Read_Outside(const std::string &path, const GV_FILE_KIND &kind, std::string &text);
