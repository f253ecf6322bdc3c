// The run's word on cells MODFLOW took out of the flow: the engine-run controller counts,
// in the listing, the cells it made no-flow because all their conductances are 0 and the
// cells that went dry and stayed dry, and logs one warning; the program that started the
// run reads the two counts back to tell whether any active cell was left.
#pragma once

#include <string>

// "no-flow cells: <n> (all their conductances are 0); dry cells: <m>"
std::string Lost_Cells_Warning(int no_flow, int dry);

// The two counts of such a warning, wherever it stands in the text (the engine's name may
// come first). 0 when the text holds no such warning.
int Read_Lost_Cells(const std::string &text, int &no_flow, int &dry);
