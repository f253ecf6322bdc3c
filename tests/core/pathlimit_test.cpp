// A path is taken whole up to what the system takes, and refused past it with the reason,
// named: never cut to a length of the program's own.
#include "core/pathlimit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An absolute path of exactly `bytes` bytes, of names of `name` bytes (the last shorter).
std::string Path_Of(size_t bytes, size_t name = 200)
{
	std::string path;
	while (path.size() < bytes)
	{
		path += '/';
		path += std::string(std::min(name, bytes - path.size()), 'd');
	}
	return path;
}

std::string Repeated(const std::string &text, size_t count)
{
	std::string out;
	while (count--)
		out += text;
	return out;
}

} // namespace

TEST(PathLimit, APathIsTakenUpToWhatTheSystemTakesAndRefusedPastItNamed)
{
	const struct
	{
		const char *name;
		std::string path;
		size_t added;
		std::string refusal; // the start of the reason; "" when taken
	} cases[] = {
		{"short", "/home/user/site.gvf", 0, ""},
		{"4,095 bytes", Path_Of(4095), 0, ""},
		{"4,096 bytes", Path_Of(4096), 0, "the path /ddd"},
		{"a name of 255 bytes", "/home/" + std::string(255, 'n'), 0, ""},
		{"a name of 256 bytes", "/home/" + std::string(256, 'n') + "/site.gvf", 0, "the name \"nnn"},
		{"a name of 255 bytes, two to a letter", "/home/n" + Repeated("\xC3\xBC", 127), 0, ""},
		{"a name of 256 bytes, two to a letter", "/home/" + Repeated("\xC3\xBC", 128), 0, "the name \"\xC3\xBC"},
		// the room for the names the program makes from it
		{"4,079 bytes and 16 added", Path_Of(4079), 16, ""},
		{"4,080 bytes and 16 added", Path_Of(4080), 16, "the path /ddd"},
		{"a last name of 239 bytes and 16 added", "/home/" + std::string(239, 'n'), 16, ""},
		{"a last name of 240 bytes and 16 added", "/home/" + std::string(240, 'n'), 16, "the name \"nnn"},
		{"a folder of 255 bytes and 16 added", "/" + std::string(255, 'f') + "/site.gvf", 16, ""},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string refusal = Gv_Path_Refusal(c.path, c.added);
		if (c.refusal.empty())
		{
			EXPECT_EQ(refusal, "");
			continue;
		}
		EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
	}
	// The reason says how long the path is and what the system takes.
	EXPECT_NE(Gv_Path_Refusal(Path_Of(4096)).find(" is 4,096 bytes long; the system takes a path of at most 4,095 bytes"),
		std::string::npos)
		<< Gv_Path_Refusal(Path_Of(4096));
	EXPECT_NE(Gv_Path_Refusal("/home/" + std::string(300, 'n')).find(
				  " is 300 bytes long; the system takes a name of at most 255 bytes"),
		std::string::npos);
	EXPECT_NE(Gv_Project_Path_Refusal(Path_Of(4090)).find(
				  "at most 4,095 bytes, and the program adds up to 16 bytes to the names of the files it keeps beside it"),
		std::string::npos)
		<< Gv_Project_Path_Refusal(Path_Of(4090));
	EXPECT_EQ(Gv_Project_Path_Refusal(Path_Of(4095 - GV_PROJECT_NAME_ADDED)), "");
}
