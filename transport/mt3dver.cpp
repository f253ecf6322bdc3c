#include "transport/mt3dver.h"

#include "platform/files.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "translate/engine.h"

int Selected_MT3D_Version()
{
	ENGINE_LIST engines;
	if (!engines.Read("engine.dat"))
	{
		std::string path = Gv_Find_File(program_folder, "engine.dat");
		engines.Read(path.empty() ? std::string(program_folder) + "engine.dat" : path);
	}
	return engines.MT3D_Version(engine_selections);
}
