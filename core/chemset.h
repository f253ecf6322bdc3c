// The transport model's sorption and reaction choices with their per-layer parameters, and
// their section "--- CHEMICAL REACTION DATA ---" of the project's chemical reaction settings
// file. The chemical reaction zones of MT3D96 keep their own values in the zone list; the
// per-layer values serve the other engine versions.
#pragma once

#include <cstdio>
#include <string>

class MODEL_UNITS;

class CHEMICAL_REACTION_SETTINGS
{
public:
	enum
	{
		LAYERS = 60
	};
	// Sorption isotherm types.
	enum
	{
		NO_SORPTION,
		LINEAR,
		FREUNDLICH,
		LANGMUIR
	};

	// No reaction; a bulk density of 1700 kg/m3 in the model's mass and length units in
	// every layer, every other value 0.0. The units must be given.
	explicit CHEMICAL_REACTION_SETTINGS(MODEL_UNITS *units);

	// 1700 kg/m3 in the units' mass and length.
	static double Default_Bulk_Density(const MODEL_UNITS &units);

	// The section: the marker line, "%i %i" (isotherm, reaction flag), then the five arrays,
	// ten exact values a line. 1 when the file took it all.
	int Write(FILE *file) const;
	// Reads on from the file's position to the marker line and the section after it. 1 when
	// read; 0 when the marker never comes or the section is damaged (a missing line or value,
	// a type outside its range): the settings are then left as they were, and why says what
	// was wrong when it is given.
	int Read(FILE *file, std::string *why = nullptr);

	// Sorption type or decay chosen.
	void Update_Reaction_Flag() { reaction = sorption_type | decay; }

	MODEL_UNITS *_model_units;
	int reaction = 0;     // non-zero when a sorption type or decay is chosen
	int sorption_type = 0; // ISOTHM: 0 none, 1 linear, 2 Freundlich, 3 Langmuir
	int decay = 0;        // IREACT: 1 radioactive decay or biodegradation
	// One value per layer. The dialog numbers them from the top (element 0 = layer 1); the
	// layer insertions and deletions of the zone module shift them as model layer indexes.
	double bulk_density[LAYERS];
	double first_sorption[LAYERS];
	double second_sorption[LAYERS];
	double dissolved_rate[LAYERS];
	double sorbed_rate[LAYERS];

	// The five arrays in their file order.
	double *Array(int which);
	static const int ARRAYS = 5;
};
