// The writing of the files of the project an import makes: whole or none of them.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// One file of the project: what the texts call it, its name and what writes it (0 when the
// writing failed).
struct IMPORT_FILE
{
	const char *kind;
	std::string name;
	std::function<int(FILE *)> write;
};

// Nothing is written over what is not a file; the files are one set (FILE_SET) journalled
// beside the first ("<base>.saving"): each is written beside its place and synced, and when
// all are complete they take their places together. The files the main window writes for
// the same project (Import_Project_Files, shell/import.h: its project file) are added to
// `files` and written last, in the same set. -1 when all were written, else the index in
// `files` of the file that could not be (no file is then changed, unless putting them in
// place failed: `why` then says which are new), `why` saying why in a few words ("" when
// its writer gave up).
int Write_Import_Files(std::vector<IMPORT_FILE> &files, std::string *why = nullptr);
