// gvdr: the kit's entry builds the application object and runs the program's Main.
#include "kit/ui_app.h"
#include "properties/install.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
	Install_Property_Services();
	return Kit_Entry(argc, argv, Main);
}
