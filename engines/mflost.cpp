#include "engines/mflost.h"

#include "core/lostcell.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char ELIMINATED[] = "ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0";
const char NODE[] = "NODE (LAYER,ROW,COL)";
const char CONVERSIONS[] = "CELL CONVERSIONS FOR ITER"; // "ITER.=" (MODFLOW-96), "ITERATION=" (MODFLOW-88)

// A whole number an int holds at `text` (blanks before it skipped); `text` moves past it.
// A listing may be cut or garbled: digits past any int are no cell number.
bool Int_At(const char *&text, int &value)
{
	char *end = nullptr;
	errno = 0;
	long number = std::strtol(text, &end, 10);
	if (end == text || errno == ERANGE || number < INT_MIN || number > INT_MAX)
		return false;
	value = static_cast<int>(number);
	text = end;
	return true;
}

// The layer number after `label` in the line, or -1.
int Lost_Number_After(const std::string &line, const char *label)
{
	size_t at = line.find(label);
	if (at == std::string::npos)
		return -1;
	const char *text = line.c_str() + at + std::strlen(label);
	int value = -1;
	return Int_At(text, value) && value >= 0 ? value : -1;
}

} // namespace

void MODFLOW_LOST_CELLS::Line(const std::string &line)
{
	if (line.find(ELIMINATED) != std::string::npos)
	{
		int k = 0, i = 0, j = 0;
		size_t at = line.find(NODE);
		const char *text = at == std::string::npos ? nullptr : line.c_str() + at + sizeof NODE - 1;
		if (text && Int_At(text, k) && Int_At(text, i) && Int_At(text, j))
			no_flow.insert({k, i, j});
		return;
	}
	if (line.find(CONVERSIONS) != std::string::npos)
	{
		layer = Lost_Number_After(line, "LAYER=");
		return;
	}
	if (layer < 0)
		return;
	for (const char *kind : {"DRY(", "WET("})
		for (size_t at = line.find(kind); at != std::string::npos; at = line.find(kind, at + 4))
		{
			int i = 0, j = 0;
			const char *text = line.c_str() + at + 4;
			if (!Int_At(text, i))
				continue;
			text += std::strspn(text, " \t");
			if (*text == ',' && Int_At(++text, j))
				dry[{layer, i, j}] = kind[0] == 'D';
		}
}

int MODFLOW_LOST_CELLS::Dry() const
{
	int count = 0;
	for (const auto &[cell, is_dry] : dry)
		count += is_dry && !no_flow.count(cell);
	return count;
}

std::string MODFLOW_LOST_CELLS::Warning() const
{
	if (no_flow.empty() && !Dry())
		return std::string();
	return Lost_Cells_Warning(No_Flow(), Dry());
}
