// Fuzz targets of the transport files: the dispersion section, and the schedule, zone and
// transport-active files of a project, each read into a small model of its own.
#include "fuzz.h"

#include "core/cube_def.h"
#include "core/units.h"
#include "transport/trn_file.h"

namespace {

FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

// The first byte picks the file kind; the rest is the file.
int Read_Transport_Bytes(const uint8_t *data, size_t size)
{
	if (size == 0)
		return 0;
	static const int KINDS[] = {TRANSPORT_RCH_CONC, TRANSPORT_EVT_CONC, TRANSPORT_SOURCE_CONC, TRANSPORT_CONST_CONC,
		TRANSPORT_INITIAL_CONC, TRANSPORT_ACTIVE, TRANSPORT_DISPERSIVITY, TRANSPORT_CHEM_ZONES};
	int kind = KINDS[data[0] % (sizeof KINDS / sizeof KINDS[0])];
	MODEL_DOMAIN domain(3, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0);
	MODEL_UNITS units;
	TRANSPORT_TABLES tables(&units);
	TRANSPORT_DATA model = tables.Data(&domain);
	FUZZ_STREAM in(data + 1, size - 1);
	std::string why;
	if (Read_Transport_File(in.File(), model, kind, &why) == TRANSPORT_READ)
		Write_Transport_File(Sink(), model, kind);
	return 0;
}

} // namespace

GV_FUZZ_TARGET(dispersion_settings)
{
	FUZZ_STREAM in(data, size);
	DISPERSION_SETTINGS settings;
	std::string why;
	if (settings.Read(in.File(), &why))
		settings.Write(Sink());
	return 0;
}

GV_FUZZ_TARGET(transport_files)
{
	return Read_Transport_Bytes(data, size);
}
