// The small windows of runsmith: TDlgMSave ("Multiple file save": the folder and the file
// pattern of a multiple-file export), the About box, and TFrmCreateGVGFromBCF, which the
// program creates at start and nothing opens.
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

class TFrmCreateGVGFromBCF : public Fl_Double_Window
{
public:
	TFrmCreateGVGFromBCF();
};
