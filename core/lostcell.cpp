#include "core/lostcell.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char NO_FLOW_LABEL[] = "no-flow cells: ";
const char DRY_LABEL[] = "; dry cells: ";

// The whole number right after `label` at or after `from`; -1 when there is none.
long Count_After(const std::string &text, const char *label, size_t from, size_t &end)
{
	size_t at = text.find(label, from);
	if (at == std::string::npos)
		return -1;
	const char *start = text.c_str() + at + std::strlen(label);
	if (*start < '0' || *start > '9')
		return -1;
	char *stop = nullptr;
	long value = std::strtol(start, &stop, 10);
	end = static_cast<size_t>(stop - text.c_str());
	// "12x" or "1.5" is no count of 12 or 1: the number must end where the digits do.
	if (std::isalnum(static_cast<unsigned char>(*stop)) || *stop == '.' || *stop == '_')
		return -1;
	return value >= 0 && value <= 1000000000L ? value : -1;
}

} // namespace

std::string Lost_Cells_Warning(int no_flow, int dry)
{
	return NO_FLOW_LABEL + std::to_string(no_flow) + " (all their conductances are 0)" + DRY_LABEL +
		std::to_string(dry);
}

int Read_Lost_Cells(const std::string &text, int &no_flow, int &dry)
{
	size_t end = 0;
	long lost = Count_After(text, NO_FLOW_LABEL, 0, end);
	if (lost < 0)
		return 0;
	long dried = Count_After(text, DRY_LABEL, end, end);
	if (dried < 0)
		return 0;
	no_flow = static_cast<int>(lost);
	dry = static_cast<int>(dried);
	return 1;
}
