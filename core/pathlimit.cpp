#include "core/pathlimit.h"

#include "core/numfmt.h"
#include "core/utf8.h"

#include <climits>

const size_t GV_PATH_MOST = PATH_MAX - 1;
const size_t GV_NAME_MOST = NAME_MAX;
const size_t GV_PROJECT_NAME_ADDED = 16;

namespace {

// 4095 as "4,095": the lengths the system takes are read at a glance.
std::string Count_Text(size_t count)
{
	std::string digits = std::to_string(count);
	for (size_t at = digits.size(); at > 3; at -= 3)
		digits.insert(at - 3, ",");
	return digits;
}

std::string Bytes_Text(size_t count)
{
	return Count_Text(count) + (count == 1 ? " byte" : " bytes");
}

} // namespace

std::string Gv_Path_Refusal(const std::string &path, size_t added)
{
	const size_t most_path = GV_PATH_MOST > added ? GV_PATH_MOST - added : 0;
	const size_t most_name = GV_NAME_MOST > added ? GV_NAME_MOST - added : 0;
	// The room the program's own names need is said apart from what the system takes.
	const std::string room = added
		? Gv_Format(", and the program adds up to %s to the names of the files it keeps beside it", Bytes_Text(added).c_str())
		: std::string();
	if (path.size() > most_path)
		return "the path " + Gv_Excerpt(path, 120) + " is " + Bytes_Text(path.size()) +
			" long; the system takes a path of at most " + Bytes_Text(GV_PATH_MOST) + room;
	for (size_t start = 0; start < path.size();)
	{
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		const size_t length = end - start;
		// Only the last name is the one the program adds to.
		const size_t most = end == path.size() ? most_name : GV_NAME_MOST;
		if (length > most)
			return "the name \"" + Gv_Excerpt(path.substr(start, length), 60) + "\" in the path " + Gv_Excerpt(path, 60) +
				" is " + Bytes_Text(length) + " long; the system takes a name of at most " + Bytes_Text(GV_NAME_MOST) +
				(end == path.size() ? room : std::string());
		start = end + 1;
	}
	return std::string();
}

std::string Gv_Project_Path_Refusal(const std::string &project_file)
{
	return Gv_Path_Refusal(project_file, GV_PROJECT_NAME_ADDED);
}
