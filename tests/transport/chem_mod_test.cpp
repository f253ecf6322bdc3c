// The chemical reaction settings' per-layer values follow the layers when the grid editor
// inserts or deletes one.
#include "core/chemset.h"
#include "core/units.h"
#include "transport/chem_mod.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Layers(CHEMICAL_REACTION_SETTINGS &settings, int array, int n)
{
	return std::vector<double>(settings.Array(array), settings.Array(array) + n);
}

void Number(CHEMICAL_REACTION_SETTINGS &settings, int n)
{
	for (int a = 0; a < CHEMICAL_REACTION_SETTINGS::ARRAYS; ++a)
		for (int k = 0; k < n; ++k)
			settings.Array(a)[k] = 10 * a + k;
}

TEST(ChemicalReactionLayers, AnInsertedLayerTakesTheValuesOfTheLayerItWasSplitFrom)
{
	MODEL_UNITS units;
	CHEMICAL_REACTION_SETTINGS settings(&units);
	Number(settings, 4);
	// Position 3 of 4 layers: the new layer has index 2; five layers now.
	CHEMICAL_REACTION_EDIT_MODULE::Shift_For_Insert(settings, 3, 5);
	EXPECT_EQ(Layers(settings, 0, 5), (std::vector<double>{0, 1, 2, 2, 3}));
	EXPECT_EQ(Layers(settings, 4, 5), (std::vector<double>{40, 41, 42, 42, 43}));
}

TEST(ChemicalReactionLayers, ADeletedLayerTakesItsValuesWithIt)
{
	MODEL_UNITS units;
	CHEMICAL_REACTION_SETTINGS above(&units), below(&units);
	Number(above, 5);
	Number(below, 5);
	// Surface 2 of 5 layers; four layers now.
	CHEMICAL_REACTION_EDIT_MODULE::Shift_For_Delete(above, 2, 0, 4);
	EXPECT_EQ(Layers(above, 1, 4), (std::vector<double>{10, 11, 13, 14}));
	CHEMICAL_REACTION_EDIT_MODULE::Shift_For_Delete(below, 2, 1, 4);
	EXPECT_EQ(Layers(below, 1, 4), (std::vector<double>{10, 12, 13, 14}));
}

} // namespace
