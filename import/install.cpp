#include "import/install.h"

#include "core/numfmt.h"
#include "import/basept.h"

#include <algorithm>

namespace {

// The packages the sequence reads by slot, named as the engines name them.
const char *Package_Name(int slot)
{
	switch (slot)
	{
	case 1:
		return "WEL";
	case 2:
		return "DRN";
	case 3:
		return "RIV";
	case 4:
		return "EVT";
	case 6:
		return "GHB";
	case 7:
		return "RCH";
	case 15:
		return "HFB";
	case 19:
		return "CHD";
	default:
		return "unknown";
	}
}

} // namespace

int MODFLOW_IMPORT_SERVICE::Read_Basic(imp_struc &record, MODEL_UNITS &units, std::string &error)
{
	if (!import.Read_Basic(record.file_name, units, error))
		return 0;
	std::copy(import.iunit, import.iunit + MODFLOW_PACKAGE_SLOTS, record.iunit);
	// Constant heads that change in time need a second stress period.
	record.chd_option = import.Stress_Period_Count();
	return 1;
}

int MODFLOW_IMPORT_SERVICE::Read_Layers(imp_struc &, const char *file, std::string &error)
{
	return import.Read_Layers(file ? file : "", error);
}

void MODFLOW_IMPORT_SERVICE::Set_Layer_Elevations(imp_struc &)
{
	import.Set_Layer_Elevations();
}

int MODFLOW_IMPORT_SERVICE::Read_Package(imp_struc &record, int slot, const char *file, MODEL_UNITS &units,
                                         std::string &error)
{
	if (slot == 0)
	{
		import.x_base = record.x_min;
		import.y_base = record.y_min;
		return import.Read_Conductivities(file ? file : "", units, record.significant_digits, error);
	}
	error = Gv_Format("The %s package cannot be imported yet.", Package_Name(slot));
	return 0;
}

int MODFLOW_IMPORT_SERVICE::K_Count(imp_struc &)
{
	return import.K_Count();
}

int MODFLOW_IMPORT_SERVICE::Write_Project(imp_struc &, std::string &error)
{
	error = "The imported project cannot be written yet.";
	return 0;
}

void MODFLOW_IMPORT_SERVICE::Release(imp_struc &)
{
	import.Release();
}

UIW_WINDOW *MODFLOW_IMPORT_SERVICE::Base_Point_Window(double *x_min, double *y_min, MODEL_UNITS *units, EVENT_TYPE ok,
                                                      EVENT_TYPE cancel)
{
	return new MODEL_BASE_POINT_WINDOW(ok, cancel, x_min, y_min, units);
}

// The dialogs of the later steps belong to other subsystems; without them the import goes
// on as if each had been confirmed.
UIW_WINDOW *MODFLOW_IMPORT_SERVICE::Elevations_Window(imp_struc &, const char *, EVENT_TYPE, EVENT_TYPE)
{
	return nullptr;
}

UIW_WINDOW *MODFLOW_IMPORT_SERVICE::K_Database_Window(imp_struc &, MODEL_UNITS *, EVENT_TYPE, EVENT_TYPE)
{
	return nullptr;
}

UIW_WINDOW *MODFLOW_IMPORT_SERVICE::Default_Storage_Window(imp_struc &, MODEL_UNITS *, EVENT_TYPE, EVENT_TYPE)
{
	return nullptr;
}

void Install_Import_Services()
{
	static MODFLOW_IMPORT_SERVICE modflow;
	Set_MODFLOW_Import_Services(&modflow);
}
