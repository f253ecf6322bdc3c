// Files written one after another on a thread of their own while the caller goes on making
// the next: the caller hands each file its text in pieces, some ready, some made later on
// the lane's helper threads (the number text of a big array), and the lane writes the pieces
// in their order. Each file is replaced whole (core/safefile.h, FILE_REPLACEMENT): its new
// text goes to a new file beside it, which takes its place only when every file opened
// before it in the lane was written whole and its own text was too. After a file fails
// the files after it are left as they were: what is on disk is what writing the files one
// by one, stopping at the first failure, would leave, and no file is ever left half-written
// (but one written in place, see FILE_REPLACEMENT). Files opened while a set of files is open
// (FILE_SET) join it: written whole, they take their places when the set is committed, and
// a file that fails fails the set.
//
// A piece whose maker throws fails its file, the reason being the exception's
// (Gv_Failure_Text); the exception never ends a thread of the lane.
//
// The caller opens, fills and closes one file after another; the text held in memory is
// kept within a bound by making the caller wait while the lane catches up.
#pragma once

#include "core/bulkarr.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LANE_FILE;

// A piece's text: growing it leaves the new room as it is, since the makers write every
// byte they keep (a reused text's room is not cleared again for each piece).
typedef std::vector<char, UNZEROED<char>> LANE_TEXT;
// A block of numbers the pieces are made from: its makers write every number before the
// text is made, so its room is not cleared either.
typedef std::vector<double, UNZEROED<double>> LANE_NUMBERS;
// Makes the text `size` bytes long, keeping the bytes it holds; the new ones are not set.
// When its room grows it at least doubles, and the bytes move as one block: the vector's
// own growth would copy them one by one.
void Resize_Text(LANE_TEXT &text, size_t size);

class FILE_LANE
{
public:
	// What became of a file.
	enum STATE
	{
		PENDING, // still being filled or written
		WRITTEN, // written whole and closed
		FAILED,  // could not be written whole
		LEFT     // not touched: a file before it failed
	};
	// Makes a piece's text (into an empty vector).
	typedef std::function<void(LANE_TEXT &text)> MAKER;

	// `room`: the bytes of text (made or to be made) held in memory before the caller waits.
	explicit FILE_LANE(size_t room = DEFAULT_ROOM);
	// Closes the files still open and waits until every file is written or left.
	~FILE_LANE();
	FILE_LANE(const FILE_LANE &) = delete;
	FILE_LANE &operator=(const FILE_LANE &) = delete;

	// Prepares the file's replacement now (an existing file keeps its text until its turn
	// comes, a missing one is made only then); null when it cannot be written, Refusal then
	// saying why. The file opened before it is closed first.
	LANE_FILE *Open(const std::string &path);
	const std::string &Refusal() const { return refusal; }
	// Appends ready text (taken over) to the file.
	void Add(LANE_FILE *file, LANE_TEXT &&text);
	// Appends text that `make` produces on a helper thread; `weight` is about the bytes it
	// will hold.
	void Add(LANE_FILE *file, MAKER make, size_t weight);
	// No more text for the file.
	void Close(LANE_FILE *file);
	// The file's text is not to be written: it stays as it was (the files after it too).
	void Abandon(LANE_FILE *file);
	// Its state now, without waiting.
	STATE State(const LANE_FILE *file);
	// Waits until the file is written, failed or left.
	STATE Wait(const LANE_FILE *file);
	// Why a file FAILED (FILE_REPLACEMENT::Failure or the maker's exception); "" otherwise.
	std::string Failure(const LANE_FILE *file);

	// A block of `count` numbers (of no given value: each is to be written before it is read)
	// for the pieces to be made from; it comes back to the lane for the next block when the
	// last holder lets it go (it may outlive the lane).
	std::shared_ptr<LANE_NUMBERS> Numbers(size_t count);
	// An empty text with the room of one a lane has written, for the next piece. The room of
	// written texts is kept for the lanes of the whole program, up to SPARE_TEXT_ROOM bytes:
	// fresh memory costs more than the text made in it, and a translation after the first
	// finds its room already there.
	static LANE_TEXT Text();
	static constexpr size_t SPARE_TEXT_ROOM = size_t(16) << 20;

	// Enough to keep the helpers and the writer busy: more lets the makers run far ahead of
	// the disk, and every text beyond the room is fresh memory rather than a written one's.
	static constexpr size_t DEFAULT_ROOM = size_t(16) << 20;

private:
	friend class LANE_FILE;
	struct PIECE;
	void Write_Files();
	void Help();
	// The first piece of the helpers' queue still to be made, taken off it; null when none.
	std::shared_ptr<PIECE> Next_Queued();
	void Make(PIECE &piece, std::unique_lock<std::mutex> &hold);
	void Hold_Room(std::unique_lock<std::mutex> &hold, size_t weight);
	void Leave(LANE_FILE &file);
	// Writes one file at its turn; whether it was written whole.
	bool Write_File(LANE_FILE &file, std::unique_lock<std::mutex> &hold);
	// Closes a descriptor on the disposer thread.
	void Dispose(int fd);
	// Keeps a written text's room for a later piece.
	static void Give_Back(LANE_TEXT &&text);
	void Append(LANE_FILE *file, std::shared_ptr<PIECE> piece);

	const size_t room;
	std::string refusal; // of the last Open
	// Blocks of numbers given back, for the next ones: a lock of their own, since a block may
	// be let go while the lane's lock is held, or after the lane has gone.
	struct SPARE_NUMBERS
	{
		std::mutex lock;
		std::vector<std::unique_ptr<LANE_NUMBERS>> blocks;
	};
	std::shared_ptr<SPARE_NUMBERS> spare_numbers;
	std::mutex lock;
	std::condition_variable changed;             // a piece made, a file closed or ended, room freed
	std::deque<std::unique_ptr<LANE_FILE>> files; // in their order
	std::deque<std::shared_ptr<PIECE>> queue;     // pieces waiting for a helper
	size_t held = 0;                              // bytes of the pieces not yet written
	bool ending = false;   // no more files: the writer ends after the last
	bool stopping = false; // the writer has ended: the helpers and the disposer end too
	std::deque<int> disposals; // descriptors of replaced files, to be closed
	std::thread writer;
	std::vector<std::thread> helpers;
	std::thread disposer;
};
