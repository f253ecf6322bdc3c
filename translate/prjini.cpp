/*
 * Rebuilds the project's ini file as a list of engines to run, each with a section of its own. The
 * constructor clears old sections on reset and writes the fixed ones, among them Run, which
 * Add_Engine and Add_Child_Engine need. Both number the engine with Next_Engine_Key and then fill
 * its section, copying the start and end steps from the template ini.
 */
#include "translate/prjini.h"

#include "core/engdat.h"
#include "core/gvassert.h"
#include "core/trace.h"
#include "platform/files.h"

#include <cstdlib>
#include <cstring>

namespace {

bool Kept_Section(const char *name)
{
	// The comparison is case-sensitive, so a section named bitmaps is removed on reset.
	return !std::strcmp(name, "BitMaps") || !std::strcmp(name, "Model Domain") || !std::strcmp(name, "DXF Maps");
}

} // namespace

PROJECT_INI_FILE::PROJECT_INI_FILE(const std::string &path, int reset, const std::string &program_folder)
	: INI_FILE(path.c_str())
{
	size_t slash = path.rfind('/');
	// A path of /work/site.ini gives the folder /work/ and the name site; without a slash the
	// folder is empty.
	project_folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
	std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
	project_name = file.substr(0, file.rfind('.'));
	std::string template_path = Gv_Find_File(program_folder, "gvdr.ini");
	// The fallback joins the two strings directly, so program_folder must end with a separator.
	ini_template.reset(new INI_FILE(template_path.empty() ? (program_folder + "gvdr.ini").c_str()
	                                                      : template_path.c_str()));
	if (reset)
		for (int i = Count(); i >= 1; --i)
		{
			SECTION *section = Go_To(i);
			CORE_TRACE(section->Name(), "prjini", 1);
			if (Kept_Section(section->Name()))
				CORE_TRACE("Retained!", "prjini", 1);
			else
			{
				CORE_TRACE("Subtracted!", "prjini", 1);
				Remove();
			}
		}
	Set_String("General", ";", ";General Information here");
	Set_String("Versions", "GVDr", "2.61");
	Set_String("Input", ";", ";Input related information here");
	Set_String("Output", ";", ";Output related information here");
	Set_String("Run", ";", ";Run related information here");
}

PROJECT_INI_FILE::~PROJECT_INI_FILE()
{
}

std::string PROJECT_INI_FILE::Next_Engine_Key(SECTION *section)
{
	// A key such as engine4294967346 in a hand-edited template is no engine key: it must not
	// wrap into a small number.
	long n = 1;
	// A key that is not an engine key gives 0 and is passed over. Keys engine1 and engine3 in that
	// order give engine4; with none the answer is engine1.
	for (PAIR *pair = section->First(); pair; pair = section->Next())
		if (long number = Numbered_Key(pair->Key(), "engine"))
			n = number + 1;
	return "engine" + std::to_string(n);
}

void PROJECT_INI_FILE::Copy_Template_Section(const std::string &name)
{
	SECTION *source = ini_template->Find_Section(name.c_str());
	// A section missing from the template is no error; the engine just gets no such steps.
	if (!source)
		return;
	for (PAIR *pair = source->First(); pair; pair = source->Next())
		Set_String(name.c_str(), pair->Key(), pair->Value());
}

void PROJECT_INI_FILE::Write_Engine_Section(const char *engine)
{
	std::string name = engine;
	if (name == "ModFlow")
	{
		Set_String(engine, "input", "modflow.in");
		Set_String(engine, "solver1", "SIP");
		Set_String(engine, "solver2", "SOR");
		Set_String(engine, "solver3", "PCG");
		Set_String(engine, "solver4", "KTR PCGS");
	}
	else if (name == "ModPath(F)" || name == "ModPath(B)")
		Set_String(engine, "input", "modpath.in");
	else if (name == "ZoneBudget")
		Set_String(engine, "input", "zbudget.in");
	else
	{
		// Any name not matched above must contain MT3D, so a new engine needs its own branch.
		GV_ASSERT(name.find("MT3D") != std::string::npos);
		Set_String(engine, "input", "mt3d.in");
	}
	Copy_Template_Section(name + " Initialize");
	Copy_Template_Section(name + " DeInitialize");
}

void PROJECT_INI_FILE::Add_Engine(const char *engine)
{
	SECTION *run = Find_Section("Run");
	GV_ASSERT(run != NULL);
	Set_String("Run", Next_Engine_Key(run).c_str(), engine);
	Write_Engine_Section(engine);
}

void PROJECT_INI_FILE::Add_Child_Engine(const char *parent, const char *engine)
{
	SECTION *sroot = Find_Section("Run");
	SECTION *sparent = Find_Section(parent);
	GV_ASSERT(sroot);
	GV_ASSERT(sparent);
	bool listed = false;
	// The child goes into the parent's section only when Run itself lists the parent. A parent
	// that is a child of another engine is not found here, and the new engine goes into Run.
	for (PAIR *pair = sroot->First(); pair && !listed; pair = sroot->Next())
		listed = !std::strcmp(pair->Value(), parent);
	if (listed)
		Set_String(parent, Next_Engine_Key(sparent).c_str(), engine);
	else
		Set_String("Run", Next_Engine_Key(sroot).c_str(), engine);
	Write_Engine_Section(engine);
}
