#include "calibration/obs_imp.h"

#include "core/textline.h"
#include "platform/files.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

const char *const IMPORT_FORMAT_ERROR = "Errors importing calibration points. File format incorrect.";
const char *const IMPORT_NAME_ERROR = "Errors importing calibration points. An observation name cannot contain a comma.";

namespace {

int Is_Gap(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next number of the line from `at`: white space skipped, then a whole number word
// (the conversion must end at a blank, a tab or the line's end). 0 when there is none, or
// when it is no number or out of the range of a double.
int Next_Number(const char *&at, double &number)
{
	while (Is_Gap(*at))
		++at;
	if (!*at)
		return 0;
	char *end = nullptr;
	errno = 0;
	number = std::strtod(at, &end);
	if (end == at || errno == ERANGE || !std::isfinite(number) || (*end && !Is_Gap(*end)))
		return 0;
	at = end;
	return 1;
}

} // namespace

OBS_IMPORT_RESULT Import_Observation_Points(const std::string &path, OBSERVATION_LIST &list, INVALID_OBS_LIST &invalid)
{
	OBS_IMPORT_RESULT result;
	FILE *file = Gv_Open_File(path, "r");
	if (!file)
		return result;
	result.opened = 1;
	std::unique_ptr<FILE, int (*)(FILE *)> closer(file, std::fclose);
	std::string line;
	int number = 0;
	auto stop = [&](const char *why) {
		result.error_line = number;
		result.error = why;
		return result;
	};
	while (Gv_Read_Line(file, line))
	{
		++number;
		const char *at = line.c_str();
		while (Is_Gap(*at))
			++at;
		if (!*at)
			continue;
		const char *name_end = at;
		while (*name_end && *name_end != ' ' && *name_end != '\t')
			++name_end;
		std::string name(at, name_end);
		at = name_end;
		// The observation file separates a name from its well's at the first comma.
		if (name.find(',') != std::string::npos)
			return stop(IMPORT_NAME_ERROR);
		double values[4];
		for (double &value : values)
			if (!Next_Number(at, value))
				return stop(IMPORT_FORMAT_ERROR);
		// The observed value may be left out; a word there that is no number is an error.
		double observed = 0.0;
		const char *rest = at;
		while (Is_Gap(*rest))
			++rest;
		if (*rest && !Next_Number(at, observed))
			return stop(IMPORT_FORMAT_ERROR);
		OBS_POINT *point = nullptr;
		NAMED_POINT stored;
		stored.Set_Name(name.c_str());
		for (OBS_POINT *p = list.First(); p && !point; p = list.Next())
			if (std::strcmp(p->name, stored.name) == 0 && p->x == values[0] && p->y == values[1] && p->z == values[2])
				point = p;
		++result.observations;
		if (point)
		{
			point->Set_Observation(values[3], observed);
			continue;
		}
		point = new OBS_POINT;
		point->Set_Name(stored.name);
		point->x = values[0];
		point->y = values[1];
		point->z = values[2];
		point->observations.Add(new OBSERVATION{values[3], observed});
		list.Locate(point);
		double x_limit = -1.0, y_limit = -1.0, z_limit = -1.0;
		if (point->Check_Location(list.Domain(), x_limit, y_limit, z_limit))
			invalid.Add(new INVALID_OBS(point, x_limit, y_limit, z_limit, list.Kind()));
		list.Add(point);
		++result.new_points;
	}
	return result;
}
