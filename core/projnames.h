// The names of a project's own files: "<base>.<extension>" beside the project file, for the
// extensions the program writes for a project (the model's files, the engines' input and
// the engines' results), and the few files of fixed names the translation writes in the
// project's folder for the engines. A save's journal acts on these names alone, and the
// data-set routines (shell/dataset.h) take their extensions from here.
#pragma once

#include <string>
#include <vector>

// The extensions (without the dot, upper case): the model's own files, those the program
// reads when it opens the project and writes when it saves it; then the engines' input and
// results. A save's journal ("SAVING") is neither.
const std::vector<const char *> &Gv_Model_Extensions();
const std::vector<const char *> &Gv_Engine_Extensions();
extern const char GV_JOURNAL_EXTENSION[];

// 1 for an extension (".gvf", "GVF", any case) of the model's files (the settings of the
// results mode's species too, ".rt1" to ".rt9", ".r10" to ".r99", ".100" to ".999"); of the
// project's files (the model's, the engines', and the journal's).
int Gv_Is_Model_Extension(const std::string &extension);
int Gv_Is_Project_Extension(const std::string &extension);

// Whether `name` (a file name alone, no folder) is one of the files a save of the project
// whose base name is `base` (no folder) writes or replaces: "<base>.<extension>" for a model
// or engine extension (and the imported starting heads "<base>.start.hds"), or a file of
// the engines' fixed names ("modflow.in", "run.bat", ...). The base is compared byte for
// byte, as the file system compares names: "Site" and "site" in one folder are two
// projects. Extensions and fixed names are read in any case, as data sets from
// case-insensitive systems write them. Never the journal, the lock, nor a name with a
// folder in it.
int Gv_Own_Project_Name(const std::string &name, const std::string &base);
// Whether `name` (no folder, any case) is one of the engines' fixed names, which the
// translation of every project in the folder writes.
int Gv_Fixed_Engine_Name(const std::string &name);
