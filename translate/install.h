// What the translation subsystem puts into the shell at start-up: the run module of mode 15
// and the "Numeric Engines" dialog of the main menu.
#pragma once

void Install_Translate_Services();
