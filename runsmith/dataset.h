// RS_DATA_SET: what runsmith has opened, one data set at a time: a binary head file, a binary
// drawdown file, a MODFLOW batch file (modflow.bf, whose first line names the MODFLOW name
// file) or a project file of the main program; and the head and drawdown readers it gave.
//
// A name file must begin with the token "LIST"; its "BAS" line names the data set, its
// "DATA(BINARY)" lines of units 50 and 51 the head and the drawdown file. Tokens are
// separated by blanks and commas only. A project <name>.gvf has <name>.HDS and <name>.DDN.
// Every file is opened for reading only. Result files that cannot be read are left out.
//
// The plain messages of the name-file check go to `message`; the faults that end an opening
// (a batch file that cannot be read, a unit that is no integer) are thrown as
// std::runtime_error, and leave nothing loaded.
#pragma once

#include "translate/md_data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RS_DATA_SET
{
public:
	enum KIND
	{
		NOTHING = 0,
		HEADS_FILE = 1,
		DRAWDOWN_FILE = 2,
		BATCH_FILE = 3,
		PROJECT_FILE = 4
	};
	enum { CACHE_LIMIT = 65536 };

	std::function<void(const std::string &text)> message;

	// LoadDataSet: reads the data set of FileName and kind. Afterwards the kind is 0 when
	// nothing could be loaded; every reader is at its first output time.
	void Load();
	// CloseDataSet: the readers go; FileName and the kind stay.
	void Close();

	bool Can_Run() const { return can_run; }
	bool Can_Export() const { return can_export; }
	MF_DATA *Current() const { return current; }
	// The output time (1-based) shown of the current reader; each reader keeps its own.
	int Current_Time() const { return current == drawdown.get() ? drawdown_time : heads_time; }
	MF_DATA *Heads() const { return heads.get(); }
	MF_DATA *Drawdown() const { return drawdown.get(); }
	// The "Export:" list: "Heads" and/or "Drawdown", heads first.
	const std::vector<std::string> &Items() const { return items; }
	// Makes the reader of "Heads" or "Drawdown" current; any other text throws
	// "TExportAppForm::CbxFile_To_ExportChange: bad itemName".
	void Make_Current(const std::string &item);

	// Output times of the current reader: one step forward or back; to the first output
	// time of the next stress period that has one (else the last), or to the last output
	// time of the previous one (else the first). Nothing without a current reader.
	void Step_Next();
	void Step_Previous();
	void Period_Next();
	void Period_Previous();

	std::string FileName;   // the file the user opened
	int kind = NOTHING;
	std::string DataFolder; // ends with '/'
	std::string DataName;   // names the engine-run ini and the multiple-file pattern
	// The MODFLOW name file the data set runs with: the batch file's, or for a project the
	// one of the modflow.bf beside it; "" when there is none.
	std::string NameFile;

private:
	void Read_Modflow_Batch_File();
	bool Valid_Modflow_In(const std::string &name_file);
	void Read_Project_Results();
	// A reader of the file, or none when it holds no readable output time.
	static std::unique_ptr<MF_DATA> Open_Reader(const std::string &path);
	std::string Resolve_Data_File_Name(const std::string &name) const;
	void List_Readers();
	// One output time forward (+1) or back (-1); false at the end.
	bool Step(int direction);

	std::unique_ptr<MF_DATA> heads;
	std::unique_ptr<MF_DATA> drawdown;
	MF_DATA *current = nullptr;
	int heads_time = 1, drawdown_time = 1;
	std::vector<std::string> items;
	bool can_run = false;
	bool can_export = false;
};

// Splits a name-file line at blanks and commas.
std::vector<std::string> Name_File_Tokens(const std::string &line);
