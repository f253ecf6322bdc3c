// The engine-run ini <project>.ini: which engines the engine-run controller runs, in
// which order, with which input, and the preparation and clean-up sections copied for each
// from the program's template gvdr.ini. It is rebuilt on every translation; the sections
// other parts of the program keep in it ("BitMaps", "Model Domain", "DXF Maps") survive.
#pragma once

#include "core/ini.h"

#include <memory>
#include <string>

class PROJECT_INI_FILE : public INI_FILE
{
public:
	// Loads the file at `path` and the template gvdr.ini of the program folder (ending
	// with '/'); with reset, drops every section but the three kept ones. Then sets the
	// header sections. Nothing is written until Save.
	PROJECT_INI_FILE(const std::string &path, int reset, const std::string &program_folder);
	~PROJECT_INI_FILE() override;

	// The section of one engine: "ModFlow", "ModPath(F)", "ModPath(B)", "ZoneBudget" or a
	// transport engine's name holding "MT3D", with its template sections.
	void Write_Engine_Section(const char *engine);
	// Lists the engine next in [Run] and writes its section.
	void Add_Engine(const char *engine);
	// Lists the engine in the parent's section when [Run] lists the parent, else in [Run],
	// and writes its section.
	void Add_Child_Engine(const char *parent, const char *engine);
	// "engine<n>" after the last engine key of the section ("engine1" when it has none).
	static std::string Next_Engine_Key(SECTION *section);
	// Sets the template section's pairs into the section of that name, when the template
	// has one.
	void Copy_Template_Section(const std::string &name);

	const std::string &Project_Folder() const { return project_folder; }
	const std::string &Project_Name() const { return project_name; }

private:
	std::string project_folder;
	std::string project_name;
	std::unique_ptr<INI_FILE> ini_template;
};
