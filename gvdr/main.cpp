// gvdr: the kit's entry builds the application object and runs the program's Main.
#include "annotate/install.h"
#include "boundaries/install.h"
#include "calibration/install.h"
#include "contour/cn_inst.h"
#include "grid/install.h"
#include "import/install.h"
#include "kit/ui_app.h"
#include "particles/install.h"
#include "particles/pl_install.h"
#include "platform/files.h"
#include "properties/install.h"
#include "results/install.h"
#include "results/zbud_mod.h"
#include "shell/drawinst.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "translate/install.h"
#include "transport/install.h"

#include <csignal>
#include <string>

int main(int argc, char **argv)
{
	// A file-size limit fails the write that meets it, which the start, the save or the run
	// reports, rather than ending the program silently, the user's work with it: before
	// anything is written, a message of the kit's or the log.
	std::signal(SIGXFSZ, SIG_IGN);
	// argv[0] becomes the program's own file, absolute, as a Windows program receives it:
	// the start and the main window find the controller and the data files beside it,
	// however the program was started (a relative path, a symbolic link, PATH).
	static std::string self = Gv_Program_Path(argc > 0 ? argv[0] : nullptr);
	if (argc > 0 && !self.empty())
		argv[0] = self.data();
	// The device settings file brings back the printer device.
	Install_Print_Devices();
	Install_Graphics_Services();
	Install_Splash_Windows();
	Install_Property_Services();
	Install_Import_Services();
	Install_Print_Window();
	Install_Boundary_Services();
	Install_Annotation_Services();
	Install_Grid_Services();
	Install_Contour_Services();
	Install_Translate_Services();
	Install_Result_Services();
	Install_Zone_Budget_Services();
	Install_Pathline_Services();
	Install_Transport_Services();
	Install_Particle_Services();
	Install_Calibration_Services();
	return Kit_Entry(argc, argv, Main);
}
