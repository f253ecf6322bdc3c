// The fixture of the grid editor's window tests: the grid navigator's fixture (the real main
// window with a uniform model, the program's own loop step, clicks on the map at world
// points) with the grid edit module in mode 1 and a project path in the test's folder.
#pragma once

#include "tests/shell/navtest.h"

#include "core/gridsvc.h"
#include "graphics/grid_layr.h"
#include "grid/grid_edi.h"
#include "grid/install.h"
#include "widgets/helpsys.h"
#include "shell/mainevnt.h"
#include "shell/modenum.h"

#include <vector>

inline MODULE *Make_Grid_Edit(UIW_WINDOW *owner)
{
	return new GRID_EDIT_MODULE(owner);
}

class GridEditTest : public NavTest
{
protected:
	void SetUp() override
	{
		NavTest::SetUp();
		Install_Grid_Services();
		// Refusals show in the program's error box.
		UI_WINDOW_OBJECT::errorSystem = &errors;
	}
	void TearDown() override
	{
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		Grid_Edit_Windows() = GRID_EDIT_WINDOWS();
		Grid_Edit_Services() = GRID_EDIT_SERVICES();
		Set_Dispatch_Window_Maker(MESH_DIMENSIONS_MAKER, nullptr);
		NavTest::TearDown();
	}

	// The main window with a uniform model of the project "test.gvf" in the test's folder,
	// the grid edit module entered in mode 1 with the whole grid in view.
	void Open_Grid(int columns, int rows, int layers, double dx = 10.0, double dy = 10.0, double dz = 5.0)
	{
		Open(Make_Grid_Edit, columns, rows, layers, dx, dy, dz);
		window->Set_Project_Path(Path("test.gvf").c_str());
		// The grid overlay, as the main window shows a model.
		GRID_LAYER *overlay = new GRID_LAYER;
		overlay->Set_Domain(domain);
		Map()->Add(overlay, 1);
		Redraw();
		grid = dynamic_cast<GRID_EDIT_MODULE *>(module);
		ASSERT_NE(grid, nullptr);
		// Messages and questions are answered OK unless a test answers otherwise.
		app->Answer_Modal(DLG_OK);
	}
	// Leaves the mode and enters it again (the marks file is read on entering).
	void Reenter()
	{
		static_cast<MODULE *>(grid)->Leave();
		static_cast<MODULE *>(grid)->Enter(MODE_GRID);
		app->Drain();
		events.clear();
	}
	std::vector<double> Columns() const
	{
		std::vector<double> x(static_cast<size_t>(domain->Columns()) + 1);
		domain->Column_Lines(x.data());
		return x;
	}
	std::vector<double> Rows() const
	{
		std::vector<double> y(static_cast<size_t>(domain->Rows()) + 1);
		domain->Row_Lines(y.data());
		return y;
	}
	static std::vector<double> Uniform(int count, double step)
	{
		std::vector<double> lines;
		for (int i = 0; i <= count; ++i)
			lines.push_back(i * step);
		return lines;
	}

	GRID_EDIT_MODULE *grid = nullptr;
	ERROR_SYSTEM errors;
};
