// QZ_IMPORT: a LEVANTO data set turned, step by step, into the files of a new project. The
// main window keeps one for as long as the program runs and calls its steps from its import
// sequence, with dialogs in between (their answers are fields of this object and stay for
// the next import). Each Import step reads one file with its reader (lv_read.h) and answers
// 1, or 0 with the reason in the error message; a reason of the conversion names the file
// and the line of the record at fault.
//
// The one LEVANTO aquifer becomes one layer (Import_Grid, Import_Thickness), its boundary
// boxes and points active flags, constant heads, rivers and fluxes (Import_Boundaries), its
// property boxes conductivity and storage zones (Import_Properties), and its infiltration
// recharge and evapotranspiration zones, or for a leaky aquifer a stack of three or five
// layers (Import_Recharge). Observation points, wells (of the grid file and of the fluxes)
// and particles are placed in the aquifer's layer. Nothing is written before Write_Project,
// which writes every file of the project whole or none of them.
#pragma once

#include "boundaries/well_ovr.h"
#include "core/gvexcept.h"
#include "core/ordered.h"
#include "core/units.h"
#include "import/impdom.h"
#include "import/lv_read.h"
#include "particles/part_obj.h"
#include "shell/prop_mod.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

// The "Leaky from upper aquifer" answers: upper aquifer thickness, its Kx and Ky, its Kz,
// aquitard thickness.
struct QZ_UPPER_AQUIFER
{
	double value[4] = {10.0, 1.0, 0.1, 1.0};
};

// The "Leaky from upper and lower aquifers" answers: upper aquifer thickness, Kx and Ky, Kz,
// upper aquitard thickness, lower aquifer thickness, Kx and Ky, Kz, lower aquitard thickness.
struct QZ_TWO_AQUIFERS
{
	double value[8] = {10.0, 1.0, 0.1, 1.0, 10.0, 1.0, 0.1, 1.0};
};

// An observation point of the new project: name, place, elevation and its one observation.
struct QZ_OBS_POINT
{
	std::string name;
	double x = 0.0;
	double y = 0.0;
	double z = 0.0;
	double time = 0.0;
	double head = 0.0;
};

class QZ_IMPORT
{
public:
	QZ_IMPORT();
	~QZ_IMPORT();
	QZ_IMPORT(const QZ_IMPORT &) = delete;
	QZ_IMPORT &operator=(const QZ_IMPORT &) = delete;

	// Prepares an import: no model, no message, the lists empty, the highest elevation at
	// the bottom of the double range. The dialogs' answers stay.
	void Reset();
	const char *Get_Error_Message() const { return error_message.c_str(); }
	void Set_Error_Message(const std::string &text) { error_message = text; }
	// What the import left out of the model (wells outside the grid ...), one line each;
	// empty when it kept everything.
	const std::string &Notes() const { return notes; }

	int Import_Grid(const std::string &file);
	int Import_Boundaries(const std::string &file);
	int Import_Observations(const std::string &file);
	int Import_Thickness(const std::string &file);
	int Import_Properties(const std::string &file);
	// The .QAR file as the aquifer needs it: an unconfined aquifer's recharge and
	// evapotranspiration, a leaky one's layers; nothing for a confined aquifer without
	// leakage.
	int Import_Recharge(const std::string &file);
	int Import_Unconfined_Recharge(const std::string &file);
	int Import_Leaky_Recharge(const std::string &file);
	// Places the observation points and makes the wells of the grid file and the fluxes.
	int Write_Observations_And_Wells();
	// Reads the particle file and makes the particles.
	int Import_Particles(const std::string &file);
	// The grid, boundary, property, observation, well and particle files beside the project
	// file, named as the project opens them; 1 when all are written, else 0 with the text
	// naming the file that could not be, and none is changed.
	int Write_Project(const std::string &project_file);
	// The model, the lists and what was placed go; the dialogs' answers stay.
	void Release();

	// Reads and checks every file of the data set that `chosen` (any of its files) belongs
	// to, as the import will, before anything is asked: on a scratch import with this one's
	// answers to the dialogs, and the upper elevation of an unconfined aquifer just above
	// the highest value of the data set. 1 when the import can go on; 0 with the reason in
	// the error message and `file` the file at fault; -1 when a file the import needs is
	// missing, `file` naming it. Nothing of this import changes but its error message and,
	// once the data set can be imported, its notes: what the import will leave out.
	int Check_Data_Set(const std::string &chosen, std::string &file);

	// The first conductivity zone of exactly Kx = kxy and Kz = kz, appended when none is.
	int Find_K_Zone(double kxy, double kz);
	// Gives every cell of the layer that zone; the layer becomes the current one.
	void Set_Layer_K_Zone(int layer, double kxy, double kz);
	// The layer of the LEVANTO aquifer: 0 of 1 or 3 layers, 2 of 5.
	int Mod_Layer() const;
	// Whether the aquifer leaks through the .QAR file's leakances.
	int Leaky() const { return aquifer_type == 0 && (leakage_type == 1 || leakage_type == 2); }

	PROPERTY_LIST recharge_list;
	PROPERTY_LIST et_list;
	PROPERTY_LIST k_list;
	PROPERTY_LIST s_list;
	QZ_UPPER_AQUIFER leaky_upper;
	QZ_TWO_AQUIFERS leaky_both;
	std::unique_ptr<IMPORT_MODEL_DOMAIN> imp_gvdr;
	int num_wells = 0;
	int num_observations = 0;
	std::vector<QZ_WELL> well_list;
	std::vector<QZ_BDY_POINT> flux_list;
	std::vector<QZ_OBS> obs_list;
	MODEL_UNITS units;
	double unconfined_elevation = 0.0;
	int aquifer_type = 0;
	int leakage_type = 0;
	double kz_factor = 0.1;
	double default_ss = 0.0;
	double default_sy = 0.0;
	double highest_elevation = 0.0;

	// What the import placed, written with the project.
	std::vector<QZ_OBS_POINT> obs_points;
	WELL_OVERLAY wells;
	std::unique_ptr<PARTICLE_OVERLAY> particles;

private:
	// Runs a reader made by `make` on the file; 0 with its text when it cannot be opened or
	// its run fails.
	template <class READER, class MAKE> std::unique_ptr<READER> Run_Reader(const std::string &file, MAKE make);
	// 0 with the text "<what> (file <file>, line <line>)".
	int Fail(const std::string &what, const std::string &file, int line);
	void Note(const std::string &text) { notes += text + "\n"; }
	// 0 with the text "The <what> box's id <id> names no entry of the table (1 to <entries>)"
	// when the box's id is not one of 1 to `entries`.
	int Box_Names_Entry(const QZ_BOX &box, int entries, const char *what, const std::string &file);
	// The cells of the current layer whose centres lie in the box, found by the centres of
	// the columns and rows (in increasing order) of the grid read.
	std::vector<CELL *> Cells_In_Box(const QZ_BOX &box);
	// The cell of the layer under (x, y), or null.
	CELL *Cell_Under(int layer, double x, double y);
	// The same for the point of a record of the file; when there is none, a note that the
	// <what> at (x, y) was left out.
	CELL *Cell_Under_Or_Note(int layer, const std::string &what, double x, double y, const std::string &file,
	                         int line);
	void Raise_Highest(double value);

	std::string error_message;
	std::string notes;
	// The centres of the columns (west to east) and of the rows (by row index) of the grid.
	std::vector<double> centre_x;
	std::vector<double> centre_y;
	// The files the records came from, for the texts that name them.
	std::string grid_file;
	std::string boundary_file;
	std::string obs_file;
};

template <class READER, class MAKE> std::unique_ptr<READER> QZ_IMPORT::Run_Reader(const std::string &file, MAKE make)
{
	std::unique_ptr<READER> reader;
	// Memory that runs out ends the reading alone, the import's model as it was.
	try
	{
		GV_MEMORY_JOB job;
		reader.reset(make(file.c_str()));
		if (reader->Run())
			return reader;
		error_message = reader->Get_Error_Message();
	}
	catch (const GV_EXCEPTION &exception)
	{
		error_message = exception.Message();
	}
	catch (const std::bad_alloc &)
	{
		reader.reset();
		error_message = "There is not enough memory to read " + file;
	}
	return nullptr;
}

// The observation-point file of the flow observations (.gvo): the count, then per point its
// name and well name ("name,"), "x y z", the count of observations and "time value" lines.
int Write_QZ_Observation_File(FILE *file, MODEL_DOMAIN *domain, const std::vector<QZ_OBS_POINT> &points);
