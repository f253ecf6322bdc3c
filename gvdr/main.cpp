// gvdr: the kit's entry builds the application object and runs the program's Main.
#include "kit/ui_app.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
	return Kit_Entry(argc, argv, Main);
}
