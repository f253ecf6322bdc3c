// The MODPATH run files of a translation: the name file modpath.in, the starting
// locations forward.in and backward.in, the batch-response files forward.pth and
// backward.pth, and the run-batch lines and engine-run ini entries of each tracking
// direction that has particles inside the grid.
#pragma once

#include "shell/prop_mod.h"
#include "translate/runrec.h"

#include <memory>
#include <string>
#include <vector>

class MODEL_DOMAIN;
class PACKAGE_TRANSLATOR;
class PROJECT_INI_FILE;
class UIW_WINDOW;
class RUN_SETTINGS;
class TRANSLATION_DRIVER;
struct RUN_DATA;

// The particle start objects as the run files read them; the particle subsystem hands
// its overlay in through one of these.
class PARTICLE_STARTS
{
public:
	virtual ~PARTICLE_STARTS() {}
	virtual int Objects() = 0;
	// 1 forward, 0 backward.
	virtual int Direction(int object) = 0;
	virtual int Count(int object) = 0;
	// Particle i (1-based) of the object.
	virtual void Position(int object, int i, double &x, double &y, double &z) = 0;
	virtual double Release_Time(int object, int i) = 0;
};

// What the run files take of the MODPATH settings and the discharge options.
struct MODPATH_RUN_SETTINGS
{
	double time = 0.0;      // reference time of a transient run
	int steady = 0;         // the run is steady: MODPATH is given no reference time
	double tc_factor = 1.0; // its time-conversion factor
	std::string budget_file; // the budget file a transient run reads
	int output_mode = 1;
	int forward_from = 1;
	int backward_from = 1;
	int weak_sink_option = 3;
	float discharge_fraction = 0.05f;
	// The particle subsystem's whole settings record, kept from reading to writing.
	std::shared_ptr<void> record;
};

// What the particle subsystem installs for MODPATH runs (besides the maker of the main data
// file's writer, a row of the package table); without it MODPATH is not translated.
struct MODPATH_SERVICES
{
	// The project's particle start objects (the owner answers the particle overlay); the
	// translation hands them back to release when it is done.
	PARTICLE_STARTS *(*particles)(UIW_WINDOW *owner) = nullptr;
	void (*release)(PARTICLE_STARTS *starts) = nullptr;
	// The project's MODPATH settings file (path) read into the run's settings when the run
	// section is entered (the answer: what the file held that is no setting, each with its
	// line), and written from them when it is left (the answer: why it could not be
	// written, or "" when it was; a damaged value the user did not change keeps its text).
	std::vector<std::string> (*load_settings)(const std::string &path, MODPATH_RUN_SETTINGS &settings) = nullptr;
	std::string (*save_settings)(const std::string &path, MODPATH_RUN_SETTINGS &settings) = nullptr;
	// The "Discharge Options" dialog on the run's sink treatment.
	UIW_WINDOW *(*discharge_options)(MODPATH_RUN_SETTINGS &settings) = nullptr;
	// The "Set Reference Time" dialog of a transient run over its stress periods; null
	// when the run holds no MODPATH settings.
	UIW_WINDOW *(*reference_time)(MODULE *owner, MODPATH_RUN_SETTINGS &settings, STRESS_PERIOD_LIST *periods) = nullptr;
	// The particle release dialog over the run's stress periods; null as reference_time.
	UIW_WINDOW *(*release_time)(MODULE *owner, MODPATH_RUN_SETTINGS &settings, STRESS_PERIOD_LIST *periods) = nullptr;
};
MODPATH_SERVICES &MODPATH_Services();

class MODPATH_RUN
{
public:
	MODPATH_RUN(TRANSLATION_DRIVER &driver, RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini);

	// Every run file, the queued batch lines and ini entries, and the old MODPATH output
	// removed. 0 when a file cannot be written, with the reason in Error_Text.
	int Create_MODPATH_Run();
	int Create_MODPATH_In();
	// The starting locations of one direction (0 forward, 1 backward) and, when any lies in
	// the grid, its batch lines; the particles written.
	int Create_MODPATH_Track_File(const std::string &path, int direction);
	int Create_MODPATH_Path_File(const std::string &path, const char *locations, int direction);

	const std::string &Error_Text() const { return error_text; }
	// Lines for the Status window: directions that are not run.
	const std::vector<std::string> &Notes() const { return notes; }
	// Of those, what leaves MODPATH out of the run although it was asked for: said again when
	// the translation ends, since the run's end would not say it.
	const std::vector<std::string> &Left_Out() const { return left_out; }

private:
	int Write(const std::string &path, const std::string &text);
	// Whether the backward particles of a transient run start at the simulation's end: the
	// reference time is the start (0), where backward tracking has nowhere to go.
	int Backward_From_End(const MODPATH_RUN_SETTINGS &mp);
	double Simulation_End();

	TRANSLATION_DRIVER &driver;
	RUN_SETTINGS &settings;
	RUN_DATA &data;
	PROJECT_INI_FILE *ini;
	std::string folder; // with its '/'
	std::string base;   // the project path without its extension
	std::string name;   // the project's file name without its extension
	std::string error_text;
	std::vector<std::string> notes;
	std::vector<std::string> left_out;
};
