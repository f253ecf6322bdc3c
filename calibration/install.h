// What the calibration subsystem puts into the program at start-up: the flow (mode 30) and
// concentration (mode 33) observation input modules, the invalid-observation report, the
// calibration package of the translation and the clearing of the observation selection by
// the results module.
#pragma once

void Install_Calibration_Services();
