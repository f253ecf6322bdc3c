// IMPORT_SURFACE_WINDOW: "Import Surface", opened by the grid edit module. The user names an
// ASCII x,y,z table or a Surfer grid, chooses the ground surface or the bottom of one layer,
// the minimum layer thickness and the number of nearest samples; OK shows the Status
// window, whose continuation (15003, handed back by the module) runs the import
// (SURFACE_IMPORT). A finished import closes the dialog and has the model data and the
// view refreshed; a file that is missing or cannot be used leaves the dialog open with a
// message and the model as it was.
#pragma once

#include "grid/surfimp.h"
#include "widgets/basedlg.h"

class FILE_SELECTION_DIALOG;
class INTEGER_FIELD;
class MODEL_DOMAIN;
class MODULE;
class OPTION_GROUP;
class REAL_FIELD;
class STATUS_WINDOW;
class UIW_STRING;

class IMPORT_SURFACE_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		CHOOSE_FILENAME = 15009,
		FILE_CHOSEN = 15002,
		BOTTOM_OPTION = 15000,
		GROUND_OPTION = 15001,
		IMPORT = 15003
	};

	// The module's shared file dialog, the model and the module that hands 15003 back.
	IMPORT_SURFACE_WINDOW(FILE_SELECTION_DIALOG *file_dialog, MODEL_DOMAIN *domain, MODULE *owner);
	~IMPORT_SURFACE_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "IMPORT_SURFACE_WINDOW"; }

	// The fields as they stand.
	SURFACE_IMPORT_SETTINGS Settings() const;

	UIW_STRING *File_Field() const { return file_field; }
	OPTION_GROUP *Import_Options() const { return import_options; }
	OPTION_GROUP *Surface_Options() const { return surface_options; }
	INTEGER_FIELD *Layer_Field() const { return layer_field; }
	REAL_FIELD *Thickness_Field() const { return thickness_field; }
	INTEGER_FIELD *Nearest_Field() const { return nearest_field; }
	STATUS_WINDOW *Status() const { return status; }

private:
	void Choose_Filename();
	void Enable_Layer(int enable);
	void Start();
	void Import();
	void Remove_Status();

	FILE_SELECTION_DIALOG *file_dialog;
	MODEL_DOMAIN *domain;
	MODULE *owner;
	STATUS_WINDOW *status = nullptr;
	SURFACE_IMPORT surface_import;
	UIW_STRING *file_field = nullptr;
	OPTION_GROUP *import_options = nullptr;
	OPTION_GROUP *surface_options = nullptr;
	INTEGER_FIELD *layer_field = nullptr;
	REAL_FIELD *thickness_field = nullptr;
	INTEGER_FIELD *nearest_field = nullptr;
};
