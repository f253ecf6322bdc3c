// The small windows of runsmith: TDlgMSave ("Multiple file save": the folder and the file
// pattern of a multiple-file export), the About box, the box about a run going, and
// TFrmCreateGVGFromBCF, which the program creates at start and nothing opens.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Output;

class TDlgMSave : public Fl_Double_Window
{
public:
	enum { RESULT_NONE, RESULT_OK, RESULT_CANCEL };

	TDlgMSave();

	// Shows the dialog modally in the folder; answers how it closed.
	int Show_Dialog(const std::string &folder);
	// The folder the directory list shows, without a trailing '/' (but "/" itself).
	const std::string &Folder() const { return folder; }
	// Lists the folder's subfolders (and its parent) for choosing.
	void Change_Folder(const std::string &path);

	void OKBtnClick();
	void CancelBtnClick();
	void DirectoryListBox1Click();

	Fl_Input *EdtFilePattern;
	Fl_Output *FolderText;
	Fl_Hold_Browser *DirectoryListBox1;
	Fl_Button *OKBtn, *CancelBtn;
	int modal_result = RESULT_NONE;

private:
	std::string folder;
};

class TAboutBox : public Fl_Double_Window
{
public:
	TAboutBox();
	Fl_Box *ProductName, *Version;
	Fl_Button *OKButton;
};

// A message about a run going, which stands while the program goes on: its OK closes it,
// and so does the main window when the run ends, saying the outcome in its place. Modal, as
// the platform's message box.
class TRunBox : public Fl_Double_Window
{
public:
	explicit TRunBox(const std::string &text);
	// What it says, as given.
	const std::string &Text() const { return text; }
	Fl_Box *Message;
	Fl_Button *OKButton;

private:
	std::string text;
	std::string label; // the text as the label draws it, "@" and all
};

class TFrmCreateGVGFromBCF : public Fl_Double_Window
{
public:
	TFrmCreateGVGFromBCF();
};
