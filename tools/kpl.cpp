#include "tools/kpl.h"

#include "core/regfile.h"
#include "platform/files.h"
#include "translate/md_data.h"
#include "translate/runset.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

const char USAGE[] = "usage: KPL <filename>\n";
// A run of a thousand points, ten layers and a thousand time steps writes 176 MB; none
// writes a gibibyte.
const GV_FILE_KIND HEAD_VERSUS_TIME_FILE = {"a head-versus-time file", 1LL << 30};
// Of these only the first line is read, and the stress periods: a few thousand lines.
const GV_FILE_KIND CALIBRATION_PACKAGE = {"a calibration package", 64LL << 20};
const GV_FILE_KIND RUN_SETTINGS_FILE = {"a run settings file", 64LL << 20};
const int RECORD_BYTES = 16;
const int FRAMED_BYTES = RECORD_BYTES + 8;
// The file is read a piece at a time, twice: once to check every record, once to list
// them. A piece holds whole records of either layout.
const size_t PIECE_BYTES = 2 * RECORD_BYTES * FRAMED_BYTES * 1024;
// The head file is only indexed: no slice is read.
const int HEAD_CACHE = 0;

struct RECORD
{
	int32_t first = 0, second = 0, third = 0;
	float value = 0.0f;
	bool Same_Cell(const RECORD &other) const
	{
		return first == other.first && second == other.second && third == other.third;
	}
};

// The gfortran sequential file frames every record with its length before and after it.
bool Frames_Hold(const unsigned char *chunk)
{
	return Md_Int(chunk) == RECORD_BYTES && Md_Int(chunk + 4 + RECORD_BYTES) == RECORD_BYTES;
}

// Whether the file has the frames, by its size and its first piece. Its first record must be
// framed; when its size would fit plain records as well, every whole framed record of the
// piece must be, and one alone does not decide (a plain file passes that past its first 24
// bytes only where a value holds the bits of the whole number 16). A file that fits only
// the framed layout, or neither, is framed when its first record is, so that a cut or
// padded framed file is not listed frames and all.
bool Framed(const unsigned char *data, size_t length, long long size)
{
	const size_t whole = length / FRAMED_BYTES;
	if (!whole || !Frames_Hold(data))
		return false;
	if (size % RECORD_BYTES != 0)
		return true;
	if (size % FRAMED_BYTES != 0 && size / FRAMED_BYTES < 2)
		return false;
	for (size_t i = 1; i < whole; ++i)
		if (!Frames_Hold(data + i * FRAMED_BYTES))
			return false;
	return true;
}

// The three cell numbers of a record written by the engine run name a column, a row and a
// layer: each of them 1 or more and no grid is this wide. Bytes of another kind (text, a
// frame read as a value) give numbers far out of that range.
const int32_t LARGEST_CELL_NUMBER = 1000000;

bool Plausible(const RECORD &record)
{
	for (int32_t number : {record.first, record.second, record.third})
		if (number < 1 || number > LARGEST_CELL_NUMBER)
			return false;
	return true;
}

// The path without the extension of its file name.
std::string Base_Of(const std::string &path)
{
	size_t dot = path.rfind('.');
	size_t slash = path.rfind('/');
	return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

bool Drawdown_File(const std::string &path)
{
	size_t dot = path.rfind('.');
	return dot != std::string::npos && strcasecmp(path.c_str() + dot, ".DVT") == 0;
}

// What the calibration package beside the file says of the grouping of the records.
struct GROUPING
{
	size_t per_step = 0; // records of one time step; 0 when not known
	std::string why;     // why they are not grouped
	bool contradicts = false; // the package is there and does not fit the file
};

// The records of one time step, by the calibration package beside the file, for a file of
// `count` records whose first is followed by `same_cell` more of its cell.
GROUPING Records_Per_Step(const std::string &path, size_t count, size_t same_cell)
{
	GROUPING grouping;
	std::string clb = Gv_Find_File(Base_Of(path) + ".CLB");
	if (clb.empty())
	{
		grouping.why = "no calibration package " + Base_Of(path) + ".CLB beside the file tells the records of a time step";
		return grouping;
	}
	grouping.contradicts = true;
	std::string refused;
	FILE *file = Gv_Open_Outside(clb, CALIBRATION_PACKAGE, refused);
	if (!file)
	{
		grouping.why = clb + " " + refused;
		return grouping;
	}
	char line[512] = {0};
	bool read = std::fgets(line, sizeof line, file);
	std::fclose(file);
	// The line's numbers, each its whole token; the first one that is not ends them.
	std::istringstream tokens(read ? line : "");
	std::vector<long long> fields;
	for (std::string token; tokens >> token;)
	{
		char *end = nullptr;
		errno = 0;
		long long value = std::strtoll(token.c_str(), &end, 10);
		if (*end || errno == ERANGE)
			break;
		fields.push_back(value);
	}
	if (fields.size() < 3 || fields[0] < 1)
	{
		grouping.why = "the first line of " + clb + " gives no number of points";
		return grouping;
	}
	// The count is checked against the records there before anything is counted with it.
	const long long points = fields[0], layout = fields.size() > 3 ? fields[3] : 0;
	if (static_cast<unsigned long long>(points) > count)
	{
		grouping.why = clb + " gives " + std::to_string(points) + " points, more than the " + std::to_string(count) +
			" records of the file";
		return grouping;
	}
	size_t per_step = static_cast<size_t>(points);
	if (layout != 1 && !Drawdown_File(path))
	{
		// The extended layout: each point's record is followed by one of each layer, of its cell.
		const size_t layers = same_cell;
		if (per_step > count / (layers + 1))
		{
			grouping.why = clb + " gives " + std::to_string(points) + " points of " + std::to_string(layers + 1) +
				" records each, more than the " + std::to_string(count) + " records of the file";
			return grouping;
		}
		per_step *= layers + 1;
	}
	if (count % per_step)
	{
		grouping.why = std::to_string(count) + " records are no whole number of time steps of " +
			std::to_string(per_step) + " (by " + clb + ")";
		return grouping;
	}
	grouping.per_step = per_step;
	grouping.contradicts = false;
	return grouping;
}

struct STEP_TIME
{
	double time = 0.0;
	int period = 0, step = 0;
};

// Times that run forward: finite, none before the one before it.
bool Plausible(const std::vector<STEP_TIME> &times)
{
	double last = 0.0;
	for (const STEP_TIME &t : times)
	{
		if (!std::isfinite(t.time) || t.time < last)
			return false;
		last = t.time;
	}
	return true;
}

// The end of every time step of the run, by its stress periods in the run settings file
// beside the file (<name>.GVR); the reason in `why` when they give no `steps` steps.
std::vector<STEP_TIME> Times_By_Run_Settings(const std::string &path, size_t steps, std::string &why)
{
	std::vector<STEP_TIME> times;
	std::string name = Gv_Find_File(Base_Of(path) + ".GVR");
	if (name.empty())
	{
		why = "no run settings " + Base_Of(path) + ".GVR";
		return times;
	}
	std::string refused;
	FILE *file = Gv_Open_Outside(name, RUN_SETTINGS_FILE, refused);
	if (!file)
	{
		why = name + " " + refused;
		return times;
	}
	RUN_SETTINGS settings;
	settings.Read(file, nullptr, nullptr, name);
	std::fclose(file);
	// Times made of a value the file does not hold would be no times of the run.
	std::vector<std::string> damaged = settings.Damage();
	if (!damaged.empty())
	{
		why = damaged.front();
		return times;
	}
	size_t held = 0;
	for (STRESS_PERIOD *period = settings.stress_periods.First(); period; period = settings.stress_periods.Next())
		held += period->Time_Steps() > 0 ? static_cast<size_t>(period->Time_Steps()) : 0;
	if (held != steps)
	{
		why = name + " gives " + std::to_string(held) + " time steps for the " + std::to_string(steps) + " of the file";
		return times;
	}
	double t = 0.0;
	int number = 0;
	for (STRESS_PERIOD *period = settings.stress_periods.First(); period; period = settings.stress_periods.Next())
	{
		++number;
		const int n = period->Time_Steps();
		const double length = period->Stop() - period->Start(), m = period->Multiplier();
		// Each step m times the one before it, all n of them the period's length.
		double dt = n == 1 ? length : (m == 1.0 ? length / n : length * (1.0 - m) / (1.0 - std::pow(m, n)));
		for (int j = 1; j <= n; ++j, dt *= m)
		{
			t += dt;
			times.push_back({t, number, j});
		}
	}
	if (!Plausible(times))
	{
		why = name + " gives times that do not run forward";
		times.clear();
	}
	return times;
}

// The output times of the head file beside the file (<name>.HDS), when it holds `steps`.
std::vector<STEP_TIME> Times_By_Heads(const std::string &path, size_t steps, std::string &why)
{
	std::vector<STEP_TIME> times;
	std::string name = Gv_Find_File(Base_Of(path) + ".HDS");
	if (name.empty())
	{
		why = "no head file " + Base_Of(path) + ".HDS";
		return times;
	}
	MF_DATA heads(name.c_str(), HEAD_CACHE);
	if (static_cast<size_t>(heads.Times()) != steps)
	{
		why = name + " holds " + std::to_string(heads.Times()) + " output times for the " + std::to_string(steps) +
			" time steps";
		return times;
	}
	for (int t = 1; t <= heads.Times(); ++t)
		times.push_back({static_cast<double>(heads.Time(t)), heads.Stress_Period(t), heads.Time_Step(t)});
	if (!Plausible(times))
	{
		why = name + " gives times that do not run forward";
		times.clear();
	}
	return times;
}

// The file read a piece at a time, each piece whole records of its layout.
class RECORD_READER
{
public:
	RECORD_READER(FILE *file_, long long size_) : file(file_), size(size_), piece(PIECE_BYTES) {}

	// The first piece, read again: its bytes decide the layout.
	const unsigned char *First(size_t &length)
	{
		std::rewind(file);
		at = 0;
		length = Fill() ? filled : 0;
		return piece.data();
	}
	void Layout(bool framed_)
	{
		framed = framed_;
		wanted = framed ? FRAMED_BYTES : RECORD_BYTES;
	}
	size_t Wanted() const { return wanted; }
	long long Records() const { return size / static_cast<long long>(wanted); }
	size_t Torn() const { return static_cast<size_t>(size % static_cast<long long>(wanted)); }

	// Starts the records again from the first.
	void Restart()
	{
		std::rewind(file);
		at = 0;
		filled = used = 0;
		next = 0;
	}
	// The next record: 1 with it in `record`; 0 at the end of the whole records; -1 when the
	// file could not be read as far as it was long when opened (errno says why), or when a
	// framed record's frames are not 16 (`chunk` then holds its first bytes).
	int Next(RECORD &record, const unsigned char *&chunk)
	{
		if (next >= Records())
			return 0;
		if (used + wanted > filled && (!Fill() || filled < wanted))
			return -1;
		chunk = piece.data() + used;
		used += wanted;
		++next;
		if (framed && !Frames_Hold(chunk))
			return -1;
		const unsigned char *fields = chunk + (framed ? 4 : 0);
		record = {Md_Int(fields), Md_Int(fields + 4), Md_Int(fields + 8), Md_Float(fields + 12)};
		return 1;
	}
	long long Number() const { return next; } // of the record Next gave last, from 1

private:
	// Reads the next piece, of whole records, up to the size the file had when it was opened.
	bool Fill()
	{
		const long long left = size - at;
		size_t length = static_cast<size_t>(std::min<long long>(left, static_cast<long long>(piece.size())));
		if (wanted)
			length -= length % wanted;
		filled = length ? std::fread(piece.data(), 1, length, file) : 0;
		used = 0;
		at += static_cast<long long>(filled);
		if (filled < length)
		{
			errno = std::ferror(file) ? (errno ? errno : EIO) : 0;
			return false;
		}
		return true;
	}

	FILE *file;
	long long size;
	std::vector<unsigned char> piece;
	bool framed = false;
	size_t wanted = 0;
	long long at = 0; // the bytes read
	size_t filled = 0, used = 0;
	long long next = 0;
};

} // namespace

int Kpl_Main(int argc, char **argv)
{
	if (argc < 2)
	{
		std::printf("not enough params\n");
		std::printf("%s", USAGE);
		return KPL_USAGE;
	}
	if (std::strcmp(argv[1], "--help") == 0)
	{
		std::printf("%s", USAGE);
		return KPL_DONE;
	}
	const std::string path = argv[1];
	// Only a file is read: a pipe would hold the listing until someone wrote into it, a
	// device never end.
	std::string refused;
	FILE *file = Gv_Open_Outside(path, HEAD_VERSUS_TIME_FILE, refused);
	if (!file && errno == ENOENT)
	{
		std::printf("file %s not found\n", path.c_str());
		std::printf("%s", USAGE);
		return KPL_MISSING;
	}
	if (!file)
	{
		std::fprintf(stderr, "KPL: %s %s\n", path.c_str(), refused.c_str());
		return KPL_DAMAGED;
	}
	std::unique_ptr<FILE, int (*)(FILE *)> closed(file, std::fclose);
	struct stat info;
	const long long size = fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
	if (size == 0)
	{
		std::fprintf(stderr, "KPL: %s is empty: it holds no record\n", path.c_str());
		return KPL_EMPTY;
	}
	RECORD_READER reader(file, size);
	size_t first_length = 0;
	const unsigned char *first = reader.First(first_length);
	reader.Layout(Framed(first, first_length, size));
	auto read_failed = [&]() {
		std::fprintf(stderr, "KPL: %s could not be read past record %lld: %s\n", path.c_str(), reader.Number(),
			errno ? std::strerror(errno) : "it is shorter than it was when it was opened");
		return KPL_DAMAGED;
	};
	// Every record is checked before any is listed, the first before the file is read on:
	// what is not one is not printed as values.
	auto check = [&](const RECORD &r, const unsigned char *chunk, int got) {
		if (got < 0 && chunk && reader.Number() > 0 && errno == 0)
		{
			std::fprintf(stderr, "KPL: record %lld of %s is not a framed record: its frames hold %d and %d where %d was "
			             "expected\n", reader.Number(), path.c_str(), Md_Int(chunk), Md_Int(chunk + 4 + RECORD_BYTES),
			             RECORD_BYTES);
			return false;
		}
		if (got < 0)
		{
			read_failed();
			return false;
		}
		if (!Plausible(r))
		{
			std::fprintf(stderr, "KPL: record %lld of %s is no record of a head-versus-time file: its column, row and "
			             "layer read %d, %d and %d, where each is 1 to %d\n", reader.Number(), path.c_str(), r.first,
			             r.second, r.third, LARGEST_CELL_NUMBER);
			return false;
		}
		return true;
	};
	RECORD first_record, r;
	size_t same_cell = 0;
	bool same_run = true;
	reader.Restart();
	for (;;)
	{
		const unsigned char *chunk = nullptr;
		errno = 0;
		int got = reader.Next(r, chunk);
		if (got == 0)
			break;
		if (!check(r, chunk, got))
			return KPL_DAMAGED;
		if (reader.Number() == 1)
			first_record = r;
		else if (same_run && r.Same_Cell(first_record))
			++same_cell;
		else
			same_run = false;
	}
	const size_t count = static_cast<size_t>(reader.Records());

	GROUPING grouping;
	if (count)
		grouping = Records_Per_Step(path, count, same_cell);
	const size_t per_step = grouping.per_step;
	std::string why = grouping.why;
	// The steps' times: by the run's stress periods, else by the head file of the same run.
	std::vector<STEP_TIME> times;
	std::string untimed;
	if (per_step)
	{
		const size_t steps = count / per_step;
		std::string by_settings, by_heads;
		times = Times_By_Run_Settings(path, steps, by_settings);
		if (times.empty())
			times = Times_By_Heads(path, steps, by_heads);
		if (times.empty())
			untimed = by_settings + "; " + by_heads;
	}
	reader.Restart();
	for (size_t i = 0; i < count; ++i)
	{
		const unsigned char *chunk = nullptr;
		errno = 0;
		int got = reader.Next(r, chunk);
		// What was checked is listed: a file changed meanwhile is not listed on.
		if (got <= 0 || !Plausible(r))
		{
			std::fflush(stdout);
			if (got < 0 || errno)
				return read_failed();
			std::fprintf(stderr, "KPL: %s changed while it was listed, at record %zu\n", path.c_str(), i + 1);
			return KPL_DAMAGED;
		}
		if (per_step && i % per_step == 0)
		{
			size_t step = i / per_step;
			if (!times.empty())
				std::printf("time: %g period: %i step: %i\n", times[step].time, times[step].period, times[step].step);
			else
				std::printf("time step %zu\n", step + 1);
		}
		std::printf("%4i %4i %4i %20.5e\n", r.first, r.second, r.third, static_cast<double>(r.value));
	}
	// A listing redirected to a full disk is cut: that is no listing.
	errno = 0;
	if (std::fflush(stdout) != 0 || std::ferror(stdout))
	{
		std::fprintf(stderr, "KPL: the listing could not be written whole: %s\n",
		             std::strerror(errno ? errno : EIO));
		return KPL_NOT_WRITTEN;
	}
	if (!why.empty())
		std::fprintf(stderr, "KPL: the records are not grouped by time: %s\n", why.c_str());
	if (!untimed.empty())
		std::fprintf(stderr, "KPL: the time steps are listed without their times: %s\n", untimed.c_str());
	if (reader.Torn() > 0)
	{
		std::fprintf(stderr, "KPL: record %zu of %s is torn: the file ends %zu bytes into its %zu\n", count + 1,
		             path.c_str(), reader.Torn(), reader.Wanted());
		return KPL_DAMAGED;
	}
	if (grouping.contradicts)
		return KPL_DAMAGED;
	return KPL_DONE;
}
