#include "core/filelane.h"

#include "core/ordered.h"
#include "core/safefile.h"
#include "core/workstep.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

struct FILE_LANE::PIECE
{
	enum STAGE
	{
		QUEUED, // waits for a helper
		MAKING,
		READY
	};
	MAKER make;
	LANE_TEXT text;
	size_t weight = 0;
	bool counted = false; // its weight is in the lane's `held`
	STAGE stage = READY;
	LANE_FILE *file = nullptr;
	std::exception_ptr error; // what its maker threw
};

class LANE_FILE
{
public:
	std::unique_ptr<FILE_REPLACEMENT> replacement; // gone once the file is written or left
	FILE_SET *set = nullptr; // the set open when it was opened: the file takes its place with it
	std::string path;
	bool closed = false;
	bool abandoned = false;
	FILE_LANE::STATE state = FILE_LANE::PENDING;
	std::string failure;
	std::deque<std::shared_ptr<FILE_LANE::PIECE>> pieces; // not yet written, in order
};

namespace {

bool Write_All(int fd, const LANE_TEXT &text)
{
	const char *at = text.data();
	size_t left = text.size();
	while (left > 0)
	{
		ssize_t n = write(fd, at, left);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return false;
		at += n;
		left -= static_cast<size_t>(n);
	}
	return true;
}

// Blocks of numbers kept for reuse, and texts.
constexpr size_t SPARE_BLOCKS = 64;
constexpr size_t SPARE_TEXTS = 32;

// The written texts kept for every lane, and the bytes of their room.
struct SPARE_TEXT_LIST
{
	std::mutex lock;
	std::vector<LANE_TEXT> texts;
	size_t room = 0;
};

SPARE_TEXT_LIST &Spare_Texts()
{
	// Never destroyed: a lane may end while the program's statics are destroyed.
	static SPARE_TEXT_LIST *const spares = new SPARE_TEXT_LIST;
	return *spares;
}

} // namespace

void Resize_Text(LANE_TEXT &text, size_t size)
{
	if (size > text.capacity())
	{
		LANE_TEXT larger;
		larger.reserve(std::max(size, 2 * text.capacity()));
		larger.resize(text.size());
		if (!text.empty())
			std::memcpy(larger.data(), text.data(), text.size());
		text.swap(larger);
	}
	text.resize(size);
}

FILE_LANE::FILE_LANE(size_t room_) : room(room_), spare_numbers(std::make_shared<SPARE_NUMBERS>())
{
}

FILE_LANE::~FILE_LANE()
{
	{
		std::lock_guard<std::mutex> hold(lock);
		for (std::unique_ptr<LANE_FILE> &file : files)
			file->closed = true;
		ending = true;
		changed.notify_all();
	}
	if (writer.joinable())
		writer.join();
	{
		// The writer hands out no more work: the helpers and the disposer end once theirs
		// is done.
		std::lock_guard<std::mutex> hold(lock);
		stopping = true;
		changed.notify_all();
	}
	for (std::thread &helper : helpers)
		helper.join();
	if (disposer.joinable())
		disposer.join();
}

std::shared_ptr<LANE_NUMBERS> FILE_LANE::Numbers(size_t count)
{
	std::unique_ptr<LANE_NUMBERS> block;
	{
		std::lock_guard<std::mutex> hold(spare_numbers->lock);
		if (!spare_numbers->blocks.empty())
		{
			block = std::move(spare_numbers->blocks.back());
			spare_numbers->blocks.pop_back();
		}
	}
	if (!block)
		block.reset(new LANE_NUMBERS);
	// The numbers a kept block held are of no value: cleared first, they are not copied
	// when its room grows.
	block->clear();
	block->resize(count);
	std::weak_ptr<SPARE_NUMBERS> spares = spare_numbers;
	return std::shared_ptr<LANE_NUMBERS>(block.release(), [spares](LANE_NUMBERS *given_back) {
		// Let go of in destructors: keeping it for later must not throw (a block without room
		// to be kept is freed).
		std::unique_ptr<LANE_NUMBERS> block(given_back);
		if (std::shared_ptr<SPARE_NUMBERS> kept = spares.lock())
		{
			std::lock_guard<std::mutex> hold(kept->lock);
			if (kept->blocks.size() < SPARE_BLOCKS)
				try
				{
					kept->blocks.push_back(std::move(block));
				}
				catch (const std::bad_alloc &)
				{
				}
		}
	});
}

LANE_TEXT FILE_LANE::Text()
{
	LANE_TEXT text;
	SPARE_TEXT_LIST &spares = Spare_Texts();
	std::lock_guard<std::mutex> hold(spares.lock);
	if (!spares.texts.empty())
	{
		text.swap(spares.texts.back());
		spares.texts.pop_back();
		spares.room -= text.capacity();
	}
	return text;
}

void FILE_LANE::Give_Back(LANE_TEXT &&text)
{
	text.clear();
	SPARE_TEXT_LIST &spares = Spare_Texts();
	std::lock_guard<std::mutex> hold(spares.lock);
	// A text without room to be kept is freed.
	if (spares.texts.size() < SPARE_TEXTS && spares.room + text.capacity() <= SPARE_TEXT_ROOM)
		try
		{
			spares.texts.push_back(std::move(text));
			spares.room += spares.texts.back().capacity();
		}
		catch (const std::bad_alloc &)
		{
		}
}

LANE_FILE *FILE_LANE::Open(const std::string &path)
{
	{
		std::lock_guard<std::mutex> hold(lock);
		if (!files.empty() && !files.back()->closed)
		{
			files.back()->closed = true;
			changed.notify_all();
		}
	}
	std::unique_ptr<LANE_FILE> file(new LANE_FILE);
	// Room for the words of a failure, which may be that no memory is left.
	file->failure.reserve(256);
	file->replacement.reset(new FILE_REPLACEMENT(path));
	file->set = FILE_SET::Open_Set();
	file->path = path;
	if (file->replacement->Descriptor() < 0)
	{
		refusal = file->replacement->Failure();
		return nullptr;
	}
	refusal.clear();
	LANE_FILE *opened = file.get();
	std::lock_guard<std::mutex> hold(lock);
	// A writer the system refuses to start leaves no file waiting for it.
	if (!writer.joinable())
		writer = std::thread(&FILE_LANE::Write_Files, this);
	files.push_back(std::move(file));
	changed.notify_all();
	return opened;
}

void FILE_LANE::Hold_Room(std::unique_lock<std::mutex> &hold, size_t weight)
{
	// A piece larger than the room goes alone.
	Gv_Work_Wait_For(changed, hold, [&] { return held == 0 || held + weight <= room; });
}

void FILE_LANE::Append(LANE_FILE *file, std::shared_ptr<PIECE> piece)
{
	std::unique_lock<std::mutex> hold(lock);
	Hold_Room(hold, piece->weight);
	// A file left behind a failure takes nothing more.
	if (!file || file->state != PENDING || file->closed)
		return;
	held += piece->weight;
	piece->counted = true;
	file->pieces.push_back(piece);
	if (piece->stage == PIECE::QUEUED)
	{
		queue.push_back(piece);
		// Helpers the system refuses to start are fewer helpers: the writer makes the pieces
		// at its turn anyway.
		if (helpers.empty())
			try
			{
				for (int i = 0; i < Text_Threads(); ++i)
					helpers.emplace_back(&FILE_LANE::Help, this);
			}
			catch (const std::system_error &)
			{
			}
	}
	changed.notify_all();
}

void FILE_LANE::Add(LANE_FILE *file, LANE_TEXT &&text)
{
	if (text.empty())
		return;
	std::shared_ptr<PIECE> piece = std::make_shared<PIECE>();
	piece->weight = text.size();
	piece->text = std::move(text);
	piece->file = file;
	Append(file, std::move(piece));
}

void FILE_LANE::Add(LANE_FILE *file, MAKER make, size_t weight)
{
	std::shared_ptr<PIECE> piece = std::make_shared<PIECE>();
	piece->make = std::move(make);
	piece->weight = weight;
	piece->stage = PIECE::QUEUED;
	piece->file = file;
	Append(file, std::move(piece));
}

void FILE_LANE::Close(LANE_FILE *file)
{
	std::lock_guard<std::mutex> hold(lock);
	if (file)
		file->closed = true;
	changed.notify_all();
}

void FILE_LANE::Abandon(LANE_FILE *file)
{
	std::lock_guard<std::mutex> hold(lock);
	if (file)
		file->closed = file->abandoned = true;
	changed.notify_all();
}

std::string FILE_LANE::Failure(const LANE_FILE *file)
{
	std::lock_guard<std::mutex> hold(lock);
	return file && file->state == FAILED ? file->failure : std::string();
}

FILE_LANE::STATE FILE_LANE::State(const LANE_FILE *file)
{
	std::lock_guard<std::mutex> hold(lock);
	return file ? file->state : FAILED;
}

FILE_LANE::STATE FILE_LANE::Wait(const LANE_FILE *file)
{
	std::unique_lock<std::mutex> hold(lock);
	if (!file)
		return FAILED;
	Gv_Work_Wait_For(changed, hold, [&] { return file->state != PENDING; });
	return file->state;
}

void FILE_LANE::Make(PIECE &piece, std::unique_lock<std::mutex> &hold)
{
	piece.stage = PIECE::MAKING;
	hold.unlock();
	// Whatever the maker throws fails its file, never the thread.
	try
	{
		piece.text = Text();
		piece.make(piece.text);
	}
	catch (...)
	{
		piece.error = std::current_exception();
		piece.text = LANE_TEXT();
	}
	piece.make = nullptr;
	hold.lock();
	piece.stage = PIECE::READY;
	// What the piece holds now, in place of its guess (unless its file was left meanwhile).
	if (piece.counted)
		held = held - piece.weight + piece.text.size();
	piece.weight = piece.text.size();
	changed.notify_all();
}

std::shared_ptr<FILE_LANE::PIECE> FILE_LANE::Next_Queued()
{
	while (!queue.empty())
	{
		std::shared_ptr<PIECE> piece = std::move(queue.front());
		queue.pop_front();
		// Not one taken by the writer already, nor one of a file left behind a failure.
		if (piece->stage == PIECE::QUEUED && piece->file->state == PENDING && !piece->file->abandoned)
			return piece;
	}
	return nullptr;
}

void FILE_LANE::Help()
{
	// Make keeps a maker's exception with its piece; anything else ends this helper alone,
	// the writer making the pieces at their turn.
	try
	{
		std::unique_lock<std::mutex> hold(lock);
		for (;;)
		{
			changed.wait(hold, [&] { return !queue.empty() || stopping; });
			if (queue.empty())
				return;
			if (std::shared_ptr<PIECE> piece = Next_Queued())
				Make(*piece, hold);
		}
	}
	catch (...)
	{
	}
}

void FILE_LANE::Leave(LANE_FILE &file)
{
	for (const std::shared_ptr<PIECE> &piece : file.pieces)
	{
		held -= piece->weight;
		piece->counted = false;
	}
	file.pieces.clear();
	file.state = LEFT;
	// Its new file goes; the old one was not touched.
	file.replacement.reset();
	changed.notify_all();
}

void FILE_LANE::Dispose(int fd)
{
	if (fd < 0)
		return;
	std::lock_guard<std::mutex> hold(lock);
	try
	{
		disposals.push_back(fd);
		if (!disposer.joinable())
			disposer = std::thread([this]() {
			std::unique_lock<std::mutex> hold(lock);
			for (;;)
			{
				changed.wait(hold, [&] { return !disposals.empty() || stopping; });
				if (disposals.empty())
					return;
				int old = disposals.front();
				disposals.pop_front();
				hold.unlock();
				close(old);
				hold.lock();
			}
		});
	}
	catch (const std::exception &)
	{
		// No thread to do it: the blocks are freed now.
		if (!disposals.empty() && disposals.back() == fd)
			disposals.pop_back();
		close(fd);
	}
	changed.notify_all();
}

bool FILE_LANE::Write_File(LANE_FILE &file, std::unique_lock<std::mutex> &hold)
{
	FILE_REPLACEMENT &replacement = *file.replacement;
	if (file.abandoned)
		return false;
	hold.unlock();
	bool written = replacement.Begin();
	const int fd = replacement.Descriptor();
	hold.lock();
	for (;;)
	{
		if (file.abandoned)
		{
			// Its pieces go unwritten, the new file with them.
			for (const std::shared_ptr<PIECE> &piece : file.pieces)
			{
				held -= piece->weight;
				piece->counted = false;
			}
			file.pieces.clear();
			written = false;
			break;
		}
		if (file.pieces.empty())
		{
			if (file.closed)
				break;
			changed.wait(hold);
			continue;
		}
		std::shared_ptr<PIECE> piece = file.pieces.front();
		if (piece->stage == PIECE::QUEUED)
			Make(*piece, hold);
		if (piece->stage != PIECE::READY)
		{
			// While a helper makes it, the writer makes a later piece, if one waits.
			if (std::shared_ptr<PIECE> later = Next_Queued())
				Make(*later, hold);
			else
				changed.wait(hold);
			continue;
		}
		file.pieces.pop_front();
		if (piece->error && written)
		{
			written = false;
			Gv_Say_Failure(file.failure, "", piece->error);
		}
		hold.unlock();
		if (written && !Write_All(fd, piece->text))
		{
			replacement.Failed(errno);
			written = false;
		}
		const size_t weight = piece->weight;
		// The helpers' queue may still hold the piece a moment: its text goes now.
		Give_Back(std::move(piece->text));
		piece.reset();
		hold.lock();
		held -= weight;
		changed.notify_all();
	}
	hold.unlock();
	int old = -1;
	if (written && file.set)
	{
		// Whole: it takes its place with the set's other files.
		written = replacement.Finish();
		if (written)
			file.set->Join(std::move(file.replacement));
	}
	else if (written)
		written = replacement.Commit(&old);
	if (!written && file.failure.empty())
		file.failure.assign(replacement.Failure());

	// A new file not put in place goes; the old file's blocks are freed where nobody waits.
	file.replacement.reset();
	Dispose(old);
	hold.lock();
	return written;
}

void FILE_LANE::Write_Files()
{
	std::unique_lock<std::mutex> hold(lock);
	bool failed = false;
	for (size_t i = 0;; ++i)
	{
		changed.wait(hold, [&] { return i < files.size() || ending; });
		if (i >= files.size())
			return;
		LANE_FILE &file = *files[i];
		if (failed)
		{
			Leave(file);
			continue;
		}
		bool written = false;
		try
		{
			written = Write_File(file, hold);
		}
		catch (...)
		{
			// Nothing of the file is put in place; the files after it are left.
			if (!hold.owns_lock())
				hold.lock();
			for (const std::shared_ptr<PIECE> &piece : file.pieces)
			{
				held -= piece->weight;
				piece->counted = false;
			}
			file.pieces.clear();
			Gv_Say_Failure(file.failure, "", std::current_exception());
			file.replacement.reset();
		}
		failed = !written;
		// A set that misses one of its files puts none in place.
		if (!written && file.set)
			file.set->Failed(file.path, file.failure.empty() ? "its text was not written" : file.failure);
		if (file.abandoned && !written)
			Leave(file);
		else
		{
			file.state = written ? WRITTEN : FAILED;
			changed.notify_all();
		}
	}
}
