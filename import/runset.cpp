/*
 * Writes the run settings as a fixed sequence of rows, filling in the stress periods, run type,
 * layer types, anisotropy and rewetting values from the struct and constants elsewhere. The caller
 * opens and closes the stream.
 */
#include "import/runset.h"

int RUN_SETTINGS_FILE::Write(FILE *file) const
{
	std::fprintf(file, "%i\n", static_cast<int>(stress_periods.size()));
	for (const STRESS_PERIOD &period : stress_periods)
		period.Write(file);
	std::fprintf(file, "%i\n%i\n%i\n", KTR_SOLVER, run_type, CONSTANT_BY_LAYER);
	std::fputs("0\n0\n", file); // initial heads by layer, Surfer grid head files
	// The solvers' defaults: PCG2, SIP, SOR.
	std::fputs("--- PCG SECTION ---\n", file);
	std::fprintf(file, "%i %i %i %f %f\n", 25, 10, 1, 0.01, 0.01);
	std::fprintf(file, "%f %i %i %i %i\n", 1.0, 2, 10, 1, 0);
	std::fputs("--- SIP SECTION ---\n", file);
	std::fprintf(file, "%i %i %f %f %i %f %i\n", 200, 5, 1.0, 0.01, 1, 0.01, 10);
	std::fputs("--- SOR SECTION ---\n", file);
	std::fprintf(file, "%i %f %f %i\n", 50, 1.0, 0.01, 10);
	std::fprintf(file, "%i\n%i\n", RECHARGE_TO_HIGHEST_ACTIVE, 0);
	std::fputs("--- LT SECTION ---\n", file);
	std::fprintf(file, "%i\n", layers);
	for (int layer = 1; layer <= layers; ++layer)
	{
		// Layers count from 1 and the vector from 0: with two types given, layer 3 looks for index
		// 2 and gets type 3. The row count follows layers, so surplus types are not written.
		size_t i = static_cast<size_t>(layer) - 1;
		std::fprintf(file, "%i\n%i\n", layer, i < layer_types.size() ? layer_types[i] : 3);
	}
	// With the struct's defaults this row reads "1.000000 0.100000 1 0 0 0 0".
	std::fprintf(file, "%f %f %i %i %i %i %i\n", wetting_factor, wetting_threshold, wetting_interval, wetting_active, 0,
	             rewet_option, 0);
	std::fputs("0\n", file);   // output control
	// This makes two rows, the first empty; without it the later rows would move up by one.
	std::fputs("\n1\n", file); // no previous-run head file
	std::fprintf(file, "%i\n", layers);
	for (int layer = 1; layer <= layers; ++layer)
	{
		size_t i = static_cast<size_t>(layer) - 1;
		std::fprintf(file, "%f\n", i < anisotropy.size() ? anisotropy[i] : 1.0);
	}
	std::fputs("Print Options\n", file);
	// All 40 options share one row: 0 for options 5 and 6, -1 for the other 38.
	for (int option = 1; option <= PRINT_OPTIONS; ++option)
		std::fprintf(file, "%i ", option == 5 || option == 6 ? 0 : -1);
	std::fputs("\n", file);
	std::fputs("Model Flags\n", file);
	std::fprintf(file, "%i %i %i %i\n", 0, 0, 0, 0);
	std::fputs("--- KTR PCGS SECTION ---\n", file);
	std::fprintf(file, "%i %i %f %f %f\n", 50, 25, 0.01, 0.001, 1.0);
	std::fprintf(file, "%f %i\n", 0.0, 1);
	std::fputs("0\n", file); // ASCII head files
	std::fputs("--- Init Conc Import ---\n", file);
	std::fprintf(file, "%lu\n", static_cast<unsigned long>(SPECIFIED_CONCENTRATIONS));
	std::fputs("0\n0\n", file); // Surfer grid and ASCII concentration files
	// The stream's error flag stays set once a write fails, so this one test covers the calls
	// above.
	return !std::ferror(file);
}
