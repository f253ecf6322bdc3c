// Targets of the particle subsystem's files: the particle file of a project, read into the
// overlay, its objects' particles walked and written again; the MODPATH settings file; the
// stress periods the release and reference time windows convert times with.
#include "fuzz.h"

#include "core/cube_def.h"
#include "particles/mp3opt.h"
#include "particles/part_obj.h"
#include "particles/reltime.h"

GV_FUZZ_TARGET(particles)
{
	static MODEL_DOMAIN model(3, 3, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0);
	FUZZ_STREAM in(data, size);
	PARTICLE_OVERLAY overlay;
	PARTICLE_OVERLAY::Set_Model(&model);
	std::string error;
	if (overlay.Read(in.File(), &error))
	{
		for (PARTICLE *object = overlay.First(); object; object = overlay.Next())
		{
			for (int k = 1; k <= object->Get_Count(); ++k)
			{
				object->Get_Particle_Position(k);
				object->Get_Release_Time(k);
			}
			// Is_Near walks every particle of the object: asked at its first and its last,
			// not at each, the harness stays linear in the count.
			for (int k : {1, object->Get_Count()})
			{
				POINT_3D at = object->Get_Particle_Position(k);
				object->Is_Near(at.x, at.y, at.z);
			}
		}
		overlay.Write(Fuzz_Sink());
	}
	PARTICLE_OVERLAY::Set_Model(nullptr);
	return 0;
}

GV_FUZZ_TARGET(modpath_settings)
{
	FUZZ_STREAM in(data, size);
	MODPATH_SETTINGS settings;
	if (settings.Read(in.File()))
		settings.Write(Fuzz_Sink());
	return 0;
}

GV_FUZZ_TARGET(stress_periods)
{
	STRESS_PERIOD_TABLE table(Fuzz_Write("site.gvr", data, size));
	// Times before, inside and far after the periods, each way.
	for (double t : {-1.0, 0.0, 0.5, 10.0, 1.0e6, 1.0e300})
	{
		int period = 0, step = 0;
		double relative = 0.0, back = 0.0;
		if (table.Absolute_To_Relative(t, period, step, relative))
			table.Relative_To_Absolute(period, step, relative, back);
	}
	for (int period = 1; period <= table.Periods() && period <= 8; ++period)
	{
		double t = 0.0;
		for (int step : {1, 2, 5000})
			table.Relative_To_Absolute(period, step, 0.5, t);
	}
	return 0;
}
