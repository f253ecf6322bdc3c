/*
 * Follows a MODFLOW listing line by line and measures a binary file of saved heads or drawdowns,
 * so that what a run announced can be set against what it wrote. Each line goes first to
 * Output_Control, which keeps how many layers the current flags save; a line it does not take may
 * be a heading, budget, save or convergence failure. A save is credited with the flags read before
 * it, and a starred period with the headings counted so far, so lines must come in listing order.
 * MODFLOW_Saved_Records shares none of that state and walks the record headers of one file.
 */
#include "engines/mfprog.h"

#include "engines/engfiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The counter at `text` (blanks before it skipped): its value, STARS, or 0 when there is
// none an int holds.
int Counter_At(const char *text)
{
	while (*text == ' ')
		++text;
	// Tested before strtol, which would find no digits in stars and make them look like a missing
	// counter.
	if (*text == '*')
		return MODFLOW_PROGRESS::STARS;
	char *end = nullptr;
	errno = 0;
	long number = std::strtol(text, &end, 10);
	if (end == text || errno == ERANGE || number < 1 || number > INT_MAX)
		return 0;
	return static_cast<int>(number);
}

// The whole numbers a text holds, blank-separated, when it holds nothing else (and one at least).
bool Numbers_Of(const std::string &text, std::vector<long> &numbers)
{
	numbers.clear();
	const char *at = text.c_str();
	while (*at)
	{
		while (*at == ' ' || *at == '\t')
			++at;
		if (!*at)
			break;
		char *end = nullptr;
		errno = 0;
		long number = std::strtol(at, &end, 10);
		// A number must end at a blank or at the end of the text, so "12A" or "1.5" refuses the
		// whole line rather than giving a partial row.
		if (end == at || errno == ERANGE || (*end && *end != ' ' && *end != '\t'))
			return false;
		numbers.push_back(number);
		at = end;
	}
	return !numbers.empty();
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

// Step, period and two times take 16 bytes, the text 16, and columns, rows and layer 12: 44 in
// all.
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
		// pread may give fewer bytes than asked, so the loop goes on from where it stopped; the
		// end of the file before `count` bytes is a failure.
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
	// The steps come from the headings and not from the budgets, so a period without a budget
	// still shows how many steps it should have.
	shown.steps = period >= 1 && period <= Headings() ? steps[static_cast<size_t>(period - 1)] : 0;
	return shown;
}

int MODFLOW_PROGRESS::Flag_Layers(long flag) const
{
	if (flag < 0)
		return UNSAID;
	if (flag == 0)
		return 0;
	return cross_section ? 1 : layers > 0 ? layers : UNSAID;
}

// Answers 1 when the line belongs to output control and needs no further look. Rows of numbers
// have no label, so their meaning rests on the lines before them: a flag table being read, or a
// list of layers that goes on.
int MODFLOW_PROGRESS::Output_Control(const std::string &line)
{
	std::vector<long> numbers;
	const bool number_row = Numbers_Of(line, numbers);
	if (number_row && table != NO_TABLE)
	{
		// A row of the flags: the layer first where each has its own row.
		const size_t first = table == EACH_LAYER ? 1 : 0;
		if (numbers.size() != first + 4)
		{
			table = NO_TABLE;
			head_layers = drawdown_layers = UNSAID;
			return 1;
		}
		// The last two of the four flags tell what is saved. In a table by layer, the row "2 0 0 1
		// 0" saves the head of layer 2 and no drawdown.
		const long head = numbers[first + 2], drawdown = numbers[first + 3];
		if (table == EACH_LAYER)
		{
			// Head flags 1, 0, 1 over three layers add up to 2. One negative flag makes the sum
			// UNSAID, and it stays so for the rest of the table.
			head_sum = head < 0 || head_sum == UNSAID ? UNSAID : head_sum + (head > 0);
			drawdown_sum = drawdown < 0 || drawdown_sum == UNSAID ? UNSAID : drawdown_sum + (drawdown > 0);
		}
		else
		{
			head_sum = Flag_Layers(head);
			drawdown_sum = Flag_Layers(drawdown);
		}
		// The sums take effect only once the last expected row is in; a table broken off earlier
		// leaves UNSAID instead of a partial count.
		if (--table_rows <= 0)
		{
			head_layers = head_sum;
			drawdown_layers = drawdown_sum;
			table = NO_TABLE;
		}
		return 1;
	}
	if (number_row && named_goes_on)
	{
		// Twenty named layers come as a row of 15 and a row of 5: the second adds 5, and being
		// short of 15 it ends the list. A cross section was settled by the first row.
		int &named = named_goes_on == 1 ? head_layers : drawdown_layers;
		if (named != UNSAID && !cross_section)
			named += static_cast<int>(numbers.size());
		if (numbers.size() != 15)
			named_goes_on = 0;
		return 1;
	}
	named_goes_on = 0;
	if (table != NO_TABLE)
	{
		// Its headings: two lines of words and a rule. Anything more is no table of flags.
		if (++table_headings <= 3)
			return 1;
		// The table is given up, but the line itself still goes through the tests below, since it
		// may open another table or name a save.
		table = NO_TABLE;
		head_layers = drawdown_layers = UNSAID;
	}
	if (line.find(" LAYERS ") != std::string::npos && line.find(" ROWS ") != std::string::npos &&
		line.find(" COLUMNS") != std::string::npos && std::isdigit(static_cast<unsigned char>(line[0])))
		layers = Counter_At(line.c_str()) > 0 ? Counter_At(line.c_str()) : 0;
	else if (line.find("CROSS SECTION OPTION IS SPECIFIED") != std::string::npos)
		cross_section = 1;
	else if (line.find("OUTPUT FLAGS FOR ALL LAYERS ARE THE SAME") != std::string::npos ||
		line.find("OUTPUT FLAGS FOR CROSS SECTION") != std::string::npos)
	{
		table = line.find("CROSS SECTION") != std::string::npos ? CROSS : ALL_SAME;
		table_rows = 1;
		table_headings = 0;
	}
	else if (line.find("OUTPUT FLAGS FOR EACH LAYER") != std::string::npos)
	{
		// One row is expected for each layer, so without a layer count the end of the table could
		// not be told.
		table = layers > 0 ? EACH_LAYER : NO_TABLE;
		table_rows = layers;
		table_headings = 0;
		head_sum = drawdown_sum = 0;
		if (table == NO_TABLE)
			head_layers = drawdown_layers = UNSAID;
	}
	// The words' output control clears the flags at every time step, and sets them again
	// at the steps it names.
	else if (line.find("OUTPUT CONTROL FOR STRESS PERIOD") != std::string::npos)
		head_layers = drawdown_layers = 0;
	else if (line.compare(0, 10, "SAVE HEAD ") == 0 || line.compare(0, 14, "SAVE DRAWDOWN ") == 0)
	{
		// These words must open the line, so the caller has to pass it without leading blanks.
		const int heads = line.compare(0, 10, "SAVE HEAD ") == 0;
		int &named = heads ? head_layers : drawdown_layers;
		size_t colon = line.find("FOR LAYERS:");
		if (line.find("FOR ALL LAYERS") != std::string::npos)
			named = Flag_Layers(1);
		else if (colon != std::string::npos && Numbers_Of(line.substr(colon + 11), numbers))
		{
			// A cross section saves its one record where layer 1 is named.
			named = cross_section ? std::find(numbers.begin(), numbers.end(), 1L) != numbers.end()
			                      : static_cast<int>(numbers.size());
			named_goes_on = numbers.size() == 15 ? (heads ? 1 : 2) : 0;
		}
		else
			named = UNSAID;
	}
	else
		return 0;
	return 1;
}

void MODFLOW_PROGRESS::Line(const std::string &line)
{
	if (Output_Control(line))
		return;
	if (line.find("STRESS PERIOD(S) IN SIMULATION") != std::string::npos)
	{
		if (int count = Counter_At(line.c_str()))
			periods = count;
	}
	else if (line.find("STRESS PERIOD NO.") != std::string::npos)
		steps.push_back(0);
	else if (line.find("NUMBER OF TIME STEPS =") != std::string::npos)
	{
		// The heading of the period has pushed a 0, which this line fills in; a count met before
		// any heading has no period to go to and is dropped.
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
			// The line is printed with the first record of the save: flags that say none
			// were not read right.
			int layers_saved = line.find("HEAD WILL BE SAVED") != std::string::npos ? head_layers : drawdown_layers;
			if (layers_saved < 1)
				layers_saved = 0;
			SAVE &save = saves[unit];
			// The total holds only while the layers of every save on the unit are known. Two saves
			// of 3 layers give 3, then 6; one save of unknown layers sets it to 0, and the count
			// of earlier saves keeps it there.
			const long long records = layers_saved && (save.count == 0 || save.records > 0) ? save.records + layers_saved : 0;
			save = SAVE{Period_Of(Counter_After(line, "STRESS PERIOD")), Counter_After(line, "TIME STEP"), save.count + 1,
				layers_saved, records};
		}
	}
	else if (line.find("FAILED TO CONVERGE IN TIME STEP") != std::string::npos && !unconverged_period)
	{
		// Period_Of answers at least 1, so this also closes the branch: only the first failure is
		// kept.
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
	// The 8 spare bytes take the two length marks between a framed header and its values.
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
			// Four length marks of 4 bytes frame the header and the values. With 10 columns and 20
			// rows the values take 800 bytes, and a record 860 framed or 844 bare.
			long long length = HEADER_BYTES + values + (framed ? 16 : 0);
			if (framed && (Int_At(bytes + HEADER_BYTES) != HEADER_BYTES || Int_At(bytes + HEADER_BYTES + 4) != values))
				length = 0;
			// All records are taken to have the length of the first, so a remainder means the file
			// ends inside one: 2000 bytes at 860 a record leave 280.
			if (length && size % length)
				record.state = SAVED_RECORD::CUT;
			else if (length)
			{
				// A save is a run of records of one step, period and text.
				long long saves = 0, records = 0, last_records = 0;
				unsigned char last_text[16] = {};
				int32_t last_step = 0, last_period = 0, record_columns = 0, record_rows = 0;
				bool whole = true;
				for (long long at = 0; whole && at < size; at += length)
				{
					whole = Read_At(fd, at + header, bytes, HEADER_BYTES) &&
						Header(bytes, step, period, record_columns, record_rows) && record_columns == columns &&
						record_rows == rows;
					// Three layers saved at one step under one text are three records but one
					// save; heads and drawdowns of the same step in one file are two.
					if (whole && (!saves || step != last_step || period != last_period ||
							std::memcmp(bytes + 16, last_text, sizeof last_text) != 0))
					{
						++saves;
						last_records = 0;
					}
					records += whole;
					last_records += whole;
					last_step = step;
					last_period = period;
					std::memcpy(last_text, bytes + 16, sizeof last_text);
				}
				// A bad header or another grid size on the way leaves the state as it began, with
				// no counts given. Otherwise step and period still hold those of the last record.
				if (whole)
				{
					record.state = SAVED_RECORD::READ;
					record.step = step;
					record.period = period;
					record.saves = saves;
					record.records = records;
					record.last_records = last_records;
				}
			}
		}
	}
	close(fd);
	return record;
}
