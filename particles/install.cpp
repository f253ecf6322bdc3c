#include "particles/install.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/utf8.h"
#include "particles/reltime.h"

#include "particles/mp3opt.h"
#include "particles/mpv3tran.h"
#include "particles/part_mod.h"
#include "platform/files.h"
#include "shell/module.h"
#include "translate/mp_run.h"

#include <vector>

namespace {

// The overlay's objects as the MODPATH run files read them, in the overlay's order.
class OVERLAY_STARTS : public PARTICLE_STARTS
{
public:
	explicit OVERLAY_STARTS(PARTICLE_OVERLAY *overlay)
	{
		if (overlay)
			for (PARTICLE *object = overlay->First(); object; object = overlay->Next())
				objects.push_back(object);
	}
	int Objects() override { return static_cast<int>(objects.size()); }
	int Direction(int object) override { return objects[static_cast<size_t>(object)]->Get_Direction(); }
	int Count(int object) override { return objects[static_cast<size_t>(object)]->Get_Count(); }
	void Position(int object, int i, double &x, double &y, double &z) override
	{
		POINT_3D at = objects[static_cast<size_t>(object)]->Get_Particle_Position(i);
		x = at.x;
		y = at.y;
		z = at.z;
	}
	double Release_Time(int object, int i) override
	{
		return objects[static_cast<size_t>(object)]->Get_Release_Time(i);
	}

private:
	std::vector<PARTICLE *> objects;
};

PARTICLE_STARTS *Particle_Starts(UIW_WINDOW *owner)
{
	return Overlay_Starts(Ask(owner, RET_PARTICLE_OVERLAY));
}

void Release_Starts(PARTICLE_STARTS *starts)
{
	delete starts;
}

// The name of the project file's folder-less stem with another extension.
std::string Bare_Name(const std::string &path, const char *extension)
{
	std::string name = path.substr(path.find_last_of('/') + 1);
	size_t dot = name.find_last_of('.');
	return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

// What the run files take of the settings.
void Copy_To_Run(const MODPATH_SETTINGS &record, MODPATH_RUN_SETTINGS &run)
{
	run.time = record.reference_time;
	run.tc_factor = record.tc_factor;
	run.output_mode = record.output_mode;
	run.forward_from = record.forward_from;
	run.backward_from = record.backward_from;
	run.weak_sink_option = record.sink_treatment;
	run.discharge_fraction = static_cast<float>(record.discharge_fraction);
}

std::vector<std::string> Load_Settings(const std::string &path, MODPATH_RUN_SETTINGS &run)
{
	std::shared_ptr<MODPATH_SETTINGS> record = std::make_shared<MODPATH_SETTINGS>();
	if (FILE *file = Gv_Open_File(path, "r"))
	{
		record->Read(file, path);
		std::fclose(file);
	}
	// The names of the run's own files, whatever the file said.
	record->flow_terms_name = Bare_Name(path, ".cbf");
	record->forward_name = "forward.in";
	record->backward_name = "backward.in";
	Copy_To_Run(*record, run);
	run.record = record;
	return record->Warnings();
}

std::string Save_Settings(const std::string &path, MODPATH_RUN_SETTINGS &run)
{
	std::shared_ptr<MODPATH_SETTINGS> record = std::static_pointer_cast<MODPATH_SETTINGS>(run.record);
	if (!record)
		return std::string();
	record->sink_treatment = run.weak_sink_option;
	// The run holds it in single precision: its own shortest text is what the file keeps.
	record->discharge_fraction = Gv_Float_Value(run.discharge_fraction);
	// A held file stays as it is (the project's grid file could not be read).
	if (!Gv_Held_Reason(path).empty())
		return std::string();
	// Written beside the old file, which stays whole when the write fails.
	SAFE_FILE out(path);
	if (!out.File() || !record->Write(out.File()) || !out.Commit())
		return Gv_With_Reason("File " + path + " cannot be written", out.Refusal());
	return std::string();
}

// The dialog on a copy of the run's sink treatment, which OK hands back to the run.
class RUN_DISCHARGE_WINDOW : public DISCHARGE_OPTIONS_WINDOW
{
public:
	RUN_DISCHARGE_WINDOW(MODPATH_RUN_SETTINGS &run_, DISCHARGE_OPTIONS *copy_)
		: DISCHARGE_OPTIONS_WINDOW(copy_), run(run_), copy(copy_)
	{
	}
	~RUN_DISCHARGE_WINDOW() override { delete copy; }
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		EVENT_TYPE answer = DISCHARGE_OPTIONS_WINDOW::Event(event);
		if (event.type == OK_EVENT)
		{
			run.weak_sink_option = copy->sink_treatment;
			run.discharge_fraction = copy->discharge_fraction;
		}
		return answer;
	}

private:
	MODPATH_RUN_SETTINGS &run;
	DISCHARGE_OPTIONS *copy;
};

UIW_WINDOW *Discharge_Options(MODPATH_RUN_SETTINGS &run)
{
	DISCHARGE_OPTIONS *copy = new DISCHARGE_OPTIONS;
	copy->sink_treatment = run.weak_sink_option;
	copy->discharge_fraction = run.discharge_fraction;
	return new RUN_DISCHARGE_WINDOW(run, copy);
}

// The reference-time dialog on the run's settings record; OK hands the time to the run,
// whose files are written from it.
class RUN_REFERENCE_WINDOW : public REFERENCE_TIME_WINDOW
{
public:
	RUN_REFERENCE_WINDOW(MODULE *owner, MODPATH_RUN_SETTINGS &run_, MODPATH_SETTINGS *record_, STRESS_PERIOD_LIST *periods,
		int tracked)
		: REFERENCE_TIME_WINDOW(owner, record_, periods, tracked), run(run_), record(record_)
	{
	}
	void OK() override
	{
		// Taken first: closing may delete the window.
		MODPATH_RUN_SETTINGS &target = run;
		MODPATH_SETTINGS *source = record;
		REFERENCE_TIME_WINDOW::OK();
		target.time = source->reference_time;
		target.tc_factor = source->tc_factor;
	}

private:
	MODPATH_RUN_SETTINGS &run;
	MODPATH_SETTINGS *record;
};

// Which time each direction's run is given: a transient run whose reference time is the
// start tracks its backward particles from the end, where they have somewhere to go; the
// forward particles start at the time the settings hold.
int Tracked_Times(MODULE *owner, const MODPATH_RUN_SETTINGS &run)
{
	if (run.time != 0.0 || run.steady)
		return REFERENCE_TIME_WINDOW::SETTINGS_TIME;
	PARTICLE_OVERLAY *overlay = Ask(Ask(owner, RET_OWNER_WINDOW), RET_PARTICLE_OVERLAY);
	int directions[2] = {0, 0}; // backward, forward
	if (overlay)
		for (PARTICLE *object = overlay->First(); object; object = overlay->Next())
			++directions[object->Get_Direction() == PARTICLE::FORWARD ? 1 : 0];
	if (!directions[0])
		return REFERENCE_TIME_WINDOW::SETTINGS_TIME;
	return directions[1] ? REFERENCE_TIME_WINDOW::BACKWARD_FROM_END : REFERENCE_TIME_WINDOW::ALL_FROM_END;
}

UIW_WINDOW *Reference_Time(MODULE *owner, MODPATH_RUN_SETTINGS &run, STRESS_PERIOD_LIST *periods)
{
	std::shared_ptr<MODPATH_SETTINGS> record = std::static_pointer_cast<MODPATH_SETTINGS>(run.record);
	return record ? new RUN_REFERENCE_WINDOW(owner, run, record.get(), periods, Tracked_Times(owner, run)) : nullptr;
}

UIW_WINDOW *Release_Time(MODULE *owner, MODPATH_RUN_SETTINGS &run, STRESS_PERIOD_LIST *periods)
{
	std::shared_ptr<MODPATH_SETTINGS> record = std::static_pointer_cast<MODPATH_SETTINGS>(run.record);
	return record ? new PARTICLE_RELEASE_WINDOW(owner, record.get(), periods) : nullptr;
}

} // namespace

PARTICLE_STARTS *Overlay_Starts(PARTICLE_OVERLAY *overlay)
{
	return new OVERLAY_STARTS(overlay);
}

void Install_Particle_Services()
{
	Set_Module_Maker(KIND_PART, Make_Particle_Module);
	MODPATH_SERVICES &services = MODPATH_Services();
	services.particles = Particle_Starts;
	services.release = Release_Starts;
	Set_Package_Maker(PACKAGE_FOR_MODPATH, ".MPT", Make_MODPATH_Main_Writer);
	services.load_settings = Load_Settings;
	services.save_settings = Save_Settings;
	services.discharge_options = Discharge_Options;
	services.reference_time = Reference_Time;
	services.release_time = Release_Time;
}
