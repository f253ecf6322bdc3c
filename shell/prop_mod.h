// The property group: stands for the four property edit modules in the property modes,
// owns the four property tables and reads and writes the project's property file.
#pragma once

#include "core/dllist.h"
#include "shell/grp_mod.h"

#include <cstdio>
#include <string>

// One entry of a property table. The property subsystem derives its conductivity, storage,
// recharge and evapotranspiration records from it.
class PROPERTY_DEFINITION
{
public:
	virtual ~PROPERTY_DEFINITION() {}
	// Writes the entry as the property file holds it.
	virtual void Save(FILE *file) const = 0;
};

typedef DLLIST<PROPERTY_DEFINITION> PROPERTY_LIST;

// The tables, in the order of the property file.
enum
{
	K_TABLE,
	S_TABLE,
	R_TABLE,
	E_TABLE,
	PROPERTY_TABLES
};

// Reads one entry of a table from the property file, consuming exactly what its Save wrote;
// null when the file does not hold one there. Installed by the property subsystem.
typedef PROPERTY_DEFINITION *(*PROPERTY_READER)(FILE *file);
void Set_Property_Reader(int table, PROPERTY_READER reader);

class MODEL_DOMAIN;

// The property file's text: the model's layer, column and row counts, then for each table
// in order its count, its entries, an empty line and the table's zone section of the
// model. 1 when the file took it all.
int Write_Property_Tables(FILE *file, MODEL_DOMAIN *domain, PROPERTY_LIST *const tables[PROPERTY_TABLES]);

class PROPERTY_MODULE : public GROUP_MODULE
{
public:
	explicit PROPERTY_MODULE(UIW_WINDOW *owner);
	~PROPERTY_MODULE() override;

	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	PROPERTY_LIST *Table(int table) { return table >= 0 && table < PROPERTY_TABLES ? &tables[table] : nullptr; }
	// The edit module of a property mode (3, 10, 11, 13), null for any other.
	MODULE *Edit_Module(int mode) const override;

	// The project path with its last character replaced by 'p'.
	std::string Property_File_Name() const;
	// 1 when written. Without a model domain or project nothing is written.
	int Write_Property_File();
	// 1 when read or when there is no file; 0 for a file that does not hold what it should
	// or was made for another grid size, which then changes nothing, leaves the reason in
	// Error_Text and is kept as .bak when the file is next written.
	int Read_Property_File();

protected:
	std::vector<MODULE *> Edit_Modules() const override
	{
		return {conductivity, storage, recharge, evapotranspiration};
	}

private:
	void Clear_Edit_Flags();
	// The tables and zones from the property file's text; a failure (its reason to `fail`)
	// changes nothing.
	int Read_Tables(FILE *file, MODEL_DOMAIN *domain, const std::function<int(const std::string &)> &fail);
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;

	PROPERTY_LIST tables[PROPERTY_TABLES];
	MODULE *storage = nullptr;
	MODULE *conductivity = nullptr;
	MODULE *recharge = nullptr;
	MODULE *evapotranspiration = nullptr;
};
