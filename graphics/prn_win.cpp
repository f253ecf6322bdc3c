/*
 * Runs the print dialog: it shows the current printer, the project information, the margins and
 * the image options, and stores them when Print is pressed. The current device is read through a
 * pointer at each use, so a change made elsewhere is seen. Margins are stored in inches and only
 * shown in the chosen unit, with centimetres telling how to read the fields. The window does not
 * print; once the input is accepted it closes and posts PRINT_GO to its owner.
 */
#include "graphics/prn_win.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/numfmt.h"
#include "core/projinfo.h"
#include "graphics/dev_win.h"
#include "graphics/prn_disp.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_group.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"

namespace {

const double CM_PER_INCH = 2.54;
const double INCH_PER_CM = 0.3937007874015748;
const double LEAST_MARGIN = 0.75; // inches
const char *const BAD_DATE = "The date must be given as year-month-day, for example 2024-05-31.";

// The file types of the print devices, by device type.
const struct
{
	// Print_File_Type searches this table; a device type without an entry has no file pattern.
	unsigned char type;
	const char *pattern;
} PRINT_FILE_TYPES[] = {{3, "*.prn"}, {DEVICE_POSTSCRIPT, "*.ps"}, {DEVICE_PCL, "*.pcl"}, {DEVICE_DXF, "*.dxf"},
	{DEVICE_WINDOWS_PRINTER, "*.pdf"}};

// The paper of a printer in inches, as the page is printed; 0 when its printer is unknown.
int Paper_Inches(PAGE_DEVICE *printer, double *width, double *height)
{
	// Dots divided by dots per inch give the size: 5100 dots at 600 per inch are 8.5 inches. On a
	// return of 0 the two outputs are not set, so callers must test the result first.
	PORT_PRINTER_DEVICE *port = dynamic_cast<PORT_PRINTER_DEVICE *>(printer);
	PRINTER_DC *dc = port && port->Display() ? port->Display()->DC() : nullptr;
	if (!dc || dc->Dpi_X() <= 0 || dc->Dpi_Y() <= 0)
		return 0;
	*width = (double)dc->Physical_Width() / dc->Dpi_X();
	*height = (double)dc->Physical_Height() / dc->Dpi_Y();
	return 1;
}

// Serves all four margin fields, not just the left one. The object is cast to REAL_FIELD without a
// check, so it may be attached to fields of that type only.
EVENT_TYPE Margin_Left(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	// Checked when the field is left or its value entered, not when it becomes current.
	if (ccode != S_NON_CURRENT && ccode != L_SELECT)
		return 0;
	// A refused margin keeps the keys in its field.
	if (PRINT_WINDOW *window = dynamic_cast<PRINT_WINDOW *>(object->Root()))
		return window->Check_Margin(static_cast<REAL_FIELD *>(object)) ? 0 : -1;
	return 0;
}

std::string Date_Text(const std::chrono::year_month_day &day)
{
	char text[32];
	std::snprintf(text, sizeof text, "%04d-%02u-%02u", (int)day.year(), (unsigned)day.month(), (unsigned)day.day());
	return text;
}

} // namespace

const char *const PRINT_WINDOW::NO_PRINTER = "No Printer Current";

const char *Print_File_Type(DEVICE *device)
{
	if (!device)
		return nullptr;
	for (const auto &entry : PRINT_FILE_TYPES)
		if (device->Type() == entry.type)
			return entry.pattern;
	return nullptr;
}

// Builds the controls from the project information and the current printer's settings.
// Print_Window keeps the pointers to the fields it reads later, while the groups are added to the
// window as children.
PRINT_WINDOW::PRINT_WINDOW(DLLIST<DEVICE> *devices_, DEVICE **current_, WORLD_VIEW *view_, int legend,
	UI_WINDOW_OBJECT *owner_)
	: BASE_DIALOG(0, 0, 67, 13, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), devices(devices_),
	  current(current_), view(view_), offers_legend(legend), owner(owner_),
	  legend_flag(Project_Info().colour_legend)
{
	PAGE_DEVICE *printer = Printer();
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Print");

	UIW_GROUP *printer_group = new UIW_GROUP(3, 0, 60, 2, "Current Printer");
	printer_name = new UIW_PROMPT(2, 1, 44, "");
	printer_group->Add(printer_name);
	printer_group->Add(new HELP_BUTTON(48, 1, 11, "Select...", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
		nullptr, SELECT_EVENT));
	*this + printer_group;

	PROJECT_INFO &info = Project_Info();
	UIW_GROUP *project_group = new UIW_GROUP(3, 2, 60, 4, "Project Information");
	project = new HELP_STRING(15, 1, 23, info.Project(), PROJECT_INFO_LINE_LENGTH - 1);
	date = new HELP_STRING(46, 1, 12, Date_Text(info.date).c_str(), 10);
	description = new HELP_STRING(15, 2, 43, info.Description(), PROJECT_INFO_LINE_LENGTH - 1);
	modeller = new HELP_STRING(15, 3, 43, info.Modeller(), PROJECT_INFO_LINE_LENGTH - 1);
	*project_group + new UIW_PROMPT(2, 1, "Project:") + project + new UIW_PROMPT(40, 1, "Date:") + date +
		new UIW_PROMPT(2, 2, "Description:") + description + new UIW_PROMPT(2, 3, "Modeller:") + modeller;
	*this + project_group;

	// The fields show the printer's margins in the unit it prefers; without a printer they
	// stay empty.
	double shown[4] = {};
	// A null value pointer is what leaves a field empty when there is no page printer.
	double *values[4] = {nullptr, nullptr, nullptr, nullptr};
	if (printer)
	{
		PRINT_SETTINGS *settings = printer->Settings();
		// Unit 1 means inches and any other value centimetres; printing writes back 1 or 2. A
		// stored margin of 0.75 is shown as 1.905 in centimetres.
		centimetres = settings->margin_unit != 1;
		double factor = centimetres ? CM_PER_INCH : 1.0;
		shown[LEFT] = settings->left_margin * factor;
		shown[RIGHT] = settings->right_margin * factor;
		shown[TOP] = settings->top_margin * factor;
		shown[BOTTOM] = settings->bottom_margin * factor;
		for (int i = 0; i < 4; ++i)
			values[i] = &shown[i];
	}
	UIW_GROUP *margin_group = new UIW_GROUP(3, 6, 34, 4, "Margins");
	margins[LEFT] = new REAL_FIELD(7, 1, 7, values[LEFT], nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, Margin_Left);
	margins[TOP] = new REAL_FIELD(7, 2, 7, values[TOP], nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR, Margin_Left);
	margins[RIGHT] = new REAL_FIELD(25, 1, 7, values[RIGHT], nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR,
		Margin_Left);
	margins[BOTTOM] = new REAL_FIELD(25, 2, 7, values[BOTTOM], nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR,
		Margin_Left);
	HELP_BUTTON *inches = new HELP_BUTTON(9, 3, 9, "inches", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
		INCHES_EVENT);
	HELP_BUTTON *cm = new HELP_BUTTON(19, 3, 6, "cm", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
		CM_EVENT);
	(centimetres ? cm : inches)->woStatus |= WOS_SELECTED;
	*margin_group + new UIW_PROMPT(1, 1, "Left:") + margins[LEFT] + new UIW_PROMPT(18, 1, "Right:") + margins[RIGHT] +
		new UIW_PROMPT(1, 2, "Top:") + margins[TOP] + new UIW_PROMPT(18, 2, "Bottom:") + margins[BOTTOM] +
		new UIW_PROMPT(1, 3, "Units:") + inches + cm;
	*this + margin_group;

	UIW_GROUP *image_group = new UIW_GROUP(41, 6, 16, 3, "");
	full_image = new HELP_BUTTON(1, 1, 14, "Full Image", BTF_CHECK_BOX | BTF_SEND_MESSAGE,
		WOF_NO_FLAGS | WOF_NON_SELECTABLE, nullptr, FULL_IMAGE_EVENT);
	// Full image stands for a page with neither title block nor legend, so it starts checked only
	// when both are off.
	if (!info.title_block && !legend_flag)
		full_image->woStatus |= WOS_SELECTED;
	image_group->Add(full_image);
	// When no legend is offered legend_box stays null, which is why Set_Box and the event cases
	// test for it.
	if (offers_legend)
	{
		legend_box = new HELP_BUTTON(1, 2, 14, "Color Legend", BTF_CHECK_BOX | BTF_SEND_MESSAGE, WOF_NO_FLAGS, nullptr,
			LEGEND_EVENT);
		if (legend_flag)
			legend_box->woStatus |= WOS_SELECTED;
		image_group->Add(legend_box);
	}
	*this + image_group;

	print = new HELP_BUTTON(13, 10, 12, "Print", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
		WOF_JUSTIFY_CENTER, nullptr, PRINT_EVENT);
	*this + print +
		new HELP_BUTTON(27, 10, 12, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE) +
		new HELP_BUTTON(41, 10, 12, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	// Has to follow the creation of printer_name and print, as both are used there without a test.
	Show_Printer();
	if (windowManager)
		windowManager->Center(this);
}

PRINT_WINDOW::~PRINT_WINDOW()
{
}

// Gives the current device only if it is a printer with page settings. Null therefore covers both
// no device and a device without margins, and callers then skip the margin work.
PAGE_DEVICE *PRINT_WINDOW::Printer() const
{
	DEVICE *device = current ? *current : nullptr;
	if (!device || !device->Is_Type(DEVICE_PRINTER))
		return nullptr;
	return dynamic_cast<PAGE_DEVICE *>(device);
}

int PRINT_WINDOW::Landscape() const
{
	PAGE_DEVICE *printer = Printer();
	// A Windows printer keeps its orientation in its printer mode, so that is asked first; other
	// page devices answer through Landscape. Without a printer the cast yields null and the result
	// is 0.
	if (PRINTER_DEVICE *windows_printer = dynamic_cast<PRINTER_DEVICE *>(printer))
		return windows_printer->Mode().orientation == PRINTER_LANDSCAPE;
	return printer && printer->Landscape();
}

void PRINT_WINDOW::Show_Printer()
{
	DEVICE *device = current ? *current : nullptr;
	printer_name->DataSet(device ? device->Device_Name() : NO_PRINTER);
	// Any current device enables the Print button, even one for which Printer returns null. The
	// flags are changed directly, so the button is told about it afterwards.
	if (device)
		print->woFlags &= ~WOF_NON_SELECTABLE;
	else
		print->woFlags |= WOF_NON_SELECTABLE;
	print->Information(I_CHANGED_FLAGS, nullptr);
}

void PRINT_WINDOW::Set_Box(HELP_BUTTON *box, int checked)
{
	if (!box)
		return;
	if (checked)
		box->woStatus |= WOS_SELECTED;
	else
		box->woStatus &= ~WOS_SELECTED;
	box->Information(I_CHANGED_FLAGS, nullptr);
}

int PRINT_WINDOW::Check_Margin(REAL_FIELD *field)
{
	PAGE_DEVICE *printer = Printer();
	if (!printer || !field)
		return 1;
	double factor = centimetres ? CM_PER_INCH : 1.0;
	double inches = field->Get_Value() / factor;
	// An infinite upper limit stands until the paper size is known, so only the lower limit
	// applies for an unknown printer.
	double width, height, half = HUGE_VAL;
	int paper = Paper_Inches(printer, &width, &height);
	if (paper)
		half = (field == margins[LEFT] || field == margins[RIGHT]) ? width / 2.0 : height / 2.0;
	// A limit typed in centimetres comes back from its conversion a hair off.
	const double slack = 1e-9;
	if (inches >= LEAST_MARGIN - slack && inches <= half + slack)
		return 1;
	if (errorSystem)
	{
		// The range is given in the unit on display, so it can be compared with what was typed.
		std::string range = paper ? Gv_Format("%g..%g", LEAST_MARGIN * factor, half * factor)
								  : Gv_Format("%g..", LEAST_MARGIN * factor);
		std::string said = UIW_NUMBER::Refusal_Text(inches < LEAST_MARGIN ? NMI_LESS_THAN_RANGE : NMI_GREATER_THAN_RANGE,
			field->DataGet(), range.c_str());
		errorSystem->Report_Error(windowManager, 0, said.c_str());
	}
	return 0;
}

// Rewrites the shown numbers only; the printer's settings change when Print is pressed. Callers
// switch centimetres along with it, because Check_Margin and the print step read the fields by
// that flag.
void PRINT_WINDOW::Convert_Margins(double factor)
{
	for (REAL_FIELD *field : margins)
		if (!(field->woFlags & WOF_UNANSWERED))
			field->Set_Value(field->Get_Value() * factor);
}

int PRINT_WINDOW::Read_Date(std::chrono::year_month_day &day) const
{
	int year = 0;
	unsigned month = 0, day_of_month = 0;
	char end = 0;
	// The final %c catches anything after the day: "2024-05-31x" converts four items and is
	// refused, while trailing blanks are accepted.
	if (std::sscanf(date->DataGet(), " %d-%u-%u %c", &year, &month, &day_of_month, &end) != 3)
		return 0;
	std::chrono::year_month_day read{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day_of_month)};
	// ok() refuses days the calendar does not have, such as 2023-02-30. The caller's day is
	// written only after all tests have passed.
	if (!read.ok() || year < 1 || year > 9999)
		return 0;
	day = read;
	return 1;
}

EVENT_TYPE PRINT_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case PRINT_EVENT:
	{
		// The date and all margins are checked before anything is stored, so a refusal leaves the
		// project information and the printer settings unchanged and the window open.
		std::chrono::year_month_day day;
		if (!Read_Date(day))
		{
			if (errorSystem)
				errorSystem->Report_Error(windowManager, 0, BAD_DATE);
			return event.type;
		}
		PROJECT_INFO &info = Project_Info();
		if (PAGE_DEVICE *printer = Printer())
		{
			// A value still being typed is checked as leaving its field would.
			for (REAL_FIELD *field : margins)
				if (field->Validate(1) != NMI_OK || !Check_Margin(field))
				{
					field->Take_Focus();
					return event.type;
				}
			double factor = centimetres ? CM_PER_INCH : 1.0;
			PRINT_SETTINGS *settings = printer->Settings();
			// The fields are turned back into inches: 2.54 shown in centimetres is stored as 1.
			settings->left_margin = margins[LEFT]->Get_Value() / factor;
			settings->right_margin = margins[RIGHT]->Get_Value() / factor;
			settings->top_margin = margins[TOP]->Get_Value() / factor;
			settings->bottom_margin = margins[BOTTOM]->Get_Value() / factor;
			settings->margin_unit = centimetres ? 2 : 1;
		}
		info.Set_Project(project->DataGet());
		info.Set_Modeller(modeller->DataGet());
		info.Set_Description(description->DataGet());
		info.date = day;
		// The box has the opposite sense of the setting: a checked full image turns the title
		// block off.
		info.title_block = (full_image->woStatus & WOS_SELECTED) ? 0 : 1;
		// Without a legend box the project's legend setting keeps its value.
		if (legend_box)
			info.colour_legend = (legend_box->woStatus & WOS_SELECTED) ? 1 : 0;
		Post_Close();
		Post_Event(PRINT_GO, nullptr, owner);
		return event.type;
	}
	case PRINTER_CHANGED:
		// Only the name and the Print button are refreshed. The margins stay as typed and are
		// checked against the new printer's paper when Print is pressed.
		Show_Printer();
		return event.type;
	case SELECT_EVENT:
		if (DEVICE *device = current ? *current : nullptr)
			device->Setup();
		return event.type;
	case CM_EVENT:
		// Choosing the unit already in use must not convert again: 1 inch becomes 2.54, and a
		// second pass would make it 6.45.
		if (!centimetres)
		{
			centimetres = 1;
			Convert_Margins(CM_PER_INCH);
		}
		return event.type;
	case INCHES_EVENT:
		if (centimetres)
		{
			centimetres = 0;
			Convert_Margins(INCH_PER_CM);
		}
		return event.type;
	case LEGEND_EVENT:
		if (!legend_box)
			return event.type;
		if (legend_box->woStatus & WOS_SELECTED)
		{
			// A legend has no room on a page turned sideways.
			if (Landscape())
			{
				Set_Box(legend_box, 0);
				legend_flag = 0;
			}
			else
			{
				// Legend and full image exclude each other, so checking one clears the other.
				// Unchecking the legend does not bring the full image back.
				legend_flag = 1;
				Set_Box(full_image, 0);
			}
		}
		else
			legend_flag = 0;
		return event.type;
	case FULL_IMAGE_EVENT:
		if ((full_image->woStatus & WOS_SELECTED) && legend_flag)
		{
			legend_flag = 0;
			Set_Box(legend_box, 0);
		}
		return event.type;
	case S_CURRENT:
		// The page may have been turned sideways while another window was current, so the legend
		// is tested again on return. The base class still receives the event.
		if (legend_flag && Landscape())
		{
			legend_flag = 0;
			Set_Box(legend_box, 0);
		}
		return BASE_DIALOG::Event(event);
	default:
		return BASE_DIALOG::Event(event);
	}
}
