#include "core/filelane.h"

#include "core/ordered.h"

#include <cerrno>
#include <fcntl.h>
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
	std::vector<char> text;
	size_t weight = 0;
	bool counted = false; // its weight is in the lane's `held`
	STAGE stage = READY;
	LANE_FILE *file = nullptr;
};

class LANE_FILE
{
public:
	std::string path;
	int fd = -1;
	bool created = false; // the lane made it: removed again when left
	bool closed = false;
	FILE_LANE::STATE state = FILE_LANE::PENDING;
	std::deque<std::shared_ptr<FILE_LANE::PIECE>> pieces; // not yet written, in order
};

namespace {

bool Write_All(int fd, const std::vector<char> &text)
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

// The file opened for writing without touching its text; `created` when this made it.
int Open_Untouched(const std::string &path, bool &created)
{
	created = false;
	for (int attempt = 0; attempt < 3; ++attempt)
	{
		int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (fd >= 0)
		{
			created = true;
			return fd;
		}
		if (errno != EEXIST)
			return -1;
		fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
		if (fd >= 0 || errno != ENOENT)
			return fd;
		// Removed in between, or a link to nothing: made as an ordinary open would.
		if (attempt == 2)
			return open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
	}
	return -1;
}

// Blocks of numbers and texts kept for reuse.
constexpr size_t SPARE_BLOCKS = 64;
constexpr size_t SPARE_TEXTS = 32;
// Files from this size are replaced rather than cut.
constexpr off_t REPLACED_SIZE = 1 << 20;

} // namespace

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

std::shared_ptr<std::vector<double>> FILE_LANE::Numbers(size_t count)
{
	std::unique_ptr<std::vector<double>> block;
	{
		std::lock_guard<std::mutex> hold(spare_numbers->lock);
		if (!spare_numbers->blocks.empty())
		{
			block = std::move(spare_numbers->blocks.back());
			spare_numbers->blocks.pop_back();
		}
	}
	if (!block)
		block.reset(new std::vector<double>);
	block->resize(count);
	std::weak_ptr<SPARE_NUMBERS> spares = spare_numbers;
	return std::shared_ptr<std::vector<double>>(block.release(), [spares](std::vector<double> *given_back) {
		std::unique_ptr<std::vector<double>> block(given_back);
		if (std::shared_ptr<SPARE_NUMBERS> kept = spares.lock())
		{
			std::lock_guard<std::mutex> hold(kept->lock);
			if (kept->blocks.size() < SPARE_BLOCKS)
				kept->blocks.push_back(std::move(block));
		}
	});
}

std::vector<char> FILE_LANE::Text()
{
	std::vector<char> text;
	std::lock_guard<std::mutex> hold(spare_lock);
	if (!spare_texts.empty())
	{
		text.swap(spare_texts.back());
		spare_texts.pop_back();
	}
	return text;
}

void FILE_LANE::Give_Back(std::vector<char> &&text)
{
	text.clear();
	std::lock_guard<std::mutex> hold(spare_lock);
	if (spare_texts.size() < SPARE_TEXTS)
		spare_texts.push_back(std::move(text));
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
	bool created = false;
	int fd = Open_Untouched(path, created);
	if (fd < 0)
		return nullptr;
	std::unique_ptr<LANE_FILE> file(new LANE_FILE);
	file->path = path;
	file->fd = fd;
	file->created = created;
	LANE_FILE *opened = file.get();
	std::lock_guard<std::mutex> hold(lock);
	files.push_back(std::move(file));
	if (!writer.joinable())
		writer = std::thread(&FILE_LANE::Write_Files, this);
	changed.notify_all();
	return opened;
}

void FILE_LANE::Hold_Room(std::unique_lock<std::mutex> &hold, size_t weight)
{
	// A piece larger than the room goes alone.
	changed.wait(hold, [&] { return held == 0 || held + weight <= room; });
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
		if (helpers.empty())
			for (int i = 0; i < Text_Threads(); ++i)
				helpers.emplace_back(&FILE_LANE::Help, this);
	}
	changed.notify_all();
}

void FILE_LANE::Add(LANE_FILE *file, std::vector<char> &&text)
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
	changed.wait(hold, [&] { return file->state != PENDING; });
	return file->state;
}

void FILE_LANE::Make(PIECE &piece, std::unique_lock<std::mutex> &hold)
{
	piece.stage = PIECE::MAKING;
	hold.unlock();
	piece.text = Text();
	piece.make(piece.text);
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
		if (piece->stage == PIECE::QUEUED && piece->file->state == PENDING)
			return piece;
	}
	return nullptr;
}

void FILE_LANE::Help()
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

void FILE_LANE::Leave(LANE_FILE &file)
{
	for (const std::shared_ptr<PIECE> &piece : file.pieces)
	{
		held -= piece->weight;
		piece->counted = false;
	}
	file.pieces.clear();
	file.state = LEFT;
	if (file.fd >= 0)
		close(file.fd);
	file.fd = -1;
	if (file.created)
		unlink(file.path.c_str());
	changed.notify_all();
}

int FILE_LANE::Empty(LANE_FILE &file)
{
	// A large file of this user, linked once, is replaced by a new one of the same name
	// and permissions: the old one's blocks are freed on the disposer thread, since on some
	// file systems freeing them waits for the disk. Anything else is cut to nothing where
	// it stands, as an ordinary truncation does.
	struct stat opened, named;
	if (!file.created && fstat(file.fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
	    opened.st_uid == geteuid() && opened.st_size >= REPLACED_SIZE && lstat(file.path.c_str(), &named) == 0 &&
	    named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && unlink(file.path.c_str()) == 0)
	{
		const mode_t mode = opened.st_mode & 0777;
		int fresh = open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
		if (fresh >= 0)
			fchmod(fresh, mode);
		else
			fresh = open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
		Dispose(file.fd);
		file.fd = fresh;
		return fresh;
	}
	return ftruncate(file.fd, 0) == 0 ? file.fd : -1;
}

void FILE_LANE::Dispose(int fd)
{
	std::lock_guard<std::mutex> hold(lock);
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
	changed.notify_all();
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
		hold.unlock();
		const int fd = Empty(file);
		bool written = fd >= 0;
		hold.lock();
		for (;;)
		{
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
			hold.unlock();
			written = written && Write_All(fd, piece->text);
			const size_t weight = piece->weight;
			// The helpers' queue may still hold the piece a moment: its text goes now.
			Give_Back(std::move(piece->text));
			piece.reset();
			hold.lock();
			held -= weight;
			changed.notify_all();
		}
		hold.unlock();
		written = (fd < 0 || close(fd) == 0) && written;
		hold.lock();
		file.fd = -1;
		file.state = written ? WRITTEN : FAILED;
		failed = !written;
		changed.notify_all();
	}
}
