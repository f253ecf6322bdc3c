// Fuzz targets of the result and transport settings readers: the zone budget zone file, the
// chemical reaction section and the velocity settings.
#include "fuzz.h"

#include "core/chemset.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "results/vl_sett.h"
#include "results/zbud_file.h"

namespace {

FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

} // namespace

GV_FUZZ_TARGET(zone_file)
{
	// A read changes the cells' zones: each input gets a model of its own.
	MODEL_DOMAIN domain(3, 3, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0);
	ZONE_LIST zones;
	std::string why;
	std::string path = Fuzz_Write("site.gvz", data, size);
	if (Read_Zone_File(path, &domain, zones, why) == ZONE_FILE_READ)
		Write_Zone_File(Fuzz_Folder() + "copy.gvz", &domain, zones);
	return 0;
}

GV_FUZZ_TARGET(chem_settings)
{
	FUZZ_STREAM in(data, size);
	MODEL_UNITS units;
	CHEMICAL_REACTION_SETTINGS settings(&units);
	std::string why;
	if (settings.Read(in.File(), &why))
		settings.Write(Sink());
	return 0;
}

GV_FUZZ_TARGET(velocity_settings)
{
	FUZZ_STREAM in(data, size);
	VELOCITY_SETTINGS settings;
	if (settings.Load(in.File()))
		settings.Save(Sink());
	return 0;
}
