// Targets of the observation points' files: the observation-point file read into a list,
// its points located, walked and written again; the point import; the per-point ASCII
// import of the point dialog.
#include "fuzz.h"

#include "boundaries/obs_list.h"
#include "calibration/calbtran.h"
#include "calibration/obs_imp.h"
#include "calibration/obs_tbl.h"
#include "core/cube_def.h"

namespace {

FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

MODEL_DOMAIN &Model()
{
	static MODEL_DOMAIN model(3, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0);
	return model;
}

// What every consumer does with a list: the valid walk, the counts, the package lines.
void Use(OBSERVATION_LIST &list)
{
	for (OBS_POINT *p = list.First(1); p; p = list.Next(1))
	{
		double x = -1.0, y = -1.0, z = -1.0;
		p->Check_Location(&Model(), x, y, z);
		INVALID_OBS(p, x, y, z).Error_Lines();
	}
	list.Get(2, 1);
	list.Count(1);
	for (OBS_POINT *p = list.First(); p; p = list.Next())
	{
		int layer, column, row;
		CALB_TRANSLATOR::Locate_Cell(&Model(), p, layer, column, row);
	}
	list.Write(Sink());
}

} // namespace

GV_FUZZ_TARGET(observation_points)
{
	FUZZ_STREAM in(data, size);
	OBSERVATION_LIST list(&Model(), OBSERVATION_LIST::FLOW);
	list.Read(in.File());
	Use(list);
	return 0;
}

GV_FUZZ_TARGET(observation_import)
{
	std::string path = Fuzz_Write("points.txt", data, size);
	OBSERVATION_LIST list(&Model(), OBSERVATION_LIST::CONCENTRATION);
	INVALID_OBS_LIST invalid;
	Import_Observation_Points(path, list, invalid);
	Import_Observation_Points(path, list, invalid);
	Use(list);
	return 0;
}

GV_FUZZ_TARGET(observation_pairs)
{
	std::string path = Fuzz_Write("pairs.txt", data, size);
	std::vector<OBSERVATION> pairs;
	int stopped_at = 0;
	std::string word;
	Read_Observation_Pairs(path, pairs, stopped_at, word);
	return 0;
}
