// What the main window's event dispatch decides on its own: which command-line argument is
// the project to open, whether two paths name one data set, and how the engine-run
// controller is started for a project.
#pragma once

#include <string>

// The project to open at start: the first argument after the program's name that names an
// existing file whose name is a base name followed by ".gvf" (any case), as a full path;
// "" when no argument does. Any other file is left alone: the project is written back at
// the end of the run.
std::string Command_Line_Project(int argc, char **argv);

// 1 when two project paths name one data set: the same path up to the extension, without
// regard to case.
int Same_Dataset(const std::string &a, const std::string &b);

// The engine-run ini of a project: the project path without its extension, then ".ini".
std::string Engine_Run_Ini(const std::string &project_path);

// Starts the program folder's engine-run controller "cordo" on the project's engine-run
// ini, in the project's folder, at idle priority, and does not wait for it. 0 when it could
// not be started, with the reason in `error`.
int Start_Engine_Run(const std::string &program_folder, const std::string &project_path, std::string *error = nullptr);
