#include "calibration/obs_imp.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/utf8.h"
#include "core/valrange.h"
#include "platform/files.h"

#include <cmath>
#include <cstring>
#include <memory>

const char *const IMPORT_FORMAT_ERROR = "Errors importing calibration points. File format incorrect.";
const char *const IMPORT_NAME_ERROR = "Errors importing calibration points. An observation name cannot contain a comma.";

namespace {

int Is_Gap(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next number of the line from `at`: white space skipped, then a whole word that is a
// finite number (the word ends at a blank, a tab or the line's end). 0 when the line has no
// more words, or when the word is no number (`word` then holds it).
int Next_Number(const char *&at, double &number, std::string &word)
{
	while (Is_Gap(*at))
		++at;
	if (!*at)
		return 0;
	const char *end = at;
	while (*end && !Is_Gap(*end))
		++end;
	if (!Whole_Real(std::string(at, end), number))
	{
		word.assign(at, end);
		return 0;
	}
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
	std::string line, refused;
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
		const char *time_word = nullptr;
		for (double &value : values)
		{
			while (Is_Gap(*at))
				++at;
			time_word = at;
			if (!Next_Number(at, value, result.word))
				return stop(IMPORT_FORMAT_ERROR);
		}
		// The time as the observation windows take it.
		const VALUE_RANGE &times = Value_Range(OBSERVATION_TIME_RANGE);
		if (!times.Holds(values[3]))
		{
			refused = times.Refusal(std::string(time_word, static_cast<size_t>(at - time_word))) + " (time).";
			return stop(refused.c_str());
		}
		// The observed value may be left out (a blank rest reads 0.0); a word there that is
		// no number is no 0.0 but an error.
		double observed = 0.0;
		const char *rest = at;
		while (Is_Gap(*rest))
			++rest;
		if (*rest && !Next_Number(at, observed, result.word))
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
		if (name != stored.name && !result.shortened++)
			result.first_shortened = name;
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

std::string Import_Shortened_Text(const OBS_IMPORT_RESULT &result)
{
	if (!result.shortened)
		return std::string();
	if (result.shortened == 1)
		return Shortened_Name_Note("Observation name", result.first_shortened);
	return Gv_Format("%d observation names are longer than %d bytes and are kept cut to that; the first, \"%s\", is "
	                 "kept as \"%s\".",
		result.shortened, WELL_NAME_LENGTH, result.first_shortened.c_str(),
		Gv_Cut_UTF8(result.first_shortened, WELL_NAME_LENGTH).c_str());
}

std::string Import_Error_Text(const OBS_IMPORT_RESULT &result, const std::string &path)
{
	if (!result.error_line)
		return std::string();
	std::string text = result.error + Gv_Format(" Line %d of %s ", result.error_line, path.c_str());
	if (result.error != IMPORT_FORMAT_ERROR)
		text += "is where the import stopped.";
	else if (!result.word.empty())
		text += Gv_Format("holds \"%.40s\", which is not a number.", result.word.c_str());
	else
		text += "holds no name, X, Y, Z and time.";
	return text + " The lines before it were imported.";
}
