// PRINT_WINDOW: the "Print" dialog opened before a drawing goes to a printer. It shows the
// current printer and offers the printer set-up ("Select..."), the page margins in inches
// or centimetres, the project information of the page's title block and, for the model
// view, the colour legend. "Print" stores the margins into the printer's page settings and
// the texts into the project information, closes the dialog and asks its owner to print.
#pragma once

#include "core/dllist.h"
#include "widgets/basedlg.h"

#include <chrono>

class DEVICE;
class PAGE_DEVICE;
class HELP_BUTTON;
class HELP_STRING;
class REAL_FIELD;
class UIW_PROMPT;
class WORLD_VIEW;

// The type of file a print device writes when it prints to a file, as the file dialog
// offers it ("*.pdf" for the printers of this program, "*.dxf" for the DXF device ...);
// null for a device of no file type.
const char *Print_File_Type(DEVICE *device);

class PRINT_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		PRINT_EVENT = 10252,
		PRINT_GO = 10251,    // to the owner: print
		SELECT_EVENT = 10265,
		CM_EVENT = 10267,
		INCHES_EVENT = 10268,
		FULL_IMAGE_EVENT = 33334,
		LEGEND_EVENT = 33335
	};
	static const char *const NO_PRINTER; // "No Printer Current"

	// `current` is where the owner keeps its current output device, read every time it is
	// needed; the device list and the view are kept for the owner. `legend` offers the
	// colour legend (the model view does, a graph does not). "Print" asks `owner` to print
	// (null: the event goes to whichever window takes it).
	PRINT_WINDOW(DLLIST<DEVICE> *devices, DEVICE **current, WORLD_VIEW *view, int legend,
		UI_WINDOW_OBJECT *owner = nullptr);
	~PRINT_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PRINT_WINDOW"; }

	// 1 while the margins show centimetres.
	int Centimetres() const { return centimetres; }
	REAL_FIELD *Margin_Field(int side) const { return margins[side]; } // left, right, top, bottom
	HELP_STRING *Project_Field() const { return project; }
	HELP_STRING *Description_Field() const { return description; }
	HELP_STRING *Modeller_Field() const { return modeller; }
	HELP_STRING *Date_Field() const { return date; }
	HELP_BUTTON *Full_Image_Box() const { return full_image; }
	HELP_BUTTON *Legend_Box() const { return legend_box; }
	HELP_BUTTON *Print_Button() const { return print; }
	UIW_PROMPT *Printer_Prompt() const { return printer_name; }

	enum { LEFT, RIGHT, TOP, BOTTOM };
	// 1 when a margin field's value lies within the page: at most half the paper's width
	// (left and right) or height (top and bottom), at least three quarters of an inch (any
	// value without a printer). Else it is refused with the reason, the range in the
	// dialog's unit, and stays in its field as typed: 0.
	int Check_Margin(REAL_FIELD *field);

private:
	// The current device when it is a printer, else none.
	PAGE_DEVICE *Printer() const;
	int Landscape() const;
	void Convert_Margins(double factor);
	void Show_Printer();
	void Set_Box(HELP_BUTTON *box, int checked);
	// The date the field holds as year-month-day; 0 when it holds no such date.
	int Read_Date(std::chrono::year_month_day &day) const;

	DLLIST<DEVICE> *devices;
	DEVICE **current;
	WORLD_VIEW *view;
	int offers_legend;
	UI_WINDOW_OBJECT *owner;
	int centimetres = 0;
	int legend_flag;
	REAL_FIELD *margins[4] = {};
	HELP_STRING *project;
	HELP_STRING *description;
	HELP_STRING *modeller;
	HELP_STRING *date;
	HELP_BUTTON *full_image;
	HELP_BUTTON *legend_box = nullptr;
	HELP_BUTTON *print;
	UIW_PROMPT *printer_name;
};
