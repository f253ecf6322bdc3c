// Printing the map view: the drawing manager's full redraw through the printer device, as
// the main window's print command runs it, without an X server.
#include "prnfix.h"

#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "graphics/grid_layr.h"
#include "graphics/scrndev.h"
#include "kit/ui_dsp.h"
#include "kit/ui_win.h"

#include <fstream>

TEST(PrintMap, TheRedrawThroughThePrinterPutsTheGridOnOnePage)
{
	SCRATCH_FOLDER scratch;
	NO_CUPS no_cups;
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = UI_WINDOW_OBJECT::display;
	UI_WINDOW_OBJECT::display = &display;
	Project_Info().title_block = (unsigned char)(1);
	Project_Info().colour_legend = (unsigned char)(0);
	{
		WORLD_VIEW view;
		SCREEN_DEVICE screen(&view);
		screen.Set_World_Min(0.0, 0.0);
		screen.Set_World_Max(100.0, 100.0);
		screen.Reset_View();
		MODEL_DOMAIN domain(2, 2, 1, 0.0, 0.0, 0.0, 50.0, 50.0, 10.0);
		DRAWING_MANAGER *manager = new DRAWING_MANAGER;
		manager->trueRegion = UI_REGION{0, 0, 199, 99};
		manager->Set_Device(&screen);
		GRID_LAYER *grid = new GRID_LAYER;
		grid->Set_Domain(&domain);
		manager->Add(grid, 1);
		manager->Event(UI_EVENT(REDRAW_VIEW));

		PRINTER_DEVICE printer(&view);
		printer.Use_Printer(new PRINTER_DC(Pdf_File_Printer(), Test_Page(100, 100, 1000, 1200), PRINTER_MODE()));
		printer.Set_Output_File(scratch.File("map.pdf").c_str());
		manager->Set_Device(&printer);
		manager->Event(UI_EVENT(REDRAW_VIEW));
		manager->Set_Device(&screen);
		EXPECT_EQ(printer.Job_Error(), "");

		PRINTER_DC *dc = printer.Display()->DC();
		ASSERT_EQ(dc->Page_Count(), 1);
		GDI_BITMAP page(1000, 1200);
		ASSERT_TRUE(dc->Render_Page(0, &page));
		// The grid's middle lines and its border, where the pass's mapping put the world (the
		// page frame left the frame's layout behind).
		printer.Compute_Scale();
		int middle_x = Trunc_Int(printer.World_To_Device_X(50.0));
		int middle_y = Trunc_Int(printer.World_To_Device_Y(50.0));
		int top = Trunc_Int(printer.World_To_Device_Y(100.0));
		int left = Trunc_Int(printer.World_To_Device_X(0.0));
		EXPECT_GT(middle_x, 300);
		EXPECT_LT(middle_x, 700);
		EXPECT_EQ(page.Pixel(middle_x, middle_y + 60), 0u);
		EXPECT_EQ(page.Pixel(middle_x + 60, middle_y), 0u);
		EXPECT_EQ(page.Pixel(left + 30, top), 0u);
		EXPECT_EQ(page.Pixel(middle_x + 30, middle_y + 30), 0xFFFFFFu);
		// The page's frame.
		EXPECT_EQ(page.Pixel(500, 100), 0u);
		EXPECT_EQ(page.Pixel(100, 500), 0u);

		std::ifstream in(scratch.File("map.pdf"), std::ios::binary);
		std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
		EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
		delete manager;
	}
	UI_WINDOW_OBJECT::display = saved_display;
}
