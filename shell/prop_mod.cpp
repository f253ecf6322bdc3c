/*
 * Holds the four property tables and moves them, with the model's matching zone sections, to and
 * from the property file. Save and load events reach Write_Property_Tables and Read_Tables through
 * a file opened by name; Write_Own and Read_Own reach the same two with a stream the caller has
 * open. The order of the table enum ties the lists, the readers, the table names and the section
 * numbers SECTION_K_PROP + t together, so a change to one must be made in all. The readers must be
 * installed before a file with entries is read.
 */
#include "shell/prop_mod.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "shell/modenum.h"
#include "widgets/events.h"

#include <vector>

// A slot left null makes the first entry of its table count as unreadable; a table whose count is
// 0 reads without a reader.
static PROPERTY_READER readers[PROPERTY_TABLES] = {nullptr, nullptr, nullptr, nullptr};

static const char *const TABLE_NAMES[PROPERTY_TABLES] = {"conductivity", "storage", "recharge",
	"evapotranspiration"};

// A table number outside 0 to 3 is ignored; a second call for the same table replaces its reader.
void Set_Property_Reader(int table, PROPERTY_READER reader)
{
	if (table >= 0 && table < PROPERTY_TABLES)
		readers[table] = reader;
}

PROPERTY_MODULE::PROPERTY_MODULE(UIW_WINDOW *Parent) : GROUP_MODULE(Parent, "property")
{
	GV_ASSERT(Parent != NULL);
	conductivity = Make_Module(KIND_CONDUCTIVITY, Parent);
	storage = Make_Module(KIND_STORAGE, Parent);
	recharge = Make_Module(KIND_RECHARGE, Parent);
	evapotranspiration = Make_Module(KIND_ET, Parent);
}

PROPERTY_MODULE::~PROPERTY_MODULE()
{
	// The edit modules go before the tables are cleared, since Information hands out pointers to
	// these very lists.
	delete storage;
	delete conductivity;
	delete evapotranspiration;
	delete recharge;
	for (int t = PROPERTY_TABLES - 1; t >= 0; --t)
		tables[t].Clear();
}

MODULE *PROPERTY_MODULE::Edit_Module(int mode) const
{
	switch (mode)
	{
	case MODE_CONDUCTIVITY:
		return conductivity;
	case MODE_RECHARGE:
		return recharge;
	case MODE_EVAPOTRANSPIRATION:
		return evapotranspiration;
	case MODE_STORAGE:
		return storage;
	default:
		return nullptr;
	}
}

void PROPERTY_MODULE::Clear_Edit_Flags()
{
	for (MODULE *edit : {conductivity, storage, recharge, evapotranspiration})
		if (edit)
			edit->Set_Modified(0);
}

// The pointers lead to the module's own lists: they stay the same when a file is read, but the
// entries in them are replaced.
void *PROPERTY_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	case RET_K_PROPERTIES:
		return &tables[K_TABLE];
	case RET_S_PROPERTIES:
		return &tables[S_TABLE];
	case RET_R_PROPERTIES:
		return &tables[R_TABLE];
	case RET_E_PROPERTIES:
		return &tables[E_TABLE];
	default:
		return MODULE::Information(request, data, objectID);
	}
}

EVENT_TYPE PROPERTY_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SAVE_DATA_AS:
	case SAVE_DATA:
		Report_Unless(Write_Property_File());
		Clear_Edit_Flags();
		return event.type;
	case LOAD_DATA:
		// A nonzero answer ends the load here, with the file unread and the edit flags as they
		// were.
		if (Back_To_Entry(Property_File_Name()))
			return event.type;
		Report_Unless(Read_Property_File());
		Clear_Edit_Flags();
		return event.type;
	case SWITCH_MODE:
	{
		// Leaving one property mode leaves all four marked as changed.
		bool changed = false;
		for (MODULE *edit : {conductivity, storage, recharge, evapotranspiration})
			if (edit && edit->Is_Modified())
				changed = true;
		// The marks are set before the switch; with only storage modified, for example,
		// conductivity, recharge and evapotranspiration become marked too.
		if (changed)
			for (MODULE *edit : {conductivity, storage, recharge, evapotranspiration})
				if (edit)
					edit->Set_Modified(1);
		return Switch_Mode(event, Is_Property_Mode(Event_Mode(event)));
	}
	default:
		break;
	}
	return Pass_To_Edit(event);
}

std::string PROPERTY_MODULE::Property_File_Name() const
{
	return Project_File('p');
}

int Write_Property_Tables(FILE *file, MODEL_DOMAIN *domain, PROPERTY_LIST *const tables[PROPERTY_TABLES])
{
	std::fprintf(file, "%d\n%d\n%d\n", domain->Layers(), domain->Columns(), domain->Rows());
	for (int t = 0; t < PROPERTY_TABLES; ++t)
	{
		std::fprintf(file, "%d\n", tables[t]->Count());
		// First and Next take no position, so the list itself keeps the place: an entry's Save
		// must not walk the same list.
		for (PROPERTY_DEFINITION *entry = tables[t]->First(); entry; entry = tables[t]->Next())
			entry->Save(file);
		std::fputs("\n", file);
		// A zone array that could not be written leaves the file unfinished: it is not kept.
		if (!domain->Save(file, SECTION_K_PROP + t))
			return 0;
	}
	// The prints above are not checked one by one; the stream's error flag stays set after a
	// failed write, so one look at the end covers them.
	return !std::ferror(file);
}

int PROPERTY_MODULE::Write_Property_File()
{
	std::string name = Property_File_Name();
	MODEL_DOMAIN *domain = Start_File(name);
	// Having nothing to write is no failure, so the event reports none.
	if (!domain)
		return 1;
	PROPERTY_LIST *const lists[PROPERTY_TABLES] = {&tables[0], &tables[1], &tables[2], &tables[3]};
	return Write_Group_File(name, [&](FILE *file) { return Write_Property_Tables(file, domain, lists); });
}

namespace {

// Entries read aside; the tables take them over only when the whole file proved good.
struct STAGED_TABLES
{
	std::vector<PROPERTY_DEFINITION *> entries[PROPERTY_TABLES];
	// Deletes what the tables did not take over; entries handed on were set to null, and deleting
	// null does nothing.
	~STAGED_TABLES()
	{
		for (auto &table : entries)
			for (PROPERTY_DEFINITION *entry : table)
				delete entry;
	}
};

} // namespace

int PROPERTY_MODULE::Read_Property_File()
{
	std::string name = Property_File_Name();
	MODEL_DOMAIN *domain = Start_File(name);
	FILE *file = domain ? std::fopen(name.c_str(), "r") : nullptr;
	if (!file)
		return 1;
	// The buffer may be set only before the first operation on the stream, so that follows
	// directly.
	CLOSE_FILE closer{file};
	// The file is read in one pass, in large blocks.
	std::setvbuf(file, nullptr, _IOFBF, 16384);
	return Read_Tables(file, domain, [&](const std::string &why) { return Unreadable(name, why); });
}

// Without a domain this returns 0, where Write_Property_File returns 1.
int PROPERTY_MODULE::Write_Own(FILE *file)
{
	MODEL_DOMAIN *domain = Owner_Domain();
	PROPERTY_LIST *const lists[PROPERTY_TABLES] = {&tables[0], &tables[1], &tables[2], &tables[3]};
	return domain && Write_Property_Tables(file, domain, lists);
}

// The reason for a failure is dropped here; the caller gets only the 0.
int PROPERTY_MODULE::Read_Own(FILE *file)
{
	MODEL_DOMAIN *domain = Owner_Domain();
	return domain && Read_Tables(file, domain, [](const std::string &) { return 0; });
}

// Returns whatever `fail` returns for a bad file. The file must allow seeking, since the zone
// sections are read twice: once to check them, once to load them.
int PROPERTY_MODULE::Read_Tables(FILE *file, MODEL_DOMAIN *domain, const std::function<int(const std::string &)> &fail)
{
	std::string line;
	std::string grid = Read_Grid_Counts(file, line, domain);
	if (!grid.empty())
		return fail(grid);

	// First pass: everything is read and checked, nothing of the model changes.
	const int NC = domain->Columns(), NR = domain->Rows(), NL = domain->Layers();
	// Room for one layer, used again for each: 100 columns and 80 rows give 8000 values. The casts
	// come before the product so that it is not formed in int.
	std::vector<int32_t> values(static_cast<size_t>(NC) * static_cast<size_t>(NR));
	STAGED_TABLES staged;
	long section_start[PROPERTY_TABLES];
	long count = 0;
	if (!Read_Count(file, line, count) || count < 0)
		return fail(Gv_Format("the %s table has no count.", TABLE_NAMES[0]));
	for (int t = 0; t < PROPERTY_TABLES; ++t)
	{
		for (long i = 0; i < count; ++i)
		{
			PROPERTY_DEFINITION *entry = readers[t] ? readers[t](file) : nullptr;
			if (!entry)
				return fail(Gv_Format("entry %ld of the %s table is not readable.", i + 1, TABLE_NAMES[t]));
			// From here the staging owns the entry, so each early return below frees it.
			staged.entries[t].push_back(entry);
		}
		// The section starts right behind the last entry, at the empty line the writer puts there;
		// the second pass seeks back to this place.
		section_start[t] = std::ftell(file);
		for (int k = 0; k < NL; ++k)
		{
			int rows = 0;
			std::string why;
			if (!LAYER::Read_Section(file, SECTION_K_PROP + t, NC, NR, k, values.data(), rows, &why))
				return fail(why);
		}
		// The last table has no count after it, and TABLE_NAMES has no name beyond it.
		if (t + 1 < PROPERTY_TABLES)
		{
			if (!Gv_Read_Line(file, line) || !Read_Count(file, line, count) || count < 0)
				return fail(Gv_Format("the %s table has no count.", TABLE_NAMES[t + 1]));
		}
	}

	// Second pass: the checked sections go into the model.
	for (int t = 0; t < PROPERTY_TABLES; ++t)
		if (std::fseek(file, section_start[t], SEEK_SET) != 0 || !domain->Load(file, SECTION_K_PROP + t))
			return fail(domain->Error_Text());
	// The lists change only after all four zone sections have been loaded.
	for (int t = 0; t < PROPERTY_TABLES; ++t)
	{
		tables[t].Clear();
		for (PROPERTY_DEFINITION *&entry : staged.entries[t])
		{
			tables[t].Add(entry);
			// The list has the entry now; without this the staging would delete it as well. The
			// loop variable is a reference to the pointer for this reason.
			entry = nullptr;
		}
	}
	return 1;
}
