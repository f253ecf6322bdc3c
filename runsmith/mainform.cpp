/*
 * Builds the main window in code and keeps its display in step with the data set. The constructor
 * makes the menu, the two pages, the status bar and the other forms, then sets a starting state in
 * which neither page has anything to work on. After that the small display methods copy state into
 * widgets: they read the current reader of the data set, which may be null, and the export
 * settings, and never change either. Widgets join whichever group is open when they are created,
 * so the order of constructors and end() calls decides the layout tree.
 */
#include "runsmith/mainform.h"

#include "platform/runwatch.h"
#include "runsmith/rsbind.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>

namespace {

const char CAPTION[] = "Runsmith Run/Export";
// The widths add up to the window's 520 pixels; the constructor's running x places the boxes at 0,
// 90, 190 and 280.
const int STATUS_WIDTHS[4] = {90, 100, 90, 240};

// A menu command of the main window.
template <auto METHOD> void Command(Fl_Widget *, void *form)
{
	(static_cast<TExportAppForm *>(form)->*METHOD)();
}

// The item number is a template argument because a toolkit callback is a plain function with one
// user pointer, and the form already takes that pointer.
template <int ITEM> void Select_MT3D(Fl_Widget *, void *form)
{
	static_cast<TExportAppForm *>(form)->MT3D_Click(ITEM);
}

// A box whose only content is its caption, in the place of a page's working panel.
Fl_Box *Nothing_Panel(const char *caption)
{
	Fl_Box *box = new Fl_Box(10, 90, 500, 340, caption);
	box->box(FL_FLAT_BOX);
	box->labelsize(16);
	return box;
}

} // namespace

TExportAppForm::TExportAppForm(const std::string &program_folder_)
	: Fl_Double_Window(520, 470, CAPTION), program_folder(program_folder_)
{
	// The menu and tool buttons come before the tabs are created; built later, while the tabs are
	// open, they would become tab children.
	Build_Menu_And_Tools();
	PgcExportRun = new Fl_Tabs(5, 60, 510, 380);
	Build_Run_Page();
	Build_Export_Page();
	PgcExportRun->end();
	Rs_Bind<&TExportAppForm::PgcExportRunChange>(PgcExportRun, this);
	int x = 0;
	for (int i = 0; i < 4; ++i)
	{
		StatusBar[i] = new Fl_Box(x, 446, STATUS_WIDTHS[i], 24);
		StatusBar[i]->box(FL_THIN_DOWN_BOX);
		StatusBar[i]->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
		x += STATUS_WIDTHS[i];
	}
	// Closes the window as the current group. The callback set next makes the window manager's
	// close button act like File/Exit.
	end();
	Rs_Bind<&TExportAppForm::FileExit>(this, this);

	// The other forms of the program; none is a part of this window.
	Fl_Group::current(nullptr);
	AboutBox.reset(new TAboutBox);
	DlgMSave.reset(new TDlgMSave);
	DlgAdvOpt.reset(new TDlgAdvOpt);
	FrmCreateGVGFromBCF.reset(new TFrmCreateGVGFromBCF);

	// FormCreate.
	PgcExportBy->value(ExportByPages[0]);
	// Must agree with the page put in front just before, since setting a tab from code does not
	// run the tab's callback.
	settings.Export_By = EXPORT_SETTINGS::BY_LAYERS;
	DlgAdvOpt->Set_Settings(&settings);
	UpdateStatusBar();
	CreateValidators();
	BtnRun->activate();
	// Both the working panel and the "nothing" box of a page are created visible; these two calls
	// hide the working panels until a data set allows them.
	SetCanRun(false);
	SetCanExport(false);
	Show_Page(TabRun);
	for (int item = 0; item < 4; ++item)
		MT3DItems(item)->deactivate();
	// Of the transport engines present, 96 wins over 1.50, 1.50 over 1.86, 1.86 over 1.10.
	const std::pair<const char *, int> engines[] = {{"mt3d110", 0}, {"mt3d186", 2}, {"mt3d150", 1}, {"mt3d96", 3}};
	for (const auto &[name, item] : engines)
		if (Mt3dEngineAvailable(name))
		{
			// Each click unmarks the other items, so the last engine found stays marked. With
			// mt3d110 and mt3d150 present, item 0 is marked first, then item 1 replaces it.
			MT3DItems(item)->activate();
			MT3D_Click(item);
		}
}

// The descriptors leave the toolkit's watch list here, before the members are destroyed, so the
// event loop cannot call back with a run that is gone.
TExportAppForm::~TExportAppForm()
{
	// The controllers run on; only their reports are no longer awaited.
	for (const std::unique_ptr<ENGINE_RUN> &run : runs)
		if (run->watch->Descriptor() >= 0)
			Fl::remove_fd(run->watch->Descriptor());
	Close_Run_Box();
	settings.Free_Grid();
}

void TExportAppForm::Build_Menu_And_Tools()
{
	MainMenu = new Fl_Menu_Bar(0, 0, 520, 25);
	MainMenu->add("&File/&Open...", 0, Command<&TExportAppForm::FileOpen>, this);
	MainMenu->add("&File/&Export", 0, Command<&TExportAppForm::FileSave>, this, FL_MENU_DIVIDER);
	MainMenu->add("&File/E&xit", FL_ALT + 'x', Command<&TExportAppForm::FileExit>, this);
	// The four "&Select" paths are also lookup keys in MT3DItems. Text changed here must change
	// there too, ampersand included, or the lookup finds no item.
	MainMenu->add("&Select/MT3D 1.10", 0, Select_MT3D<0>, this, FL_MENU_TOGGLE);
	MainMenu->add("&Select/MT3D 1.50", 0, Select_MT3D<1>, this, FL_MENU_TOGGLE | FL_MENU_VALUE);
	MainMenu->add("&Select/MT3D 1.86", 0, Select_MT3D<2>, this, FL_MENU_TOGGLE);
	MainMenu->add("&Select/MT3D 96", 0, Select_MT3D<3>, this, FL_MENU_TOGGLE);
	MainMenu->add("&Help/&About...", 0, Command<&TExportAppForm::About>, this);

	// Addresses of the members, so one loop can create the three buttons; the three arrays must
	// keep the same order.
	Fl_Button **buttons[] = {&SpdOpen, &SpdSave, &SpdExit};
	const char *const labels[] = {"Open", "Save", "Exit"};
	Fl_Callback *const commands[] = {Command<&TExportAppForm::FileOpen>, Command<&TExportAppForm::FileSave>,
		Command<&TExportAppForm::FileExit>};
	for (int i = 0; i < 3; ++i)
	{
		*buttons[i] = new Fl_Button(5 + 62 * i, 28, 58, 26, labels[i]);
		(*buttons[i])->tooltip(labels[i]);
		(*buttons[i])->callback(commands[i], this);
	}
}

// Groups nest here and are closed from the inside out. A missing or misplaced end() would put the
// widgets that follow into the wrong parent.
void TExportAppForm::Build_Export_Page()
{
	TabExport = new Fl_Group(5, 85, 510, 355, "Export");
	PnlExport = new Fl_Group(10, 90, 500, 345);
	CbxFile_To_Export = new Fl_Choice(20, 115, 120, 24, "Export:");
	CbxFile_To_Export->align(FL_ALIGN_TOP_LEFT);
	Rs_Bind<&TExportAppForm::CbxFile_To_ExportChange>(CbxFile_To_Export, this);
	Fl_Output **outputs[] = {&StressPeriod, &TimeStep, &EdTime};
	const char *const labels[] = {"Stress period", "Time step", "Time"};
	for (int i = 0; i < 3; ++i)
	{
		*outputs[i] = new Fl_Output(20, 165 + 45 * i, 120, 24, labels[i]);
		(*outputs[i])->align(FL_ALIGN_TOP_LEFT);
	}
	EdTime->deactivate();
	// Two buttons 12 pixels high share the 24 of the field beside them. In the label, 8 turns the
	// arrow up and 2 turns it down; up means the later output time.
	PeriodUp = new Fl_Button(142, 165, 22, 12, "@-18>");
	PeriodDown = new Fl_Button(142, 177, 22, 12, "@-12>");
	StepUp = new Fl_Button(142, 210, 22, 12, "@-18>");
	StepDown = new Fl_Button(142, 222, 22, 12, "@-12>");
	PeriodUp->callback([](Fl_Widget *, void *form) { static_cast<TExportAppForm *>(form)->PeriodUpDownClick(true); }, this);
	PeriodDown->callback([](Fl_Widget *, void *form) { static_cast<TExportAppForm *>(form)->PeriodUpDownClick(false); }, this);
	StepUp->callback([](Fl_Widget *, void *form) { static_cast<TExportAppForm *>(form)->StepUpDownClick(true); }, this);
	StepDown->callback([](Fl_Widget *, void *form) { static_cast<TExportAppForm *>(form)->StepUpDownClick(false); }, this);
	Fl_Group *options = new Fl_Group(20, 310, 200, 60, "Export file options");
	options->box(FL_ENGRAVED_BOX);
	options->align(FL_ALIGN_TOP_LEFT);
	const char *const choices[] = {"Single file", "Multiple files"};
	for (int i = 0; i < 2; ++i)
	{
		RgrSingleMultiple[i] = new Fl_Round_Button(28, 314 + 26 * i, 180, 24, choices[i]);
		// Radio buttons switch off the others in their own parent group, so this pair needs the
		// options group to itself.
		RgrSingleMultiple[i]->type(FL_RADIO_BUTTON);
		Rs_Bind<&TExportAppForm::RgrSingleMultipleClick>(RgrSingleMultiple[i], this);
	}
	RgrSingleMultiple[0]->setonly();
	options->end();
	BtnOptions = new Fl_Button(20, 385, 150, 28, "Advanced Options");
	Rs_Bind<&TExportAppForm::BtnOptionsClick>(BtnOptions, this);

	PgcExportBy = new Fl_Tabs(235, 100, 270, 330);
	const char *const pages[] = {"Layers", "Columns", "Rows"};
	for (int page = 0; page < PAGES; ++page)
	{
		ExportByPages[page] = new Fl_Group(235, 125, 270, 305, pages[page]);
		std::string all = std::string("All ") + pages[page], selected = std::string("Selected ") + pages[page];
		AllLists[page] = new Fl_Multi_Browser(245, 150, 120, 200);
		// The caption is a string local to this loop, so the widget must take its own copy; the
		// literals used elsewhere can be kept by pointer.
		AllLists[page]->copy_label(all.c_str());
		SelectedLists[page] = new Fl_Multi_Browser(375, 150, 120, 200);
		SelectedLists[page]->copy_label(selected.c_str());
		for (Fl_Multi_Browser *list : {AllLists[page], SelectedLists[page]})
		{
			list->align(FL_ALIGN_TOP_LEFT);
			// Turns off the browser's formatting character, so item text is shown as it stands.
			list->format_char(0);
		}
		// "Add -->" also on a double click on the "All" list.
		AllLists[page]->callback(
			[](Fl_Widget *list, void *form) {
				TExportAppForm *f = static_cast<TExportAppForm *>(form);
				// The callback also comes for a single click, which should do no more than select;
				// event_clicks() is nonzero from the second click on.
				if (Fl::event_clicks())
					f->Btn_Add_Click(f->Page_Of(list));
			},
			this);
		const char *const actions[] = {"Add -->", "All -->", "Remove <--", "All <--"};
		// In the order of the captions above. The lambdas capture nothing, as a toolkit callback
		// requires, so they find their page from the button's parent.
		Fl_Callback *const handlers[] = {
			[](Fl_Widget *button, void *form) {
				TExportAppForm *f = static_cast<TExportAppForm *>(form);
				f->Btn_Add_Click(f->Page_Of(button));
			},
			[](Fl_Widget *button, void *form) {
				TExportAppForm *f = static_cast<TExportAppForm *>(form);
				f->Btn_Select_All_All_Click(f->Page_Of(button));
			},
			[](Fl_Widget *button, void *form) {
				TExportAppForm *f = static_cast<TExportAppForm *>(form);
				f->Btn_Remove_Click(f->Page_Of(button));
			},
			[](Fl_Widget *button, void *form) {
				TExportAppForm *f = static_cast<TExportAppForm *>(form);
				f->Btn_Select_All_Selected_Click(f->Page_Of(button));
			}};
		for (int i = 0; i < 4; ++i)
		{
			// Buttons 0 and 1 stand under the left list, 2 and 3 under the right: i = 3 gives x =
			// 245 + 130 = 375 and y = 360 + 32 = 392.
			PickButtons[page][i] = new Fl_Button(245 + 130 * (i / 2), 360 + 32 * (i % 2), 120, 26, actions[i]);
			PickButtons[page][i]->callback(handlers[i], this);
		}
		ExportByPages[page]->end();
	}
	PgcExportBy->end();
	Rs_Bind<&TExportAppForm::PgcExportByChange>(PgcExportBy, this);
	PnlExport->end();
	// Created after the panel is closed, so it is the panel's sibling and stays visible when
	// SetCanExport hides the panel.
	PnlNothingToExport = Nothing_Panel("Nothing to export yet!");
	TabExport->end();
}

int TExportAppForm::Page_Of(const Fl_Widget *widget) const
{
	// contains() follows the parents of the widget, so it works at any depth inside a page. A
	// widget on none of the pages gives 0, the layers page.
	for (int page = 0; page < PAGES; ++page)
		if (ExportByPages[page]->contains(widget))
			return page;
	return 0;
}

void TExportAppForm::Show_Page(Fl_Group *page)
{
	PgcExportRun->value(page);
	// Changing the tab from code runs no callback, and the fourth status field depends on the page
	// in front.
	UpdateStatusBar();
}

void TExportAppForm::SetCanRun(bool can)
{
	can_run = can;
	can ? (PnlNothingToRun->hide(), PnlRun->show()) : (PnlRun->hide(), PnlNothingToRun->show());
}

void TExportAppForm::SetCanExport(bool can)
{
	can_export = can;
	can ? (PnlNothingToExport->hide(), PnlExport->show()) : (PnlExport->hide(), PnlNothingToExport->show());
}

void TExportAppForm::UpdateStatusBar()
{
	MF_DATA *current = data_set.Current();
	std::string texts[4];
	if (current)
	{
		texts[0] = "Layers:" + std::to_string(current->Layers());
		texts[1] = "Columns:" + std::to_string(current->Columns());
		texts[2] = "Rows:" + std::to_string(current->Rows());
		static const char *const forms[] = {"Export as: Matrix", "Export as: XYValue", "Export as: XYZValue"};
		// The range test guards the index into forms, whose order must follow the values of
		// Export_Type.
		if (PgcExportRun->value() == TabExport && settings.Export_Type >= 0 && settings.Export_Type <= 2)
			texts[3] = forms[settings.Export_Type];
	}
	// All four boxes are written each time, so without a current reader the old texts are blanked.
	for (int i = 0; i < 4; ++i)
		StatusBar[i]->copy_label(texts[i].c_str());
}

void TExportAppForm::UpdateCaption()
{
	// Kept in a member because the window stores only the pointer to its label. A DataName of
	// "demo" gives "Runsmith Run/Export[demo]".
	caption = std::string(CAPTION) + "[" + data_set.DataName + "]";
	label(caption.c_str());
}

void TExportAppForm::ShowOutputTime()
{
	MF_DATA *current = data_set.Current();
	if (!current)
	{
		for (Fl_Output *field : {StressPeriod, TimeStep, EdTime})
			field->value("");
		return;
	}
	int t = data_set.Current_Time();
	char time[40];
	// %g shows six significant digits, so 1234567 appears as 1.23457e+06; the rounding touches the
	// display only.
	std::snprintf(time, sizeof time, "%g", static_cast<double>(current->Time(t)));
	StressPeriod->value(std::to_string(current->Stress_Period(t)).c_str());
	TimeStep->value(std::to_string(current->Time_Step(t)).c_str());
	EdTime->value(time);
}

void TExportAppForm::FillPickLists()
{
	MF_DATA *current = data_set.Current();
	const char *const names[PAGES] = {"Layer %i", "Column %i", "Row %i"};
	// Without a reader the counts are 0 and the lists end up empty. Only the "All" lists are
	// refilled here; the "Selected" lists keep their lines.
	const int counts[PAGES] = {current ? current->Layers() : 0, current ? current->Columns() : 0,
		current ? current->Rows() : 0};
	for (int page = 0; page < PAGES; ++page)
	{
		AllLists[page]->clear();
		for (int i = 1; i <= counts[page]; ++i)
		{
			char item[32];
			std::snprintf(item, sizeof item, names[page], i);
			AllLists[page]->add(item);
		}
	}
}

Fl_Menu_Item *TExportAppForm::MT3DItems(int item) const
{
	static const char *const items[] = {"&Select/MT3D 1.10", "&Select/MT3D 1.50", "&Select/MT3D 1.86", "&Select/MT3D 96"};
	return const_cast<Fl_Menu_Item *>(MainMenu->find_item(items[item]));
}

std::string TExportAppForm::Checked_MT3D() const
{
	const char *const names[] = {"MT3D 1.10", "MT3D 1.50", "MT3D 1.86", "MT3D 96"};
	// Asks for the check mark only, not whether the item is active; were several marked, the
	// highest index would win.
	for (int i = 3; i >= 0; --i)
		if (MT3DItems(i)->value())
			return names[i];
	return std::string();
}

void TExportAppForm::MT3D_Click(int item)
{
	// The toolkit toggles an item before its callback, so picking the marked one would unmark it.
	// Setting it again here keeps exactly one item marked.
	for (int i = 0; i < 4; ++i)
		i == item ? MT3DItems(i)->set() : MT3DItems(i)->clear();
}
