// What the model-import subsystem puts into the shell at start-up: the MODFLOW import behind
// the main window's import sequence (its readers, the import model and its dialogs). The
// program calls Install_Import_Services before its main window exists; tests call it too.
#pragma once

#include "grid/cube_elv.h"
#include "import/lv_import.h"
#include "import/mfmpstct.h"
#include "shell/import.h"

// The MODFLOW import as the main window's sequence asks for it: every package reader, the
// new project's files and the base-point dialog. The elevations, K database and default
// storage dialogs come from the grid and property subsystems.
class MODFLOW_IMPORT_SERVICE : public MODFLOW_IMPORT_SERVICES
{
public:
	int Read_Basic(imp_struc &record, MODEL_UNITS &units, std::string &error) override;
	int Reads_Before_Asking() override { return 1; }
	std::vector<std::string> Name_Files_For(const std::string &bas) override { return NAME_FILE::Find_All_For(bas); }
	std::string Package_File(imp_struc &record, int slot) override;
	int Read_Layers(imp_struc &record, const char *file, std::string &error) override;
	void Set_Layer_Elevations(imp_struc &record) override;
	int Read_Package(imp_struc &record, int slot, const char *file, MODEL_UNITS &units, std::string &error) override;
	int K_Count(imp_struc &record) override;
	int Transient(imp_struc &record) override;
	std::vector<std::string> Report(imp_struc &record) override;
	std::vector<std::string> Report_Before_Asking(imp_struc &record) override;
	int Write_Project(imp_struc &record, std::string &error) override;
	void Release(imp_struc &record) override;
	UIW_WINDOW *Base_Point_Window(double *x_min, double *y_min, MODEL_UNITS *units, EVENT_TYPE ok,
	                              EVENT_TYPE cancel) override;
	UIW_WINDOW *Elevations_Window(imp_struc &record, const char *length_unit, EVENT_TYPE ok,
	                              EVENT_TYPE cancel) override;
	UIW_WINDOW *K_Database_Window(imp_struc &record, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel) override;
	UIW_WINDOW *Default_Storage_Window(imp_struc &record, MODEL_UNITS *units, EVENT_TYPE ok,
	                                   EVENT_TYPE cancel) override;

	MODFLOW_IMPORT import;

private:
	// The layers of the elevations dialog, and whether it was shown (its table, bottom-up
	// once confirmed, is then the one applied).
	BCF_LAYER_DATA layers;
	int layers_asked = 0;
};

// The LEVANTO import as the main window's sequence asks for it: the steps of QZ_IMPORT on
// the files it names, the new project's files, and the dialogs of the import with the
// import's own units.
class LEVANTO_IMPORT_SERVICE : public LEVANTO_IMPORT_SERVICES
{
public:
	void Reset() override { import.Reset(); }
	int Check_Data_Set(const char *chosen, std::string &error, std::string &file) override;
	int Import_Grid(const char *file, std::string &error) override;
	int Import_Boundaries(const char *file, std::string &error) override;
	int Import_Observations(const char *file, std::string &error) override;
	int Import_Thickness(const char *file, std::string &error) override;
	int Import_Properties(const char *file, std::string &error) override;
	int Import_Recharge(const char *file, std::string &error) override;
	int Write_Observations_And_Wells(const char *target, std::string &error) override;
	int Import_Particles(const char *file, const char *target, std::string &error) override;
	int Write_Project(const char *target, std::string &error) override;
	void Release() override { import.Release(); }
	int Leaky_Above_Only(const char *qar_file) override;
	int Aquifer_Type() override { return import.aquifer_type; }
	int Leakage_Kind() override { return import.leakage_type; }
	void Copy_Units(MODEL_UNITS &units) override { units = import.units; }
	std::string Notes() override { return import.Notes(); }
	UIW_WINDOW *Window(LEVANTO_WINDOW window, MODEL_UNITS *units, EVENT_TYPE ok, EVENT_TYPE cancel) override;

	QZ_IMPORT import;
};

// The program's one of each, as Install_Import_Services puts them into the shell.
LEVANTO_IMPORT_SERVICE &LEVANTO_Service();

void Install_Import_Services();
