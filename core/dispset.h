// The per-layer dispersion parameters of the transport model and their section
// "--- DISPERSION DATA ---" of the project's dispersion settings file. The longitudinal
// dispersivity itself is a zone property of the cells.
#pragma once

#include <cstdio>
#include <string>

class DISPERSION_SETTINGS
{
public:
	enum
	{
		LAYERS = 60,
		ARRAYS = 3
	};

	// Every value 0.0.
	DISPERSION_SETTINGS();

	// The marker line, then the three arrays, ten exact values a line. 1 when the file took
	// it all.
	int Write(FILE *file) const;
	// Reads on from the file's position to the marker line and the section after it. 1 when
	// read; 0 when the marker never comes or the section is damaged (a missing line or value,
	// a value that is not a finite number): the settings are then left as they were, and why
	// says what was wrong when it is given.
	int Read(FILE *file, std::string *why = nullptr);

	// The arrays in their file order; null outside 0..2.
	double *Array(int which);
	const double *Array(int which) const { return const_cast<DISPERSION_SETTINGS *>(this)->Array(which); }

	// One value per model layer, index 0 the bottom layer.
	double horizontal_ratio[LAYERS]; // horizontal transverse to longitudinal dispersivity
	double vertical_ratio[LAYERS];   // vertical transverse to longitudinal dispersivity
	double diffusion[LAYERS];        // molecular diffusion coefficient, length squared per time
};
