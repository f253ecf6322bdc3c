// Which MT3D version the project runs: the transport engine the project chose from the
// engine list ("engine.dat" of the current folder, else of the program folder).
#pragma once

// 3 MT3D96, 2 MT3D 1.86, 4 MT3D 1.5, 1 MT3D 1.1, -1 none (or no engine list).
int Selected_MT3D_Version();
