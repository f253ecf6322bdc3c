/*
 * Lists a folder's entries, answering 0 or an errno value. The path form opens the folder and
 * hands its descriptor to the descriptor form, whose readdir loop fills the vector. Symbolic links
 * stay DT_LNK there; Gv_Listed_Folder follows them on request.
 */
#include "core/dirlist.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int Gv_List_Folder(int folder, std::vector<GV_FOLDER_ENTRY> &entries, size_t most) noexcept
{
	entries.clear();
	// A descriptor of its own: the caller's stays where it is.
	const int at = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (at < 0)
		return errno;
	DIR *listing = fdopendir(at);
	if (!listing)
	{
		const int error = errno;
		close(at);
		return error;
	}
	int error = 0;
	try
	{
		while (entries.size() < most)
		{
			// readdir answers null both at the end and on failure; only errno, zeroed before each
			// call, tells them apart.
			errno = 0;
			const struct dirent *entry = readdir(listing);
			if (!entry)
			{
				error = errno;
				break;
			}
			if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
				continue;
			unsigned char type = entry->d_type;
			struct stat info;
			if (type == DT_UNKNOWN && fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
				type = static_cast<unsigned char>(IFTODT(info.st_mode));
			entries.push_back({entry->d_name, type});
		}
	}
	catch (...)
	{
		// Memory refused (the program's memory handler lets it through inside a job only).
		error = ENOMEM;
	}
	// This closes `at` as well, which the stream took over.
	closedir(listing);
	// The swap gives the memory back too, which clear() would keep.
	if (error)
		std::vector<GV_FOLDER_ENTRY>().swap(entries);
	return error;
}

int Gv_List_Folder(const std::string &folder, std::vector<GV_FOLDER_ENTRY> &entries, size_t most) noexcept
{
	entries.clear();
	// O_PATH suffices: the descriptor only anchors the openat that opens the folder for reading.
	const int at = open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	if (at < 0)
		return errno;
	const int error = Gv_List_Folder(at, entries, most);
	close(at);
	return error;
}

bool Gv_Listed_Folder(int folder, const GV_FOLDER_ENTRY &entry) noexcept
{
	if (entry.type == DT_DIR)
		return true;
	struct stat info;
	return entry.type == DT_LNK && fstatat(folder, entry.name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}
