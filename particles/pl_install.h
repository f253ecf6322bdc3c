// What the pathline display puts into the program at start: the results module's maker of
// the "Pathline Overlay" and the pathline view of the results (mode 19, "&Pathlines").
#pragma once

void Install_Pathline_Services();
