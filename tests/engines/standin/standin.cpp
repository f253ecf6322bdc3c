// A stand-in for the engines in the controller's tests, started under an engine's program
// name. It adds one line to "standin.record" in its working folder: its name, the folder
// it was started from, how many arguments it got, what it read on its standard input and
// which descriptors beyond the standard three it holds. Then it does the little of its
// engine's work that the tests look at:
//   mf96      in batch mode (modflow.bf present) writes the listing, heads and budget files
//             of the name file; without it asks for a name file and fails, as the engine does
//   mf88      writes the listing, heads and budget files of modflow.in
//   zonebdgt  reads listing, budget file, title, zone file, option; needs the budget file
//   mt3d*     writes mt3d.ucn; with GV_STANDIN_LISTING its listing (the first line of its
//             standard input) holds those lines instead, and with GV_STANDIN_WRAPPER="<line>"
//             it says that line on its standard error and ends with status 1, as mt3d-run
//             does when the engine stopped early
//   mpath3    with mpath.rsp present writes pathline and its summary summary.pth
// GV_STANDIN_EXIT="<name>=<status>" makes it end with that status after its record.
// The MODFLOW listing is that of a run of one time step that saved its heads on unit 50;
// GV_STANDIN_LISTING="<lines separated by |>" writes those lines in its place.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read_All(std::istream &in)
{
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

std::string Extra_Descriptors()
{
	std::string list;
	DIR *dir = opendir("/proc/self/fd");
	int own = dirfd(dir);
	while (struct dirent *entry = readdir(dir))
	{
		int fd = std::atoi(entry->d_name);
		if (entry->d_name[0] != '.' && fd > 2 && fd != own)
			list += std::to_string(fd) + " ";
	}
	closedir(dir);
	return list;
}

int Exists(const std::string &name)
{
	return access(name.c_str(), F_OK) == 0;
}

// The files of a name file whose unit is `unit`.
std::vector<std::string> Files_Of_Unit(const std::string &name_file, int unit)
{
	std::vector<std::string> files;
	std::ifstream in(name_file);
	std::string line;
	while (std::getline(in, line))
	{
		std::istringstream words(line);
		std::string type, file;
		int number = 0;
		if (line.find("DATA") == 0 || line.find("LIST") == 0 || line.find("BAS") == 0)
			words >> type;
		if (words >> number >> file && (number == unit || number == -unit))
			files.push_back(file);
	}
	return files;
}

// The listing (unit 6) of a name file.
void Write_Listing(const std::string &name_file)
{
	std::string text = " LISTING FILE\n   1 STRESS PERIOD(S) IN SIMULATION\n"
					   "                            STRESS PERIOD NO.   1, LENGTH =   1.000000\n"
					   "                              NUMBER OF TIME STEPS =     1\n"
					   " HEAD WILL BE SAVED ON UNIT  50 AT END OF TIME STEP  1, STRESS PERIOD  1\n"
					   "  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1\n";
	if (const char *asked = std::getenv("GV_STANDIN_LISTING"))
	{
		text = asked;
		for (char &c : text)
			if (c == '|')
				c = '\n';
	}
	for (const std::string &file : Files_Of_Unit(name_file, 6))
		std::ofstream(file) << text;
}

// The heads (unit 50) and cell-by-cell budget (unit 54) files of a name file.
void Write_Results(const std::string &name_file)
{
	for (const std::string &file : Files_Of_Unit(name_file, 50))
		std::ofstream(file) << "stand-in heads\n";
	for (const std::string &file : Files_Of_Unit(name_file, 54))
		std::ofstream(file) << "stand-in budget\n";
}

int Engine_Work(const std::string &name, const std::vector<std::string> &input)
{
	if (name == "mf96")
	{
		if (!Exists("modflow.bf"))
		{
			std::cout << " Enter the name of the NAME FILE:" << std::endl;
			return 2;
		}
		std::ifstream batch("modflow.bf");
		std::string name_file;
		std::getline(batch, name_file);
		Write_Listing(name_file);
		Write_Results(name_file);
		std::cout << " Normal termination of simulation." << std::endl;
		return 0;
	}
	if (name == "mf88")
	{
		Write_Listing("modflow.in");
		Write_Results("modflow.in");
		return 0;
	}
	if (name == "zonebdgt")
	{
		if (input.size() < 5 || !Exists(input[1]))
		{
			std::cerr << " ZONEBDGT: no budget file" << std::endl;
			return 2;
		}
		std::ofstream(input[0]) << input[2] << "\n";
		return 0;
	}
	if (name.compare(0, 4, "mt3d") == 0)
	{
		const char *listing = std::getenv("GV_STANDIN_LISTING");
		if (listing && !input.empty())
		{
			std::string text = listing;
			for (char &c : text)
				if (c == '|')
					c = '\n';
			std::ofstream(input[0]) << text;
		}
		if (const char *wrapper = std::getenv("GV_STANDIN_WRAPPER"))
		{
			std::cerr << wrapper << std::endl;
			return 1;
		}
		if (!listing)
			std::ofstream("mt3d.ucn") << "stand-in concentrations\n";
		return 0;
	}
	if (name == "mpath3" && Exists("mpath.rsp"))
	{
		std::ofstream("pathline") << "stand-in pathlines\n";
		std::ofstream("summary.pth") << "       1 PARTICLES ACCOUNTED FOR OUT OF A TOTAL OF       1\n";
	}
	return 0;
}

} // namespace

int main(int argc, char **argv)
{
	std::string path = argv[0];
	size_t slash = path.find_last_of('/');
	std::string name = path.substr(slash + 1);
	std::string from = slash == std::string::npos ? std::string() : path.substr(0, slash);
	std::string descriptors = Extra_Descriptors();
	std::string text = Read_All(std::cin);

	std::vector<std::string> input;
	std::istringstream lines(text);
	for (std::string line; std::getline(lines, line);)
		input.push_back(line);
	std::string shown = text;
	for (char &c : shown)
		if (c == '\n')
			c = '|';
	std::ofstream("standin.record", std::ios::app)
		<< name << " from=" << from << " arguments=" << argc - 1 << " stdin=" << shown << " descriptors=" << descriptors
		<< "\n";
	std::cout << name << " stand-in says hello" << std::endl;
	std::cerr << name << " stand-in complains" << std::endl;

	if (const char *exit = std::getenv("GV_STANDIN_EXIT"))
	{
		std::string asked = exit;
		if (asked.compare(0, name.size() + 1, name + "=") == 0)
			return std::atoi(asked.c_str() + name.size() + 1);
	}
	return Engine_Work(name, input);
}
