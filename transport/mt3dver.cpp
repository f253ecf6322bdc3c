/*
 * Rereads the engine list on each call and matches it with the current engine selections.
 */
#include "transport/mt3dver.h"

#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "translate/engine.h"

int Selected_MT3D_Version()
{
	ENGINE_LIST engines;
	engines.Read_Project_List(program_folder);
	return engines.MT3D_Version(engine_selections);
}
