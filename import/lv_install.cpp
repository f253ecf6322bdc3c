// The LEVANTO import's services for the main window's sequence.
#include "import/install.h"

#include "import/lv_win.h"
#include "properties/install.h"
#include "shell/projfile.h"

namespace {

// A step's answer, with the import's text when it failed.
int Answer(QZ_IMPORT &import, int done, std::string &error)
{
	// The caller's error text is written on failure only, so after a step that succeeds it still
	// holds whatever it held before.
	if (!done)
		error = import.Get_Error_Message();
	return done;
}

} // namespace

// Unlike the steps below, this has three answers, so it does not go through Answer, which would
// take -1 for success.
int LEVANTO_IMPORT_SERVICE::Check_Data_Set(const char *chosen, std::string &error, std::string &file)
{
	int checked = import.Check_Data_Set(chosen ? chosen : "", file);
	// With -1 the error text stays untouched: the missing file is told by `file` alone.
	if (checked == 0)
		error = import.Get_Error_Message();
	return checked;
}

int LEVANTO_IMPORT_SERVICE::Import_Grid(const char *file, std::string &error)
{
	// A null path becomes an empty one first, since a std::string cannot be made from a null
	// pointer. The other steps do the same.
	return Answer(import, import.Import_Grid(file ? file : ""), error);
}

int LEVANTO_IMPORT_SERVICE::Import_Boundaries(const char *file, std::string &error)
{
	return Answer(import, import.Import_Boundaries(file ? file : ""), error);
}

int LEVANTO_IMPORT_SERVICE::Import_Observations(const char *file, std::string &error)
{
	return Answer(import, import.Import_Observations(file ? file : ""), error);
}

int LEVANTO_IMPORT_SERVICE::Import_Thickness(const char *file, std::string &error)
{
	return Answer(import, import.Import_Thickness(file ? file : ""), error);
}

int LEVANTO_IMPORT_SERVICE::Import_Properties(const char *file, std::string &error)
{
	return Answer(import, import.Import_Properties(file ? file : ""), error);
}

int LEVANTO_IMPORT_SERVICE::Import_Recharge(const char *file, std::string &error)
{
	return Answer(import, import.Import_Recharge(file ? file : ""), error);
}

// What is placed is written with the rest of the project, so that an import that stops
// later leaves no file of a project behind.
int LEVANTO_IMPORT_SERVICE::Write_Observations_And_Wells(const char *, std::string &error)
{
	// The path is ignored: the points and wells stay in the import's obs_points and wells until
	// Write_Project.
	return Answer(import, import.Write_Observations_And_Wells(), error);
}

int LEVANTO_IMPORT_SERVICE::Import_Particles(const char *file, const char *, std::string &error)
{
	return Answer(import, import.Import_Particles(file ? file : ""), error);
}

int LEVANTO_IMPORT_SERVICE::Write_Project(const char *target, std::string &error)
{
	return Answer(import, import.Write_Project(Project_File_For(target ? target : "")), error);
}

int LEVANTO_IMPORT_SERVICE::Leaky_Above_Only(const char *qar_file)
{
	// This reads the first line of the file by itself and needs no step before it. The answer is 1
	// when the fourth number is zero: "2 0 0.5 0" gives 1, "2 0 0.5 0.001" gives 0.
	return QZ_Leaky_Above_Only(qar_file);
}

// The dialogs show the import's own units, which the data set set.
UIW_WINDOW *LEVANTO_IMPORT_SERVICE::Window(LEVANTO_WINDOW window, MODEL_UNITS *, EVENT_TYPE ok, EVENT_TYPE cancel)
{
	// The windows get pointers to fields of the import, so the import must outlive them.
	MODEL_UNITS *units = &import.units;
	switch (window)
	{
	case QZ_ASK_KZ:
		return new QZ_KZ_WINDOW(ok, cancel, &import.kz_factor);
	case QZ_ASK_STORAGE:
		return new QZ_STORAGE_WINDOW(ok, cancel, &import.default_ss, &import.default_sy, units);
	case QZ_ASK_K_DATABASE:
		return Make_K_Database_Window(&import.k_list, units, ok, cancel);
	case QZ_ASK_S_DATABASE:
		return Make_S_Database_Window(&import.s_list, units, ok, cancel);
	case QZ_ASK_UCF_ELEVATION:
		// Import_Observations raises the highest elevation, so this window is to be made after
		// that step.
		return new QZ_UCF_ELEVATION_WINDOW(&import.unconfined_elevation, ok, cancel, units,
			import.highest_elevation);
	case QZ_ASK_LEAKY_UPPER:
		return new QZ_LEAKY_UPPER_WINDOW(&import.leaky_upper, ok, cancel, units);
	case QZ_ASK_LEAKY_BOTH:
		return new QZ_LEAKY_BOTH_WINDOW(&import.leaky_both, ok, cancel, units);
	}
	return nullptr;
}
