// What the annotation subsystem puts into the shell at start-up: the module of mode 31 and
// the navigator's "Overlay Control" window. The program calls it before its main window
// exists; tests call it too.
#pragma once

void Install_Annotation_Services();
