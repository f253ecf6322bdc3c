// The starting heads of an imported MODFLOW data set. A project starts each layer at one
// head, or every cell at the head a previous run's head file gives it; the import keeps
// the data set's heads by layer where every layer starts level, and otherwise writes them
// whole into a head file of one output time that the project then starts from. A dry cell
// the engine may wet (held as an active cell) starts at its bottom as the engine reads it,
// where the engine finds it dry; its heads go to the file too.
#pragma once

#include <cstdio>
#include <vector>

class IMPORT_MODEL_DOMAIN;
struct FLOW_DATA_SET;

struct STARTING_HEADS
{
	// Every cell's, MODFLOW layer 1 first, [column * rows + row] with row 0 the file's
	// first, as 4-byte reals.
	std::vector<std::vector<float>> heads;
	// Each layer's: the one head of its active cells that are not constant heads, or their
	// mean where they differ; a layer without such cells starts where the first layer with
	// them does.
	std::vector<double> layer_heads;
	// Some layer's cells start at heads of their own.
	int per_cell = 0;
};

// From the basic package's heads (FLOW_DATA_SET::heads) and the cells that start dry
// (BCF_FSM::dry_start), on the model's final surfaces.
STARTING_HEADS Starting_Heads(const IMPORT_MODEL_DOMAIN &model, const FLOW_DATA_SET &read,
                              const std::vector<std::vector<char>> &dry_start);

// The heads as the engines write a head file (each layer a 44-byte header record of time
// step 1, stress period 1, times 0, "            HEAD", columns, rows and layer, then the
// values row after row from row 1, each record between its 4-byte length markers). 1 when
// the file took it all.
int Write_Head_File(FILE *file, const std::vector<std::vector<float>> &heads, int columns, int rows);
