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
// A journal is a file of the project's folder, which may come from anywhere (an archive, a
// shared drive, a copy made after a crash): it acts on its own project's files alone. Its
// entries name files without a folder: a file of the project's folder among the project's
// own names (core/projnames.h), and its new text in the journal's folder, "<file>.new~" and
// six letters or digits (".new~" and six for a name too long). A journal kept in the
// program's temporary folder names the same: its files are those of the project it is kept
// for, which its caller names, never the journal. A file of the project's that is a symbolic
// link to a file of another name beside it is written where that file lies: its entry names
// the link, and the new text by that file's name ("R shared.gvp.new~abc123 site.gvp"); the
// journal acts on that file only while the link leads to it. (A link to a file in any other
// folder, one below the project's too, is never written by a save: core/safefile.h.)
// Anything else (a name with a folder, a name of another project or of none, the project
// file itself to go, a file that is a symbolic link or no plain file, a file to copy into
// that has names outside the project's folder (hard links: the text would reach them all), a
// new text to rename that has other names (the project's file would be theirs), a journal
// that is a link or no file, larger than any save's journal, or damaged) makes the journal
// touch nothing: it is kept aside under another name (REFUSED) and the caller says what was
// found. A journal cut short as a kill leaves it (its whole lines all entries of the
// project's own) is undone.
//
// Every check that guards an act is made again on what is acted on, through the folders'
// descriptors: a file copied into, or a new text renamed, is opened (never through a link)
// and checked as opened (a plain file of the folder's file system; a text to rename of one
// name, a file to copy into of no names outside the folder, its names counted on the file as
// opened and each of its names in the folder looked at then), so that a name changed since the
// journal was looked at is not acted on (FAILED). A rename acts on names (Gv_Rename_Checked,
// core/nameact.h): the old file is given a second name aside first, and what stands in the
// file's place after the rename is looked at once more; a text that became another file
// meanwhile goes back, and the old file with it (the old file goes only after the check). A
// text copied in goes once it is whole, only while its name still holds it. A new text that failed its check
// as it was acted on leaves the journal put aside (`kept`), so that no later open puts in place
// what stands under the text's name; a file in the way leaves it where it is, for the next
// open to try again. An open takes time linear in the journal's size and the folder's files:
// the folder is listed once, and again only for a file whose names it no longer accounts for.
// Every sync that makes the finish last is checked: one that fails fails the finish. While it
// works, the watch of long work (core/workstep.h) is told what it finishes and how far it is.
//
// Layout (text, one entry a line, names of any bytes given by their lengths):
//   Gravelon save journal 1
//   R <length>:<new file> <length>:<file>   the new file is renamed over the file
//   C <length>:<text> <length>:<file>       the text is copied into the file where it stands
//   D <length>:<file>                       the file goes once the new files are in place
//   end <entries> <check>                   <check>: FNV-1a (64 bits, hex) of the lines before
#pragma once

#include "core/dirlist.h"
#include "core/nameact.h"

#include <string>
#include <sys/types.h>
#include <unordered_set>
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

// How a journal's text stands.
enum JOURNAL_STATE
{
	JOURNAL_WHOLE,  // its end line counts and checks every line before it
	JOURNAL_CUT,    // cut short as a kill leaves it: (part of) its heading, whole entry lines, a
	                // part of one more line at most, no end
	JOURNAL_DAMAGED // anything else
};
// Reads a journal's text, in time linear in its length: its entries (of a cut one, those of
// its whole lines; of a damaged one, those before the fault) and, when damaged, where.
JOURNAL_STATE Read_Journal_Text(const std::string &text, std::vector<JOURNAL_ENTRY> &entries, std::string *fault);
// 1 when the text is a whole journal, else 0.
int Read_Journal_Text(const std::string &text, std::vector<JOURNAL_ENTRY> &entries);
// The entries a save of the project of base name `base` may write (above): "" when they
// are, else what is wrong with the first that is not, in the words said to the user. The
// files named are not looked at.
std::string Journal_Entries_Fault(const std::vector<JOURNAL_ENTRY> &entries, const std::string &base);
// The same of one entry alone (a file to go: of the project's own, not the project file).
std::string Journal_Entry_Fault(const JOURNAL_ENTRY &entry, const std::string &base);
// The project's base name (no folder) of its journal's path ("/m/site.saving": "site").
std::string Journal_Base(const std::string &journal);
// The whole journal at `path` (a plain file, not a link): 1 and its entries; else 0.
int Read_Whole_Journal(const std::string &path, std::vector<JOURNAL_ENTRY> &entries);
// Adds to `named` the new texts that every journal ("*.saving") in the folder listed as
// `listing` (whose path is `folder`, its last slash kept) names, but the journal at `except`:
// each such text is a save's, for its project's next open to put in place or remove. Each
// journal is read once.
void Gv_Texts_Journalled_Beside(const std::vector<GV_FOLDER_ENTRY> &listing, const std::string &folder,
	const std::string &except, std::unordered_set<std::string> &named);

// Moves the journal aside, acted on no more, under a name no journal has in its folder
// ("<journal>.kept", "<journal>.kept-2" ...): the name it took ("" when none, `error` then
// saying why).
std::string Gv_Put_Journal_Aside(const std::string &journal, int &error);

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
		FAILED,   // the set could not be finished, or its changes not synced (why says
		          // why); the journal stays, unless only its own removal could not be synced,
		          // or a new text failed its check as it was acted on: then it is kept aside
		          // as `kept` ("" when it could not be moved)
		REFUSED   // the journal is none this program acts on (why says what was found):
		          // nothing was changed and it is kept aside as `kept` ("" when it could
		          // not be moved: why says so)
	};
	STATE state = NONE;
	std::string why;
	std::string journal; // the journal found
	std::string kept;
	std::vector<std::string> files; // the files of the set
	std::vector<std::string> changed; // those this finish put in place or removed
	std::vector<std::string> cut;     // and those it cut, their texts not copied in whole
	std::vector<std::string> swept; // new files no journal named, removed (with their folder)
};
// Finishes or undoes the set the journal `journal` lists (see above) and removes the
// journal. `place` is the journal's path beside the project (Gv_Save_Journal): its folder
// holds the files the journal names, and its name gives the project's base name.
JOURNAL_OUTCOME Gv_Finish_Journal(const std::string &journal, const std::string &place);
// The same for a project: its journal, else the one kept in the temporary folder. Then the
// new files a save left in the project's folder under the project's own names that no
// whole journal names (a save killed before it began its journal, or one refused) are
// removed: `swept` names them, for the caller to tell.
JOURNAL_OUTCOME Gv_Finish_Interrupted_Save(const std::string &project_path);

// The file whose new text `name` is, as a save names it ("site.gvg" of
// "site.gvg.new~abc123"); "" when `name` is no new text of a file of its own name.
std::string Gv_New_Text_File(const std::string &name);

// Removes a new file a save left in the folder open as `folder` (`name` of a new text's kind):
// a plain file (not a link) that nobody holds locked (a save being written holds its own),
// removed while it is still the file locked (Gv_Remove_Checked): another file that took its
// name since stays. 1 when it was removed.
int Gv_Remove_Left_Text(int folder, const std::string &name);

// Copies the whole text (read from its start) into the file `path` where it stands (`place`
// is open on it for writing): cuts the file, writes the text and syncs it. 0 and the error
// number when anything failed; `cut` tells whether the file was cut.
int Gv_Copy_Text_In(int text, int place, const std::string &path, int *error, int *cut);
// Syncs an open file or folder to the disk: 0, or the error number. A file that keeps no
// syncs (EINVAL: a pipe, a file system without them) has nothing to wait for: 0. The wait
// keeps the windows painted (Gv_Work_Wait).
int Gv_Sync(int fd);
// Syncs the folder that holds the file `path`, or the folder open as `folder` (a descriptor
// made with O_PATH too): a rename or a new name lasts a power cut only then. 0, or the error
// number of the sync; a folder that cannot be opened to be synced is passed over (0). The
// second needs no memory (a set of files put in place opens its folders first): where a
// thread to wait on cannot be had, the sync blocks the caller.
int Gv_Sync_Folder(const std::string &path);
int Gv_Sync_Folder(int folder);

// Writes the text of a file written in place into it (write(2) unless a test stands in).
extern ssize_t (*gv_in_place_write)(int fd, const void *text, size_t size);
// Syncs a file or folder for Gv_Sync (fsync(2) unless a test stands in).
extern int (*gv_sync)(int fd);
// Called after each step of putting files in place (a new file whole, a sync, the journal
// written, a file cut or copied in place, a rename, the journal removed; on an open, the
// journal's entries checked before any is acted on), with the step's name and its file:
// tests stop or look at a save at each step. Null: nothing is called.
extern void (*gv_save_step)(const char *step, const std::string &path);
void Gv_Save_Step(const char *step, const std::string &path);
