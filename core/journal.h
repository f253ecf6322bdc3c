// The journal of files saved as one (FILE_SET, core/safefile.h): while a set's new files
// take their places, a small file lists them, so that a program killed at any moment leaves
// the old set or the new one on the next open.
//
// The journal is whole (its end line written) only when every new file is whole and on the
// disk (its text synced and its folder too), and it is synced before the first file
// changes. So:
// - a journal without its end (the program killed while the set was written, or while the
//   journal was) means nothing has changed yet: the new files it names go, and the old set
//   stands (UNDONE);
// - a whole journal means every new file is whole: each is put in place (a renamed one no
//   longer exists under its new name; a copied one's text is removed only once its copy is
//   complete and synced), the files the new set replaces without a file of its own (those of
//   a project saved over) are removed, and the new set stands (FINISHED).
// The journal is removed after the last file has taken its place.
//
// Layout (text, one entry a line, names of any bytes given by their lengths):
//   Gravelon save journal 1
//   R <length>:<new file> <length>:<file>   the new file is renamed over the file
//   C <length>:<text> <length>:<file>       the text is copied into the file where it stands
//   D <length>:<file>                       the file goes once the new files are in place
//   end <entries> <check>                   <check>: FNV-1a (64 bits, hex) of the lines before
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// One file of a set: its new text (a file of its own) and the file it becomes.
struct JOURNAL_ENTRY
{
	enum KIND
	{
		RENAME, // the new file takes the file's place
		COPY,   // the file keeps its place (its other names, owner or folder) and takes the text
		REMOVE  // the file goes: the new set has none in its place
	};
	KIND kind = RENAME;
	std::string text; // the new file, or the text to copy ("" for a file that goes)
	std::string file;
};

// The whole text of a journal listing the entries.
std::string Journal_Text(const std::vector<JOURNAL_ENTRY> &entries);
// A journal is begun (its heading, then each entry as its file is whole) while the set is
// written, so that a kill before the journal is whole is still seen, and undone, on the
// next open.
std::string Journal_Heading();
std::string Journal_Line(const JOURNAL_ENTRY &entry);
// The end line after the heading and `entries` lines of `text`: it makes the journal whole.
std::string Journal_End(const std::string &text, size_t entries);
// The entries of a journal's text; 0 when it is not whole (cut short, or not a journal):
// `entries` then holds the entries read before the fault.
int Read_Journal_Text(const std::string &text, std::vector<JOURNAL_ENTRY> &entries);
// The same of the journal file: -1 (and the error number) when it cannot be read.
int Read_Journal(const std::string &path, std::vector<JOURNAL_ENTRY> &entries, int *error = nullptr);

// Where a project's saves keep their journal: the project's path with ".saving" in place
// of its extension; and where they keep it when the project's folder takes no new file (in
// the program's temporary folder, named after the project's full path; "" without one).
std::string Gv_Save_Journal(const std::string &project_path);
std::string Gv_Spare_Save_Journal(const std::string &project_path);

// What finishing an interrupted set did.
struct JOURNAL_OUTCOME
{
	enum STATE
	{
		NONE,     // no journal: no set was interrupted
		FINISHED, // the new set stands
		UNDONE,   // the old set stands
		FAILED    // the set could not be finished (why says why); the journal stays
	};
	STATE state = NONE;
	std::string why;
	std::vector<std::string> files; // the files of the set
};
// Finishes or undoes the set a journal lists (see above) and removes the journal.
JOURNAL_OUTCOME Gv_Finish_Journal(const std::string &journal);
// The same for a project: its journal, else the one kept in the temporary folder.
JOURNAL_OUTCOME Gv_Finish_Interrupted_Save(const std::string &project_path);

// Copies the whole text (read from its start) into the file `path` where it stands (`place`
// is open on it for writing): cuts the file, writes the text and syncs it. 0 and the error
// number when anything failed; `cut` tells whether the file was cut.
int Gv_Copy_Text_In(int text, int place, const std::string &path, int *error, int *cut);
// Syncs the folder that holds the file `path` (a rename or a new name lasts a power cut
// only then); it allocates nothing.
void Gv_Sync_Folder(const std::string &path);

// Writes the text of a file written in place into it (write(2) unless a test stands in).
extern ssize_t (*gv_in_place_write)(int fd, const void *text, size_t size);
// Called after each step of putting files in place (a new file whole, a sync, the journal
// written, a file cut or copied in place, a rename, the journal removed), with the step's
// name and its file: tests stop or look at a save at each step. Null: nothing is called.
extern void (*gv_save_step)(const char *step, const std::string &path);
void Gv_Save_Step(const char *step, const std::string &path);
