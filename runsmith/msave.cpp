/*
 * Builds the small FLTK windows and runs the choice of an export folder. Show_Dialog lists the
 * start folder, shows the window and answers modal_result, which the button handlers set before
 * they hide it. Folder, folder text and list change together in Change_Folder, which a double
 * click in the list goes through as well. The caller reads folder and pattern from the dialog
 * after it has closed.
 */
#include "runsmith/msave.h"

#include "core/dirlist.h"
#include "runsmith/rsbind.h"
#include "runsmith/rsdialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <unistd.h>
#include <vector>

TDlgMSave::TDlgMSave() : Fl_Double_Window(420, 360, "Multiple file save")
{
	EdtFilePattern = new Fl_Input(100, 15, 300, 24, "File pattern:");
	FolderText = new Fl_Output(100, 50, 300, 24, "Folder:");
	DirectoryListBox1 = new Fl_Hold_Browser(100, 85, 300, 220);
	// Folder names are shown as they are, "@" and all.
	DirectoryListBox1->format_char(0);
	Rs_Bind<&TDlgMSave::DirectoryListBox1Click>(DirectoryListBox1, this);
	OKBtn = new Fl_Return_Button(210, 318, 90, 28, "Save");
	CancelBtn = new Fl_Button(310, 318, 90, 28, "Cancel");
	Rs_Bind<&TDlgMSave::OKBtnClick>(OKBtn, this);
	Rs_Bind<&TDlgMSave::CancelBtnClick>(CancelBtn, this);
	// The window's own callback, run by its close button or Escape, counts as Cancel.
	Rs_Bind<&TDlgMSave::CancelBtnClick>(this, this);
	end();
	set_modal();
}

int TDlgMSave::Show_Dialog(const std::string &start)
{
	// An unusable start folder leaves the previous one standing. The result is cleared afterwards
	// so that the answer of an earlier showing cannot remain.
	Change_Folder(start);
	modal_result = RESULT_NONE;
	Rs_Dialogs().Show_Modal(this);
	return modal_result;
}

void TDlgMSave::Change_Folder(const std::string &path)
{
	namespace fs = std::filesystem;
	std::error_code error;
	// An empty path means the current folder. Links and ".." are resolved, which lets the parent
	// be found later by cutting the path's last part.
	fs::path chosen = fs::weakly_canonical(fs::absolute(path.empty() ? "." : path, error), error);
	if (error || !fs::is_directory(chosen, error))
		return;
	folder = chosen.string();
	if (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	FolderText->value(folder.c_str());
	std::vector<std::string> names;
	// Listed by the system's own calls: memory refused there is said, not the program's end.
	const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	std::vector<GV_FOLDER_ENTRY> listed;
	// errno is read at once, before another call can change it.
	int failed = at < 0 ? errno : Gv_List_Folder(at, listed);
	try
	{
		for (const GV_FOLDER_ENTRY &entry : listed)
			if (Gv_Listed_Folder(at, entry))
				names.push_back(entry.name);
	}
	catch (const std::bad_alloc &)
	{
		failed = ENOMEM;
		// A list cut short would look like the whole folder, so none of it is kept.
		names.clear();
	}
	// The loop above still asks about entries through this handle, so it cannot be closed earlier.
	if (at >= 0)
		close(at);
	std::sort(names.begin(), names.end());
	DirectoryListBox1->clear();
	if (folder != "/")
		DirectoryListBox1->add("..");
	for (const std::string &name : names)
		DirectoryListBox1->add(name.c_str());
	// Said last, when the window already shows the new folder and, below the root, the ".." that
	// leads out of it.
	if (failed)
		Rs_Dialogs().Error("The folder " + folder + " cannot be listed: " +
			(failed == ENOMEM ? std::string("there is not enough memory") : std::string(std::strerror(failed))) + ".");
}

void TDlgMSave::DirectoryListBox1Click()
{
	// A double click opens the folder, as in the platform's directory list.
	int line = DirectoryListBox1->value();
	// value() is 0 with no line chosen, and event_clicks() is 0 for a single click.
	if (line < 1 || !Fl::event_clicks())
		return;
	std::string name = DirectoryListBox1->text(line);
	// From "/data/out", ".." leads to "/data". A name below the root gets two slashes, which
	// Change_Folder reduces to one.
	Change_Folder(name == ".." ? std::filesystem::path(folder).parent_path().string() : folder + "/" + name);
}

void TDlgMSave::OKBtnClick()
{
	modal_result = RESULT_OK;
	hide();
}

void TDlgMSave::CancelBtnClick()
{
	modal_result = RESULT_CANCEL;
	hide();
}

TAboutBox::TAboutBox() : Fl_Double_Window(280, 160, "About")
{
	ProductName = new Fl_Box(20, 20, 240, 30, "Runsmith engine suite");
	ProductName->labelfont(FL_BOLD);
	Version = new Fl_Box(20, 60, 240, 24, "Version: 1.0");
	OKButton = new Fl_Return_Button(95, 110, 90, 28, "OK");
	OKButton->callback([](Fl_Widget *button, void *) { button->window()->hide(); });
	end();
	set_modal();
}

namespace {

// The platform's message box: its width, the margin and the OK below the text.
const int RUN_BOX_WIDTH = 440, RUN_BOX_MARGIN = 15, RUN_BOX_BUTTON = 28;

// A label draws "@" as the start of a symbol; "@@" is one "@".
std::string Label_Text(const std::string &text)
{
	std::string label;
	for (char c : text)
		label += c == '@' ? std::string("@@") : std::string(1, c);
	return label;
}

} // namespace

TRunBox::TRunBox(const std::string &text_)
	: Fl_Double_Window(RUN_BOX_WIDTH, 100, "Runsmith Run/Export"), text(text_), label(Label_Text(text_))
{
	// As high as the text takes, wrapped to the box's width.
	const int width = RUN_BOX_WIDTH - 2 * RUN_BOX_MARGIN;
	int measured_width = width, height = 0;
	// fl_measure works with the current font, so this must be the one the label is drawn in.
	fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
	fl_measure(label.c_str(), measured_width, height);
	// Fl_Box keeps the pointer and not a copy, so the label is a member and must stay unchanged
	// while the box exists.
	Message = new Fl_Box(RUN_BOX_MARGIN, RUN_BOX_MARGIN, width, height, label.c_str());
	Message->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
	OKButton = new Fl_Return_Button(RUN_BOX_WIDTH - RUN_BOX_MARGIN - 90, height + 2 * RUN_BOX_MARGIN, 90,
		RUN_BOX_BUTTON, "OK");
	// Goes through the window's callback, as its close button does, so one handler set by the
	// owner serves both.
	OKButton->callback([](Fl_Widget *button, void *) { button->window()->do_callback(); });
	end();
	// Three margins: above the text, between text and button, and below it. A text 40 high gives
	// 40 + 45 + 28 = 113.
	size(RUN_BOX_WIDTH, height + 3 * RUN_BOX_MARGIN + RUN_BOX_BUTTON);
	set_modal();
}

TFrmCreateGVGFromBCF::TFrmCreateGVGFromBCF() : Fl_Double_Window(320, 120, "Create grid file from .BCF")
{
	end();
}
