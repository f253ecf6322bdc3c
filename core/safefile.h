// Writing a file so that a failed write never leaves it half-written: the text goes to a
// new file beside it, which replaces the old one only when everything was written. Project
// files (SAFE_FILE) and engine input files (core/filelane.h) are all replaced this way
// (FILE_REPLACEMENT).
//
// Files saved together are one set (FILE_SET): every new file is made whole first, then the
// set takes its place through a journal (core/journal.h), so that a failure or a kill leaves
// the old set or the new one.
//
// Files the user's data may still be in are guarded here, since every project file is
// written through SAFE_FILE:
// - held files are not written at all (while the project's grid file cannot be read, its
//   other files were written for a grid the program does not have);
// - an unread file (one its reader refused: damaged, or made for another grid) is kept
//   as <path>.bak when its place is first written.
// Both are forgotten when another project is opened (Gv_Forget_Guarded_Files).
#pragma once

#include "core/journal.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// One replacement of a file. The new text goes to a new file in the same folder (a name of
// its own, "<name>.new~" and six characters, locked while it lives), with the old file's
// mode, group and extended attributes; Commit flushes it to the disk, renames it into the
// old one's place and syncs the folder. The rename acts on names and is checked as it acts
// (Gv_Rename_Checked, core/nameact.h): a new text whose name came to hold another file is
// never left in the file's place, and the old file goes only once the text stands there.
// Until the rename succeeds the old file is whole; a failure removes the new file (only
// while its name holds it) and leaves the old one as it was. New files a killed program left
// beside the file are removed when it is next replaced.
//
// A symbolic link stays a link: the file it names is replaced beside itself when it stands
// in the link's own folder (or a folder below it; a save of a project writes a link's file
// only beside the link: FILE_SET); one naming a file elsewhere (a folder received from
// someone may hold a link to any file) is refused and stays as it is, as does that file ("it
// is a symbolic link to <file>, outside its folder"). Every act on the file and its new text
// is made in the folder looked at, held open from then on and reached from the link's own
// folder one name at a time: a folder on the way swapped for a link meanwhile is not
// followed. Where a new file could not stand in for the old one, the file is written in
// place: a file with other names (hard links), a file of another owner, one whose group,
// mode or attributes a new file could not be given, and one whose folder takes no new file.
// Its whole text is still written first (beside it, else in the program's temporary folder,
// else in the system's); only then is the file cut and the text copied in. A failure before
// that leaves the file as it was; one while copying leaves it cut short, and Failure says so
// (in a set, its whole text stays, named in the journal, for the next open to copy in).
//
// A file nobody may write (no write bit, or one the program may not write) is refused and
// stays as it is ("it is read-only"); so is a folder, a device or a pipe in the file's place
// ("it is not a file").
class FILE_REPLACEMENT
{
public:
	// Prepares the new file (without touching the old one's text). Descriptor is -1 when
	// that failed; Failure says why.
	explicit FILE_REPLACEMENT(const std::string &path);
	// Not committed: the new file is removed and the old one stays.
	~FILE_REPLACEMENT();
	FILE_REPLACEMENT(const FILE_REPLACEMENT &) = delete;
	FILE_REPLACEMENT &operator=(const FILE_REPLACEMENT &) = delete;

	const std::string &Path() const { return path; }
	// The file itself: the path, or the file its link names.
	const std::string &Target() const { return target; }
	// The name of the new file ("" for a text of no name, made where no folder took one).
	const std::string &Text_Path() const { return new_path; }
	// Where the text is written: the new file (also for a file written in place).
	int Descriptor() const { return fd; }
	int In_Place() const { return in_place; }

	// The moment the file's writing begins; 0 when it cannot (Failure says why).
	int Begin();
	// Records that writing the text failed with the error number (a write, a flush).
	void Failed(int error);
	// The text is complete: syncs it, so that Commit has only to put it in place. 0 (the new
	// file dropped) when any write failed.
	int Finish();
	// Finishes the text and puts it in the file's place. Answers 1 when the file holds the
	// new text, synced (a renamed one's folder too). When old_file is given, it receives a descriptor of
	// the replaced file held open across the rename (-1 when there is none): its blocks are
	// freed when the caller closes it, not while the rename waits.
	int Commit(int *old_file = nullptr);
	// The steps of Commit, for a set that puts its files in place together (after Finish):
	// a file written in place takes its text, any other is renamed into its place. For a
	// set (keep_text, in_set) a failure keeps the named new text for the journal, and the
	// folder is not synced (the set syncs each folder once).
	int Copy_In(int keep_text = 0);
	int Rename(int *old_file = nullptr, int in_set = 0);
	// The new text took the file's place, even where what followed failed (the folder's sync).
	int Renamed() const { return renamed; }
	// The new text's name held another file by the time it was renamed: that file was taken
	// back out of the file's place (Failure says so), and no later act may take it for the text.
	int Text_Lost() const { return lost; }
	// The file was written in place and cut: its old text is gone, whatever else became of it.
	int Cut() const { return cut; }
	// The new text stays on the disk when the replacement goes: a journal names it.
	void Leave_New_File();
	// Why the file was not written, in a few words: the system's reason and what became of
	// the old file ("No space left on device; the file is kept as it was."). "" while
	// nothing failed.
	const std::string &Failure() const { return failure; }

private:
	void Prepare();
	void Fail(int error);
	void Write_In_Place(const char *why);
	void Text_Became_Other(int back);
	void Drop_New_File();

	int Text_Folder() const { return text_folder >= 0 ? text_folder : folder; }

	std::string path;
	std::string target;   // the file itself: the path, or the file its link names
	std::string new_path; // the new file beside it; "" when it has no name
	std::string in_place_why;
	int folder = -1;       // the target's folder (O_PATH), where every act on it is made
	std::string name;      // the target's name in it
	int text_folder = -1;  // the new file's folder when it is another (the temporary folder)
	std::string text_name; // the new file's name in its folder
	int fd = -1;
	int place = -1;  // the file written in place, opened for writing
	int existed = 0; // a file stood there when the replacement began
	int in_place = 0;
	int begun = 0;
	int finished = 0;
	int cut = 0; // a file written in place has been cut: its old text is gone
	int renamed = 0;
	int lost = 0; // the text's name held another file as it was renamed
	std::string failure;
};

// What a set did to its files on the disk, kept as it is done: the words of a failure are made
// of it, never the other way round.
struct FILE_SET_OUTCOME
{
	std::vector<std::string> changed; // files that hold their new text
	std::vector<std::string> cut;     // files written in place that were cut: their old text is gone
	std::vector<std::string> removed; // files the new set has none of, removed
	std::string journal;              // a whole journal left for the next open to finish ("" none)
	std::string kept;                 // the journal put aside, acted on no more: a new text it
	                                  // names became another file as it was put in place
	int changed_on_disk = 0;          // a file was refused: it was changed on disk since it was read
	// No file was changed: each holds what it held before the set (a journal left still
	// changes them on the next open).
	bool Unchanged() const { return changed.empty() && cut.empty() && removed.empty(); }
};

// Files saved as one: each joins the set whole and synced (its old file untouched), and
// Commit puts them all in place. The journal (core/journal.h) is begun as the first file
// joins and lists each as it joins; before the first one changes it is made whole and
// synced; files written in place are copied in first, then the others are renamed, each
// folder synced once, and the journal removed. So a failure before Commit, or in it before
// the journal is whole, leaves every old file as it was; a kill at any moment leaves a
// journal that the next open (Gv_Finish_Interrupted_Save) finishes or undoes. Once the
// journal is whole, nothing but its end removes it: a failure or an exception after that
// leaves it and the new texts it names, and the next open finishes the set.
//
// The journal names the project's own files alone (core/journal.h): those in the folder of the
// journal's path, under the project's own names, and the file beside them that one of them,
// a symbolic link, names. One of them that is a link to a file of a folder below is not
// written: no journal could name it, so the set fails before anything changed, saying so.
// Any other file of the set (in another folder, or of another name) is put in place with the
// others but is not in the journal: a kill may leave it, whole, of the old set beside the new.
// A sync that fails (of a new file, the journal or a folder) fails the set: before the
// journal is whole nothing has changed; after, the journal stays for the next open.
//
// While a set is open (from its making to its Commit or end) every SAFE_FILE made, every
// file a FILE_LANE opens and every copy of Gv_Copy_Files joins it: their commit only
// finishes the new file, which takes its place with the set. A set made while another is
// open is part of it: its files and failures go to the outer set, and its Commit answers
// whether its own files all joined. A file that joins twice takes the later text.
class FILE_SET
{
public:
	// `journal`: the journal's path, "" for a set without one (its files are still put in
	// place together, but a kill may leave a mix). A journal that takes no new file in its
	// folder goes to Gv_Spare_Save_Journal's place, given as `spare`. A journal left there by
	// an interrupted set is finished first; one that cannot be finishes the set as failed, and
	// so does one this program does not act on (put aside; saving again saves).
	explicit FILE_SET(const std::string &journal = "", const std::string &spare = "");
	// Not committed: the new files go, the old ones stay as they were.
	~FILE_SET();
	FILE_SET(const FILE_SET &) = delete;
	FILE_SET &operator=(const FILE_SET &) = delete;

	// The outermost set open now; null when none.
	static FILE_SET *Open_Set() { return open_set.load(); }
	// 1 when the last outermost set ended with its journal whole but not ended: some of its
	// files may be new, and the next open of the project finishes the save (a set unwound by
	// an exception after its journal was whole, or one whose Failure says so).
	static int Left_Unfinished() { return left_unfinished.load(); }
	// 1 when that set had changed some of its files before it ended (Left_Unfinished alone
	// may leave every file as it was, for the next open to change).
	static int Left_Changed() { return left_changed.load(); }
	// A project's saves journal there (the shell sets it while a project is open): a file
	// written in place outside any set is committed as a set of its own with this journal,
	// so that a kill while it is copied in leaves its whole text for the next open.
	static void Set_Default_Journal(const std::string &journal, const std::string &spare);
	static void Default_Journal(std::string &journal, std::string &spare);

	// Takes a finished file (FILE_REPLACEMENT::Finish answered 1).
	void Join(std::unique_ptr<FILE_REPLACEMENT> file);
	// A file of the set could not be written: the set then puts nothing in place. Every
	// failure is kept, each file once; the first also on its own. `changed_on_disk`: the file
	// was refused because another program changed it since it was read (Outcome says so).
	void Failed(const std::string &path, const std::string &why, int changed_on_disk = 0);
	int Has_Failed();
	// How many files have joined the set or been given to it to remove so far (a caller
	// that hands the set to others tells by it whether they gave it anything).
	size_t Joined();
	// A file that goes when the set is in place (one of a project saved over that the new
	// one has none of): removed after the last new file took its place, listed in the journal
	// so that a kill before it leaves the old files or the new set whole. A file the set
	// writes, under that name or through a link, stays. One nobody may remove here fails the
	// set before anything changed.
	void Remove(const std::string &path);
	// Puts the files in place; 1 when every one holds its new text. The set is closed after.
	int Commit();
	// The failures: "<file>: <reason>" of each, in the order they came, then, when the
	// last came after files had changed, which are new and that the next open finishes the
	// save. "" while none.
	const std::string &Failure() const { return failure; }
	// The file of the first failure, and the failure without it.
	const std::string &Failed_File() const { return failed_file; }
	const std::string &Reason() const { return reason; }
	// What the set did to its files: after a Commit that answered 1, every file is new.
	const FILE_SET_OUTCOME &Outcome() const { return outer ? outer->Outcome() : outcome; }

private:
	void Begin_Journal(const FILE_REPLACEMENT &file);
	int Put_In_Place();
	// Adds to the failure's words what became of the files (Outcome), when anything did.
	void Tell_Outcome();
	void Close();

	static std::atomic<FILE_SET *> open_set;
	static std::atomic<int> left_unfinished;
	static std::atomic<int> left_changed;
	FILE_SET *outer = nullptr;
	int opened = 0;       // this set is the open one
	int own_failures = 0; // of a set within another
	std::string journal, spare;
	// The journal begun as the files join: its descriptor and path ("" before the first).
	int begun_fd = -1;
	std::string begun, begun_text;
	size_t begun_entries = 0;
	int keep_journal = 0; // it is whole and not ended: the next open finishes its files
	std::vector<char> journalled; // which files the journal names (as `files`)
	std::mutex lock;
	std::vector<std::unique_ptr<FILE_REPLACEMENT>> files;
	std::vector<std::string> removals;
	size_t joined = 0;
	std::vector<std::pair<std::string, std::string>> failures;
	std::string failure, failed_file, reason;
	FILE_SET_OUTCOME outcome;
};

class SAFE_FILE
{
public:
	explicit SAFE_FILE(const std::string &path);
	~SAFE_FILE(); // an uncommitted file is thrown away; the old one stays

	// The stream to write to; null when the new file could not be created, the path names
	// something other than a file (a folder, a device) or the file is held (Refusal then
	// says why).
	FILE *File() const { return file; }
	// Why the file was not written (see FILE_REPLACEMENT::Failure); "" while nothing failed.
	// A write the system refused is said even when the writer gave up before Commit.
	const std::string &Refusal() const;
	// The file was refused because another program changed it on disk since it was read.
	int Changed_On_Disk() const { return changed_on_disk; }

	// Closes and syncs the new file, leaving only its putting in place: files saved
	// together are all finished before any is committed. 0 when any write failed (Refusal
	// says why; the old file is untouched).
	int Finish();
	// Finishes the new file and puts it in place of the old one (an unread old one is first
	// kept as <path>.bak, a copy of its old bytes whatever its links). Answers 1 on success,
	// 0 when any write failed or the old file could not be kept (the old file is then
	// untouched, unless a copy into a file written in place failed: Refusal then says it is
	// left cut short).
	// While a set is open the file joins it instead (1: it takes its place with the set); a
	// file of an open set that is never committed fails the set.
	int Commit();

	// The descriptor under the stream, and the reason of the first write refused.
	struct STREAM
	{
		int fd = -1;
		int error = 0;
	};

private:
	int Keep_Unread_Old();

	std::string path;
	std::unique_ptr<FILE_REPLACEMENT> replacement;
	std::unique_ptr<STREAM> stream;
	// An unread old file to keep as .bak at the commit: its key and name ("" when none).
	std::string unread_key, bak_path;
	int ready = 0; // finished: only its putting in place is left
	int changed_on_disk = 0;
	int committed = 0;
	FILE_SET *set = nullptr; // the set open when the file was made
	mutable std::string refusal;
	FILE *file = nullptr;
};

// Locks a new file's text while it lives (flock(2) unless a test stands in): a sweep of the
// files a killed program left removes only those it can lock.
extern int (*gv_new_text_lock)(int fd, int operation);
// Syncs a file's new text to the disk (gv_sync, core/journal.h, unless a test stands in).
extern int (*gv_text_sync)(int fd);

// Why a save that ran out of memory (GV_MEMORY_JOB) wrote nothing.
extern const char GV_NO_MEMORY[];
// The same of a save whose set ran out of memory once its journal was whole: some files are
// new, and the next open finishes the save (FILE_SET::Left_Unfinished, Left_Changed).
extern const char GV_NO_MEMORY_UNFINISHED[];
// The same where no file had changed yet: the next open puts the new files in place.
extern const char GV_NO_MEMORY_UNBEGUN[];
// Which of the three is true now, just after a save ended for want of memory (it allocates
// nothing; a caller keeps room for the longest).
const char *Gv_No_Memory_Reason();

// A message and the reason after it: "<text>: <why>", or the text alone when no reason
// is known.
std::string Gv_With_Reason(const std::string &text, const std::string &why);
// Files named after a lead, one after another and a full stop: "<lead>a, b."; "" for none.
std::string Gv_Listed(const std::string &lead, const std::vector<std::string> &paths);

// Holds the files (they stay as they are) for the reason given.
void Gv_Hold_Files(const std::vector<std::string> &paths, const std::string &why);
// Why a file is held; "" when it may be written.
std::string Gv_Held_Reason(const std::string &path);
// Marks a file its reader did not take in: it is kept as <path>.bak before it is written.
void Gv_Keep_Unread(const std::string &path);
int Gv_Unread(const std::string &path);
// Releases every held and unread file.
void Gv_Forget_Guarded_Files();
// The held and unread files of a project put aside while another is read in its place:
// exchanged whole with those guarded now, and back again when it returns.
struct GV_GUARDED_FILES
{
	std::map<std::string, std::string> held;
	std::set<std::string> unread;
};
void Gv_Swap_Guarded_Files(GV_GUARDED_FILES &other) noexcept;

// Copying files whole: each target is written beside itself and replaces the old one only
// when complete, so a failed copy leaves the target as it was.
enum GV_COPY_RESULT
{
	GV_COPIED,
	GV_NO_SOURCE,      // the source does not open
	GV_NO_DESTINATION, // the target cannot be created
	GV_COPY_FAILED     // a read or write failed; the target is as it was
};

// Copying a file onto itself does nothing and answers GV_COPIED: opening the target would
// otherwise empty the source.
GV_COPY_RESULT Gv_Copy_File(const std::string &source, const std::string &target);

// Files copied together (source, target) are one set (FILE_SET): every copy is complete
// before any target is replaced, so a failure leaves each target as it was. While a set is
// open the copies join it and take their places with it (a missing source fails the copy but
// not that set: the caller says whether it was needed). On a failure, index is the pair that
// failed and why the system's reason.
struct GV_COPY_OUTCOME
{
	GV_COPY_RESULT result = GV_COPIED;
	size_t index = 0;
	std::string why;
};
GV_COPY_OUTCOME Gv_Copy_Files(const std::vector<std::pair<std::string, std::string>> &pairs);
