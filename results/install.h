// What the results subsystem puts into the shell at start-up: the results module of the
// result modes (12, 16 to 29, 40, 43) and the elevation module of mode 41, which the
// results mode borrows for its mode 40.
#pragma once

void Install_Result_Services();
