// The grid editor's floating tool windows: the line window of one edit direction (Add,
// Delete, Move, Refine by N, Coarsen by N, import and export of line coordinates), the
// window of the fixing tools, and the help window both open. They turn their buttons into
// the tool events of the grid edit module.
#pragma once

#include "shell/module.h"

#include <cstdio>
#include <string>
#include <vector>

class FILE_CHOOSER_DIALOG;
class FILE_SELECTION_DIALOG;
class GRID_EDITOR;
class HELP_BUTTON;
class INTEGER_FIELD;
class MENU_BUTTON;
struct VALUE_RANGE;

// Events of the line window.
enum
{
	LINES_ADD = 30111,
	LINES_DELETE = 30127,
	LINES_MOVE = 30130,
	LINES_REFINE = 30133,
	LINES_COARSEN = 30134,
	LINES_CLOSE = 30117,
	LINES_HELP = 30141,
	LINES_IMPORT = 30144,
	LINES_EXPORT = 30145,
	LINES_IMPORT_CHOSEN = 30146,
	// The export dialog's OK. Not 10008: the file chooser takes that one for the main
	// window's save-as and would ask the main window to clean up a data set.
	LINES_EXPORT_CHOSEN = 30143
};

// Events of the fixing window.
enum
{
	FIX_SINGLE = 30113,
	RELEASE_SINGLE = 30114,
	FIX_INTERVAL = 30115,
	RELEASE_INTERVAL = 30116,
	FIXING_HELP = 30140,
	FIXING_CLOSED = 30135
};

extern const char *const GRID_LINES_HELP_TEXT;
extern const char *const FIXED_LINES_HELP_TEXT;

// "Help": a read-only text of 66 cells by the height (10 unless said) at column 20, row 3.
class GRID_HELP_WINDOW : public BASE_DIALOG
{
public:
	explicit GRID_HELP_WINDOW(const char *text, int height = 10);
	const char *ClassName() const override { return "GRID_HELP_WINDOW"; }
};

// Writes one coordinate a line ("%g"); 0 when the file could not be written whole.
int Write_Grid_Line_Values(const char *path, const std::vector<double> &values);
// The values of a coordinate file, one a line (its first word; the rest of the line is a
// remark), blank lines passed over. A line whose first word is not a number, all of it, or
// a number the range does not take (the range the window that adds a line takes), answers
// no value at all, and error (else empty) names it: "Line 3 of name: ...".
std::vector<double> Read_Grid_Line_Values(FILE *file, const std::string &name, std::string &error,
                                          const VALUE_RANGE *range = nullptr);

class GRID_LINES_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	// Its own continuation: the import runs once the chooser has closed.
	enum { LINES_IMPORT_GO = 10006 };
	// direction 1: the lines that run horizontally in the view, 2: vertically; the title
	// ("Rows ", "Layers ", "Columns ") is the module's choice.
	GRID_LINES_WINDOW(GRID_EDITOR *module, const char *title, int direction);
	~GRID_LINES_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "GRID_LINES_WINDOW"; }

	void Import_Grid_Lines();
	void Export_Grid_Lines();

	int Direction() const { return direction; }
	const char *Title() const { return title.c_str(); }
	int Refine_Factor() const;
	int Coarsen_Factor() const;
	INTEGER_FIELD *Refine_Field() const { return refine_field; }
	INTEGER_FIELD *Coarsen_Field() const { return coarsen_field; }
	FILE_SELECTION_DIALOG *Import_Dialog() const { return import_dialog; }
	FILE_CHOOSER_DIALOG *Export_Dialog() const { return export_dialog; }
	const std::string &File_Name() const { return file_name; }
	void Set_File_Name(const char *name) { file_name = name ? name : ""; }
	// The module is going: the window no longer reports to it.
	void Detach() { grid_module = nullptr; }

private:
	int Rows() const { return !title.empty() && title[0] == 'R'; }
	void Open_Import_Dialog();
	void Open_Export_Dialog();

	GRID_EDITOR *grid_module;
	std::string title;
	int direction;
	INTEGER_FIELD *refine_field = nullptr;
	INTEGER_FIELD *coarsen_field = nullptr;
	FILE_SELECTION_DIALOG *import_dialog = nullptr;
	FILE_CHOOSER_DIALOG *export_dialog = nullptr;
	std::string file_name;
	int import_pending = 0;
	int export_pending = 0;
};

class FIXED_LINES_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	// title "Columns " or "Rows ".
	FIXED_LINES_WINDOW(GRID_EDITOR *module, const char *title);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "FIXED_LINES_WINDOW"; }

	HELP_BUTTON *Tool_Button(int i) const { return i >= 0 && i < 4 ? tools[i] : nullptr; }

private:
	GRID_EDITOR *grid_module;
	std::string title;
	HELP_BUTTON *tools[4] = {};
};
