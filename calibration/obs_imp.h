// The observation point import ("Import Obs."): a text file of one observation a line,
//     name  X  Y  Z  time  [value]
// the name ending at the first blank or tab (its first 20 bytes count, whole characters), the numbers separated by
// blanks or tabs, each a whole word ("1x.2" is no number, not 1), the value 0.0 when the line
// ends after the time (a word there that is no number stops the import, as any other does). A line for a point of
// exactly this name, X, Y and Z adds the observation to it (a time it has already gets the
// new value); any other line makes a new point, located in the grid, whose location flags
// put it on the list of invalid points. Blank lines are skipped.
#pragma once

#include "boundaries/obs_list.h"

#include <string>

struct OBS_IMPORT_RESULT
{
	int opened = 0;       // the file could be read
	int observations = 0; // lines taken
	int new_points = 0;
	int error_line = 0;   // the line the import stopped at, 0 when it read the whole file
	std::string error;    // why it stopped (the system's message)
	std::string word;     // the word of that line that is no number; empty when one is missing
	int shortened = 0;    // new points whose name was longer than its field, and is kept cut
	std::string first_shortened; // the first of those names as the file has it
};

// Imports the file into the list (new points through OBSERVATION_LIST::Add). A line that
// cannot be read stops the import there; the lines before it stay imported.
OBS_IMPORT_RESULT Import_Observation_Points(const std::string &path, OBSERVATION_LIST &list,
	INVALID_OBS_LIST &invalid);

// What the user is told of a stopped import: the system's message, then the file, the line
// and the word that is no number (or what the line lacks).
std::string Import_Error_Text(const OBS_IMPORT_RESULT &result, const std::string &path);

// What the user is told, in one line, of the names the import kept cut to their field (the
// first of them, and how many); empty when every name fit.
std::string Import_Shortened_Text(const OBS_IMPORT_RESULT &result);

// The system's messages of a stopped import.
extern const char *const IMPORT_FORMAT_ERROR; // "Errors importing calibration points. File format incorrect."
extern const char *const IMPORT_NAME_ERROR;   // a name that holds a comma
