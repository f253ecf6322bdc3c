// Stand-ins for the CUPS programs: small shell scripts in a scratch folder that answer as
// lpstat, lpoptions and lp would and note how they were called. The print layer is pointed
// at them for the life of the object.
#pragma once

#include "platform/printer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

class FAKE_CUPS
{
public:
	// Two queues, "office" (the default, on A4) and "lab" (on Letter); lp takes every job
	// and keeps its arguments (one a line) in lp.args and a copy of the file in job.pdf.
	FAKE_CUPS()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "gvcupsXXXXXX").string();
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back(0);
		char *made = mkdtemp(name.data());
		folder = made ? made : "";
		Script("lpstat", "case \"$1\" in\n"
						 "-e) printf 'office\\nlab\\n' ;;\n"
						 "-d) echo 'system default destination: office' ;;\n"
						 "*) exit 1 ;;\n"
						 "esac\n");
		Script("lpoptions", "case \"$2\" in\n"
							"office) echo 'PageSize/Media Size: Letter *A4 Legal' ;;\n"
							"lab) echo 'PageSize/Media Size: *Letter A4' ;;\n"
							"*) echo \"lpoptions: Unknown printer or class.\" >&2; exit 1 ;;\n"
							"esac\n");
		Script("lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + File("lp.args") + "'\n"
					 "for a in \"$@\"; do last=\"$a\"; done\n"
					 "cp \"$last\" '" + File("job.pdf") + "'\n"
					 "echo 'request id is office-1 (1 file(s))'\n");
		Set_Printer_Commands(File("lpstat").c_str(), File("lp").c_str(), File("lpoptions").c_str());
		Set_Default_Printer(nullptr);
	}
	~FAKE_CUPS()
	{
		Set_Printer_Commands(nullptr, nullptr, nullptr);
		Set_Default_Printer(nullptr);
		std::error_code ec;
		std::filesystem::remove_all(folder, ec);
	}
	FAKE_CUPS(const FAKE_CUPS &) = delete;
	FAKE_CUPS &operator=(const FAKE_CUPS &) = delete;

	// Replaces a program by a script with this body.
	void Script(const std::string &program, const std::string &body)
	{
		std::string path = File(program);
		std::ofstream(path) << "#!/bin/sh\n" << body;
		chmod(path.c_str(), 0755);
	}
	std::string File(const std::string &name) const { return folder + "/" + name; }
	std::string Read(const std::string &name) const
	{
		std::ifstream in(File(name), std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}
	int Exists(const std::string &name) const { return std::filesystem::exists(File(name)); }

	std::string folder;
};

// No CUPS at all: every program is missing, so only the PDF file printer is there.
class NO_CUPS
{
public:
	NO_CUPS()
	{
		Set_Printer_Commands("/nonexistent/lpstat", "/nonexistent/lp", "/nonexistent/lpoptions");
		Set_Default_Printer(nullptr);
	}
	~NO_CUPS()
	{
		Set_Printer_Commands(nullptr, nullptr, nullptr);
		Set_Default_Printer(nullptr);
	}
};
