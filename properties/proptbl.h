// The property tables: the conductivity or storage properties edited all at once, one row
// per property with its number, its values and its colour. The rows refer to the records
// of the list they were made for; OK writes every row back in one pass (a field left blank
// stores 0), Cancel or closing writes nothing.
//
// Two windows show each table: the module's database ("K Property Database", "S Property
// Database"), which can be shrunk to a narrow list of numbers and colours that stays on
// screen while the user paints, and the dialog the model import shows so that the user can
// review the imported properties, which tells its caller by events how it ended.
#pragma once

#include "kit/uiw_frame.h"
#include "properties/kprp_dlg.h"
#include "widgets/tablewin.h"

#include <string>
#include <vector>

class FILL_BUTTON;
class HELP_BUTTON;
class LABEL_PROMPT;
class STORAGE_PROPERTY;
class MODEL_UNITS;

// ---------------------------------------------------------------- rows and tables

class PROPERTY_ROW : public TABLE_ROW, public KY_FOLLOWS_KX
{
public:
	// values: the number of value fields (3 or 4), at text columns 6, 15, 24 and 33; the
	// colour swatch stands `swatch_left` minicells in.
	PROPERTY_ROW(K_PROPERTY *record, int values, int swatch_left, int width);
	// A row of any record: its number and one field per value, each written back to its
	// target (null: shown, never stored); shrinking moves the swatch `shrink_columns` left.
	PROPERTY_ROW(int number, const std::vector<double *> &targets, int swatch_left, int width, int shrink_columns);
	~PROPERTY_ROW() override;
	const char *ClassName() const override { return "PROPERTY_ROW"; }

	// Each field's text into its value of the record (blank: 0).
	void Store();
	// Field i takes the values of a kind (core/valrange.h): its range text, or for a range
	// whose ends are refused too the check given, which says so itself.
	void Take(int i, RANGE_KIND kind, USER_FUNCTION check = nullptr);
	// Whether every field shows a value of its kind; the first that does not is refused
	// (widgets/helpbtn.h: Field_In_Range) and takes the focus.
	int Values_In_Range();
	// Takes the value fields out and moves the swatch left, once; Expand undoes it.
	void Shrink();
	void Expand();
	int Collapsed() const { return collapsed; }

	K_PROPERTY *Record() const { return record; }
	REAL_FIELD *Field(int i) const { return i >= 0 && i < static_cast<int>(fields.size()) ? fields[i] : nullptr; }
	FILL_BUTTON *Swatch() const { return swatch; }
	REAL_FIELD *Kx_Field() const override { return Field(0); }
	REAL_FIELD *Ky_Field() const override { return Field(1); }

protected:
	K_PROPERTY *record = nullptr;
	std::vector<double *> targets;
	std::vector<REAL_FIELD *> fields;
	std::vector<const VALUE_RANGE *> ranges; // each field's, null where it takes any number
	FILL_BUTTON *swatch = nullptr;
	int collapsed = 0;
	int shrink_columns = 30;
};

// Kx, Ky and Kz, each a conductivity (0..1e+25); with Ky following Kx, Kx is checked by
// Row_Kx_Check, Ky is read-only and the cursor goes from Kx straight to Kz and back.
class K_PROPERTY_ROW : public PROPERTY_ROW
{
public:
	K_PROPERTY_ROW(K_PROPERTY *record, int ky_follows_kx);
	const char *ClassName() const override { return "K_PROPERTY_ROW"; }
};

// Ss, Sy, effective and total porosity: with a check each field takes it and no range text
// (the storage module's database, whose fields take values between 0 and 1); without one
// Ss takes a specific storage's range and the others are fractions, checked by
// Fraction_Field_Check.
class S_PROPERTY_ROW : public PROPERTY_ROW
{
public:
	S_PROPERTY_ROW(STORAGE_PROPERTY *record, USER_FUNCTION check);
	const char *ClassName() const override { return "S_PROPERTY_ROW"; }
};

class PROPERTY_TABLE : public TABLE_WINDOW
{
public:
	// At column 1, row 1 of its window, `width` columns wide and 9 rows high, with a
	// vertical scroll bar.
	explicit PROPERTY_TABLE(int width, int shrink_columns = 30);
	const char *ClassName() const override { return "PROPERTY_TABLE"; }
	// Every row stores its fields, under the wait pointer.
	void Store_All();
	// Every row's fields show values of their kinds (PROPERTY_ROW::Values_In_Range).
	int Values_In_Range();
	// The table narrower (wider) by its shrink columns and every row shrunk (expanded).
	void Shrink();
	void Expand();
	PROPERTY_ROW *Row(int position) const;

private:
	int shrink_columns;
};

class K_PROPERTY_TABLE : public PROPERTY_TABLE
{
public:
	K_PROPERTY_TABLE(PROPERTY_LIST *list, int ky_follows_kx);
	const char *ClassName() const override { return "K_PROPERTY_TABLE"; }
};

class S_PROPERTY_TABLE : public PROPERTY_TABLE
{
public:
	S_PROPERTY_TABLE(PROPERTY_LIST *list, USER_FUNCTION check);
	const char *ClassName() const override { return "S_PROPERTY_TABLE"; }
};

// ---------------------------------------------------------------- module databases

// The shrinkable database window: a table, "Shrink" (10099), "&OK" (10000), "&Cancel" (closes
// at once) and "&Help", and "Restore" (10099) while shrunk. Shrunk it stands at the screen's
// left edge, 30 columns narrower, with only the numbers and colours; the values typed stay
// in their fields. OK stores every row and closes.
class PROPERTY_DATABASE_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	enum { SHRINK = 10099 };

	// The window size in minicells; the window keeps the table. Shrunk, it loses
	// `shrink_columns` text columns.
	PROPERTY_DATABASE_WINDOW(MODULE *module, PROPERTY_TABLE *table, int width, int height = 125,
		int shrink_columns = 30);
	~PROPERTY_DATABASE_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PROPERTY_DATABASE_WINDOW"; }

	int Shrunk() const { return shrunk; }
	PROPERTY_TABLE *Table() const { return table; }
	HELP_BUTTON *Restore_Button() const { return restore; }
	const std::vector<LABEL_PROMPT *> &Heads() const { return heads; }

protected:
	// Column heads shown only while the window is full size, and its two titles.
	void Set_Heads(const std::vector<std::string> &texts, const std::vector<int> &columns, const char *full_title,
		const char *shrunk_title);
	void Shrink();
	void Restore();
	// A button of the window moved to (left, top), `width` minicells wide.
	static void Place_Button(HELP_BUTTON *button, int left, int top, int width);

	PROPERTY_TABLE *table;
	UIW_TITLE *title;
	std::vector<HELP_BUTTON *> buttons; // Shrink, OK, Cancel, Help
	HELP_BUTTON *restore;
	std::vector<LABEL_PROMPT *> heads;
	int shrink_columns;
	std::string full_title = "Property Database";
	std::string shrunk_title = "Property Database";
	int shrunk = 0;
};

// "K Property Database" of the conductivity module ("K Properties" shrunk); the heads name
// the module's conductivity unit.
class K_PROPERTY_DATABASE_POPUP : public PROPERTY_DATABASE_WINDOW
{
public:
	K_PROPERTY_DATABASE_POPUP(MODULE *module, PROPERTY_LIST *list);
	const char *ClassName() const override { return "K_PROPERTY_DATABASE_POPUP"; }
};

// The storage database base: 540 minicells wide, a storage table whose fields take the
// check (or none).
class S_DATABASE_WINDOW : public PROPERTY_DATABASE_WINDOW
{
public:
	S_DATABASE_WINDOW(PROPERTY_LIST *list, MODULE *module, USER_FUNCTION check);
	const char *ClassName() const override { return "S_DATABASE_WINDOW"; }
};

// "S Property Database" of the storage module ("S Properties" shrunk): its fields take only
// values between 0 and 1.
class S_PROPERTY_DATABASE_POPUP : public S_DATABASE_WINDOW
{
public:
	S_PROPERTY_DATABASE_POPUP(MODULE *module, PROPERTY_LIST *list);
	const char *ClassName() const override { return "S_PROPERTY_DATABASE_POPUP"; }
};

// ---------------------------------------------------------------- import dialogs

// A table dialog of the import: OK stores every row, closes and posts the caller's OK event;
// Cancel closes and posts the caller's cancel event.
class PROPERTY_IMPORT_DIALOG : public REPLY_DIALOG
{
public:
	const char *ClassName() const override { return "PROPERTY_IMPORT_DIALOG"; }
	PROPERTY_TABLE *Table() const { return table; }

protected:
	PROPERTY_IMPORT_DIALOG(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_TABLE *table, int width, const char *title);
	void Add_Heads(const std::vector<std::string> &texts, const std::vector<int> &columns);
	int Accept() override;

	PROPERTY_TABLE *table;
};

// The import's conductivities, Ky following Kx.
class K_PROPERTY_DATABASE_WINDOW : public PROPERTY_IMPORT_DIALOG
{
public:
	K_PROPERTY_DATABASE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_LIST *list, MODEL_UNITS *units);
	const char *ClassName() const override { return "K_PROPERTY_DATABASE_WINDOW"; }
};

// The import's storage properties, each field limited to 0..1e+25.
class S_PROPERTY_DATABASE_WINDOW : public PROPERTY_IMPORT_DIALOG
{
public:
	S_PROPERTY_DATABASE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_LIST *list, MODEL_UNITS *units);
	const char *ClassName() const override { return "S_PROPERTY_DATABASE_WINDOW"; }
};

// The column heads of the two tables under the model's units: "Kx [m/d]" ..., and
// "Ss [1/m]", "Sy [ - ]", "Eff.Por[-]", "Tot.Por[-]".
std::vector<std::string> K_Heads(const MODEL_UNITS *units);
std::vector<std::string> S_Heads(const MODEL_UNITS *units);
