// What the property subsystem puts into the shell at start-up: the readers of the property
// file's four tables. The program calls it before its main window exists; tests call it too.
#pragma once

void Install_Property_Services();
