// Fuzz targets of the result and transport settings readers: the zone budget zone file, the
// chemical reaction section, the velocity settings and the contour layers' settings.
#include "fuzz.h"

#include <cstdlib>

#include "contour/cn_sett.h"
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

GV_FUZZ_TARGET(contour_settings)
{
	// The head difference's settings read the plain contour settings and a key of their own.
	FUZZ_STREAM in(data, size);
	HG_SETTINGS settings;
	settings.Load(in.File());
	// The levels the tracer would walk: the regular ones and the custom ones, each a
	// thousand at most, whatever the file said.
	size_t levels = 0;
	for (const double *level = settings.First_By_Type(); level; level = settings.Next_By_Type())
		if (++levels > 2 * static_cast<size_t>(CN_MOST_LEVELS))
			std::abort();
	FILE *out = std::tmpfile();
	settings.Save(out);
	std::fclose(out);
	return 0;
}
