#include "engines/mfprog.h"

#include "engines/engfiles.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The counter at `text` (blanks before it skipped): its value, STARS, or 0 when there is
// none an int holds.
int Counter_At(const char *text)
{
	while (*text == ' ')
		++text;
	if (*text == '*')
		return MODFLOW_PROGRESS::STARS;
	char *end = nullptr;
	errno = 0;
	long number = std::strtol(text, &end, 10);
	if (end == text || errno == ERANGE || number < 1 || number > INT_MAX)
		return 0;
	return static_cast<int>(number);
}

// The counter after `label` in the line, as Counter_At reads it.
int Counter_After(const std::string &line, const char *label)
{
	size_t at = line.find(label);
	return at == std::string::npos ? 0 : Counter_At(line.c_str() + at + std::strlen(label));
}

int32_t Int_At(const unsigned char *bytes)
{
	return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
		static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

const long long HEADER_BYTES = 44;

// Whether the bytes hold a header a MODFLOW save writes: step, period, times, text, columns,
// rows and layer.
bool Header(const unsigned char *bytes, int32_t &step, int32_t &period, int32_t &columns, int32_t &rows)
{
	step = Int_At(bytes);
	period = Int_At(bytes + 4);
	columns = Int_At(bytes + 32);
	rows = Int_At(bytes + 36);
	return step >= 1 && period >= 1 && columns >= 1 && rows >= 1 && Int_At(bytes + 40) >= 1;
}

bool Read_At(int fd, long long offset, unsigned char *bytes, size_t count)
{
	for (size_t done = 0; done < count;)
	{
		ssize_t n = pread(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return false;
		done += static_cast<size_t>(n);
	}
	return true;
}

} // namespace

int MODFLOW_PROGRESS::Period_Of(int printed) const
{
	if (printed > 0)
		return printed;
	// Stars, or a listing cut before its first heading.
	return steps.empty() ? 1 : static_cast<int>(steps.size());
}

MODFLOW_PROGRESS::PERIOD MODFLOW_PROGRESS::Period(int period) const
{
	auto found = budgets.find(period);
	PERIOD shown = found == budgets.end() ? PERIOD() : found->second;
	shown.steps = period >= 1 && period <= Headings() ? steps[static_cast<size_t>(period - 1)] : 0;
	return shown;
}

void MODFLOW_PROGRESS::Line(const std::string &line)
{
	if (line.find("STRESS PERIOD(S) IN SIMULATION") != std::string::npos)
	{
		if (int count = Counter_At(line.c_str()))
			periods = count;
	}
	else if (line.find("STRESS PERIOD NO.") != std::string::npos)
		steps.push_back(0);
	else if (line.find("NUMBER OF TIME STEPS =") != std::string::npos)
	{
		if (!steps.empty())
			steps.back() = Counter_After(line, "NUMBER OF TIME STEPS =");
	}
	else if (line.find("VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF") != std::string::npos)
	{
		PERIOD &period = budgets[Period_Of(Counter_After(line, "IN STRESS PERIOD"))];
		++period.budgets;
		period.last_budget = Counter_After(line, "TIME STEP");
	}
	else if (line.find("HEAD WILL BE SAVED ON UNIT") != std::string::npos ||
		line.find("DRAWDOWN WILL BE SAVED ON UNIT") != std::string::npos)
	{
		int unit = Counter_After(line, "SAVED ON UNIT");
		if (unit > 0)
		{
			SAVE &save = saves[unit];
			save = SAVE{Period_Of(Counter_After(line, "STRESS PERIOD")), Counter_After(line, "TIME STEP"), save.count + 1};
		}
	}
	else if (line.find("FAILED TO CONVERGE IN TIME STEP") != std::string::npos && !unconverged_period)
	{
		unconverged_period = Period_Of(Counter_After(line, "OF STRESS PERIOD"));
		unconverged_step = Counter_After(line, "TIME STEP");
	}
}

SAVED_RECORD MODFLOW_Saved_Records(const std::string &path)
{
	SAVED_RECORD record;
	int fd = Gv_Open_Plain(path);
	if (fd < 0)
		return record;
	struct stat info;
	unsigned char bytes[HEADER_BYTES + 8];
	long long size = fstat(fd, &info) == 0 ? static_cast<long long>(info.st_size) : 0;
	int32_t step = 0, period = 0, columns = 0, rows = 0;
	if (size >= HEADER_BYTES && Read_At(fd, 0, bytes, 4))
	{
		// gfortran frames each record with its length before and after it.
		bool framed = Int_At(bytes) == HEADER_BYTES;
		long long header = framed ? 4 : 0;
		if (Read_At(fd, header, bytes, HEADER_BYTES + (framed ? 8 : 0)) && Header(bytes, step, period, columns, rows))
		{
			long long values = 4LL * columns * rows;
			long long length = HEADER_BYTES + values + (framed ? 16 : 0);
			if (framed && (Int_At(bytes + HEADER_BYTES) != HEADER_BYTES || Int_At(bytes + HEADER_BYTES + 4) != values))
				length = 0;
			if (length && size % length)
				record.state = SAVED_RECORD::CUT;
			else if (length)
			{
				// A save is a run of records of one step, period and text.
				long long saves = 0;
				unsigned char last_text[16] = {};
				int32_t last_step = 0, last_period = 0, record_columns = 0, record_rows = 0;
				bool whole = true;
				for (long long at = 0; whole && at < size; at += length)
				{
					whole = Read_At(fd, at + header, bytes, HEADER_BYTES) &&
						Header(bytes, step, period, record_columns, record_rows) && record_columns == columns &&
						record_rows == rows;
					if (whole && (!saves || step != last_step || period != last_period ||
							std::memcmp(bytes + 16, last_text, sizeof last_text) != 0))
						++saves;
					last_step = step;
					last_period = period;
					std::memcpy(last_text, bytes + 16, sizeof last_text);
				}
				if (whole)
				{
					record.state = SAVED_RECORD::READ;
					record.step = step;
					record.period = period;
					record.saves = saves;
				}
			}
		}
	}
	close(fd);
	return record;
}
