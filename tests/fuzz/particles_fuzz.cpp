// Targets of the particle subsystem's files: the particle file of a project, read into the
// overlay, its objects' particles walked and written again; the MODPATH settings file.
#include "fuzz.h"

#include "core/cube_def.h"
#include "particles/mp3opt.h"
#include "particles/part_obj.h"

namespace {

FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

} // namespace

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
			for (int k = 1; k <= object->Get_Count(); ++k)
			{
				POINT_3D at = object->Get_Particle_Position(k);
				object->Is_Near(at.x, at.y, at.z);
				object->Get_Release_Time(k);
			}
		overlay.Write(Sink());
	}
	PARTICLE_OVERLAY::Set_Model(nullptr);
	return 0;
}

GV_FUZZ_TARGET(modpath_settings)
{
	FUZZ_STREAM in(data, size);
	MODPATH_SETTINGS settings;
	if (settings.Read(in.File()))
		settings.Write(std::fopen("/dev/null", "w"));
	return 0;
}
