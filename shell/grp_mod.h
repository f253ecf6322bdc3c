// What the property and boundary groups share: each stands for the edit modules of several
// modes and keeps one companion file of the project, a grid-sized file that starts with
// the model's layer, column and row counts.
#pragma once

#include "shell/modenum.h"
#include "shell/module.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class GROUP_MODULE : public MODULE
{
public:
	// Why the companion file was last not read or not written; empty after success.
	const std::string &Error_Text() const { return error_text; }
	int Current_Mode() const { return current_mode; }
	// The edit module of a mode of the group, null for any other.
	virtual MODULE *Edit_Module(int mode) const = 0;
	// The group's work and that of its edit modules, and the question of the group's file
	// ("Save property data before exiting?").
	int Unsaved() const override;
	const char *Save_Question() const override;
	// The mode becomes the group's current one, and its edit module enters it.
	void Enter(int mode) override;
	// The edit module of the current mode leaves it.
	void Leave() override;

protected:
	// `kind` names the file in messages ("property").
	GROUP_MODULE(UIW_WINDOW *owner, const char *kind);

	// Every edit module of the group.
	virtual std::vector<MODULE *> Edit_Modules() const = 0;
	// A SWITCH_MODE: to a mode of the group (`own`) the group changes the mode itself; any
	// other goes on to the current edit module.
	EVENT_TYPE Switch_Mode(const UI_EVENT &event, int own);
	// An event for the current edit module (answered here without one).
	EVENT_TYPE Pass_To_Edit(const UI_EVENT &event);
	// In a mode of the group, its file cannot be opened (gone with its folder): the data goes
	// back to what it was as the mode was entered, marked unsaved as it was then; 1 when it did.
	int Back_To_Entry(const std::string &name);
	// A file that was not read or written (`done` 0) is reported with why.
	void Report_Unless(int done);

	// Error_Text cleared and the model's domain; null without a domain or a file name, when
	// nothing is read or written.
	MODEL_DOMAIN *Start_File(const std::string &name);
	// Writes the file through SAFE_FILE; 1 when written. A failure leaves why in Error_Text.
	int Write_Group_File(const std::string &name, const std::function<int(FILE *)> &write);
	// The reason a file could not be read, for Error_Text; answers 0.
	int Unreadable(const std::string &name, const std::string &why);
	// Reads the counts the file starts with: "" when they are the model's, else why not.
	static std::string Read_Grid_Counts(FILE *file, std::string &line, const MODEL_DOMAIN *domain);
	// One whole number on the next line; 0 when the line is missing or holds none.
	static int Read_Count(FILE *file, std::string &line, long &value);

	std::string error_text;
	int not_written = 0; // error_text says why a file was not written (not why it was not read)
	int current_mode = MODE_MAIN_MENU;

private:
	const char *kind;
	std::string question; // "Save <kind> data before exiting?"
};

// Closes a file on leaving.
struct CLOSE_FILE
{
	FILE *file;
	~CLOSE_FILE()
	{
		if (file)
			std::fclose(file);
	}
};
