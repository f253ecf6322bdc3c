// The whole family of a project's files: the files in the project's folder that share its
// base name. A data set is deleted before another is saved over it, and copied when the
// project is saved under a new name.
#pragma once

#include <string>
#include <vector>

class UIW_WINDOW;

// What the data-set routines ask of the user and tell the user.
class DATASET_USER
{
public:
	virtual ~DATASET_USER() {}
	// A file could not be deleted: 1 to go on with the next file, 0 to stop.
	virtual int Ignore_Undeletable(const std::string &file) = 0;
	virtual void Warn(const char *message) = 0;
};

// 1 when the program writes files of this extension ("gvf", ".HDS", any case) for a
// project: its own files, the engines' input and the engines' results. The user's drawings,
// tables, grids, bitmaps and maps are not among them.
int Is_Project_Extension(const std::string &extension);
// 1 for the extensions of the model's own files among them: those the program reads when it
// opens the project and writes when it saves it (not the engines' input and results).
int Is_Model_Extension(const std::string &extension);
// The model's files of the project file `path` that are there now, with their folder.
std::vector<std::string> Model_Files(const std::string &path);
// Holds (see Gv_Hold_Files) every file of the data set of `path`, the project file itself
// and every file the program may yet write under its name: none of them is written until
// another project is opened. Answers how many names are held.
int Hold_Project_Files(const std::string &path, const std::string &why);

// The names (without folder) of the regular files in the folder of `path` whose names are
// the base name of `path` (byte for byte, as the file system compares names: "Site.GVR" is
// not of "site.gvf") followed by '.', sorted, but its lock (".lock", in any case: it is the
// copy's of the program that holds it) and the mark of its run going (".running"). None for a path whose file name has no '.'.
std::vector<std::string> Dataset_Files(const std::string &path);

// Holds every file of the data set named by the project file `path` except the project
// file itself (see Gv_Hold_Files): they stay as they are until another project is opened.
// Answers how many were held.
int Hold_Dataset(const std::string &path, const std::string &why);
// Why a file of the data set is held; "" when none is.
std::string Dataset_Held(const std::string &path);

// Deletes the files of the data set named by `path` that the program writes for a project;
// every other file stays. Answers 0 when the user stopped at a file that could not be
// deleted, else 1.
int Delete_Dataset_Files(const std::string &path, DATASET_USER &user);

// The files of the data set of `path` that the program writes for a project (those of
// another project whose name begins with this one's, "site.x.gvg" beside "site.gvf", are
// not) go with the save open now (FILE_SET::Remove): after its own files are in place, and
// only those it wrote none of. A project saved over so is the old one or the new one,
// whole, whatever stops the save.
void Replace_Dataset_Files(const std::string &path);

// Copies every file of the data set of `source` to the base name of `destination`
// ("site.HDS" to "copy.HDS"), but a save's journal ("site.saving", core/journal.h), which
// names the source's own files. A file of the user's that is already there is kept. Stops at
// the first file that cannot be copied, with a warning, and answers 0; 1 when all were
// copied.
int Copy_Dataset(const std::string &source, const std::string &destination, DATASET_USER &user);

// Asking and warning in the program's windows: a file that cannot be deleted opens the
// question "Unable to Delete File" (Abort, the default, or Ignore); a warning is the shared
// warning window at column 5, line 5, which nobody waits for.
class DATASET_WINDOWS : public DATASET_USER
{
public:
	int Ignore_Undeletable(const std::string &file) override;
	void Warn(const char *message) override;
};

// The data-set routines of the main window, with the program's windows.
int Delete_Dataset(UIW_WINDOW *main_window, const char *path);
int Save_Dataset_As(UIW_WINDOW *main_window, const char *source, const char *destination);
