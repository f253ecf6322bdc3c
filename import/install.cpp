#include "import/install.h"

#include "properties/install.h"

#include "import/basept.h"
#include "shell/projfile.h"

#include <algorithm>

int MODFLOW_IMPORT_SERVICE::Read_Basic(imp_struc &record, MODEL_UNITS &units, std::string &error)
{
	import.x_base = record.x_min;
	import.y_base = record.y_min;
	if (!record.name_file.empty())
	{
		NAME_FILE chosen;
		if (!chosen.Read(record.name_file))
		{
			record.file_name = record.name_file;
			error = "This is not a MODFLOW name file: each line names a file type, a unit and a file, the listing "
			        "file (LIST) first.";
			return 0;
		}
		record.bas_name = record.file_name = chosen.BAS_Path();
		if (record.bas_name.empty())
		{
			record.file_name = record.name_file;
			error = "The name file lists no basic package (BAS) file.";
			return 0;
		}
	}
	if (!import.Read_Basic(record.file_name, units, error, record.name_file))
		return 0;
	// The data set read is the one of the name file found, whichever way it was chosen.
	record.name_file = import.names.Found() ? import.names.Path() : std::string();
	record.data_set = import.Data_Set_Files(record.bas_name);
	std::copy(import.iunit, import.iunit + MODFLOW_PACKAGE_SLOTS, record.iunit);
	record.itmuni = import.itmuni;
	// Constant heads that change in time need a second stress period.
	record.chd_option = import.Stress_Period_Count();
	record.stress_periods.clear();
	for (STRESS_PERIOD *period = import.stress_periods.First(); period; period = import.stress_periods.Next())
		record.stress_periods.push_back(*period);
	return 1;
}

std::string MODFLOW_IMPORT_SERVICE::Package_File(imp_struc &record, int slot)
{
	return import.Package_File(slot, record.bas_name);
}

int MODFLOW_IMPORT_SERVICE::Read_Layers(imp_struc &, const char *file, std::string &error)
{
	return import.Read_Layers(file ? file : "", error);
}

void MODFLOW_IMPORT_SERVICE::Set_Layer_Elevations(imp_struc &)
{
	if (layers_asked)
		import.Set_Layer_Elevations(&layers.elevations);
	else
		import.Set_Layer_Elevations();
	layers_asked = 0;
}

int MODFLOW_IMPORT_SERVICE::Read_Package(imp_struc &record, int slot, const char *file, MODEL_UNITS &units,
                                         std::string &error)
{
	import.x_base = record.x_min;
	import.y_base = record.y_min;
	return import.Read_Package(slot, file ? file : "", units, record.significant_digits, error);
}

int MODFLOW_IMPORT_SERVICE::K_Count(imp_struc &)
{
	return import.K_Count();
}

int MODFLOW_IMPORT_SERVICE::Transient(imp_struc &)
{
	return import.Transient();
}

std::vector<std::string> MODFLOW_IMPORT_SERVICE::Report(imp_struc &)
{
	// Before the project is written, the periods it will derive are known too.
	import.Report_Periods();
	return import.report;
}

std::vector<std::string> MODFLOW_IMPORT_SERVICE::Report_Before_Asking(imp_struc &)
{
	import.Check_Before_Asking();
	return import.report;
}

int MODFLOW_IMPORT_SERVICE::Write_Project(imp_struc &record, std::string &error)
{
	return import.Write_Project(Project_File_For(record.target_name), error);
}

void MODFLOW_IMPORT_SERVICE::Release(imp_struc &)
{
	import.Release();
	layers_asked = 0;
}

UIW_WINDOW *MODFLOW_IMPORT_SERVICE::Base_Point_Window(double *x_min, double *y_min, MODEL_UNITS *units, EVENT_TYPE ok,
                                                      EVENT_TYPE cancel)
{
	return new MODEL_BASE_POINT_WINDOW(ok, cancel, x_min, y_min, units);
}

// The dialogs of the later steps belong to the grid and property subsystems. Each maker
// below is where its window goes in; until then the sequence goes on as if the dialog had
// been confirmed.
//
// The layer elevations: the elevations of the block-centred-flow file, in its order, with
// the surfaces no array gave open for the user; once confirmed they come back bottom-up.
UIW_WINDOW *MODFLOW_IMPORT_SERVICE::Elevations_Window(imp_struc &, const char *length_unit, EVENT_TYPE ok,
	EVENT_TYPE cancel)
{
	BCF_FSM *reader = import.Layer_Reader();
	if (!reader)
		return nullptr;
	layers = BCF_LAYER_DATA();
	layers.NL = static_cast<int>(reader->Layer_Types().size());
	layers.types = reader->Layer_Types();
	layers.flags = import.known;
	layers.elevations = import.elevations;
	layers_asked = 1;
	return Make_Import_Elevations_Window(&layers, length_unit, ok, cancel);
}

// The conductivity zones: K_PROPERTY_DATABASE_WINDOW on import.conductivity (K_PROPERTY
// records, zone n at position n) and the units, posting `ok` or `cancel`.
UIW_WINDOW *MODFLOW_IMPORT_SERVICE::K_Database_Window(imp_struc &, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel)
{
	return Make_K_Database_Window(&import.conductivity, units, ok, cancel);
}

// The storage: DEFAULT_STORAGE_WINDOW on import.storage (it defines the STORAGE_PROPERTY
// records) and the units, posting `ok` or `cancel`.
UIW_WINDOW *MODFLOW_IMPORT_SERVICE::Default_Storage_Window(imp_struc &, MODEL_UNITS *units, EVENT_TYPE ok,
	EVENT_TYPE cancel)
{
	return Make_Default_Storage_Window(&import.storage, units, ok, cancel);
}

LEVANTO_IMPORT_SERVICE &LEVANTO_Service()
{
	static LEVANTO_IMPORT_SERVICE levanto;
	return levanto;
}

void Install_Import_Services()
{
	static MODFLOW_IMPORT_SERVICE modflow;
	Set_MODFLOW_Import_Services(&modflow);
	Set_LEVANTO_Import_Services(&LEVANTO_Service());
}
