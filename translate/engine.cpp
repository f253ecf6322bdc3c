#include "translate/engine.h"

#include "core/trace.h"
#include "core/textline.h"
#include "platform/files.h"

#include <cstdlib>

namespace {

// A line of engine.dat: at most 254 characters are kept.
int Read_Entry_Line(FILE *file, std::string &line)
{
	if (!Gv_Read_Line(file, line))
		return 0;
	if (line.size() > 254)
		line.resize(254);
	return 1;
}

} // namespace

int ENGINE_LIST::Read_Project_List(const std::string &program_folder)
{
	if (Read("engine.dat"))
		return 1;
	std::string path = Gv_Find_File(program_folder, "engine.dat");
	return Read(path.empty() ? program_folder + "engine.dat" : path);
}

int ENGINE_LIST::Read(const std::string &file_name)
{
	FILE *file = Gv_Open_File(file_name, "r");
	if (!file)
		return 0;
	std::string line, name, program;
	for (int kind = 0; kind < 4; ++kind)
	{
		if (!Read_Entry_Line(file, line))
			break;
		long count = std::strtol(line.c_str(), nullptr, 10);
		for (long i = 0; i < count; ++i)
		{
			if (!Read_Entry_Line(file, name) || !Read_Entry_Line(file, program))
				break;
			names[kind].Add(new std::string(name));
			programs[kind].Add(new std::string(program));
		}
	}
	std::fclose(file);
	return 1;
}

std::string ENGINE_LIST::Text(DLLIST<std::string> &list, int position)
{
	const std::string *text = list.Go_To(position);
	return text ? *text : std::string();
}

int ENGINE_LIST::MODFLOW_Version(int *choice)
{
	int count = Count(ENGINE_MODFLOW);
	if (choice[ENGINE_MODFLOW] < 1 || choice[ENGINE_MODFLOW] > count)
		choice[ENGINE_MODFLOW] = 1;
	if (!count)
		return -1;
	std::string name = Name(ENGINE_MODFLOW, choice[ENGINE_MODFLOW]);
	CORE_TRACE(name.c_str(), "engine", 1);
	if (name.find("MODFLOW 96") != std::string::npos)
		return 1;
	if (name.find("MODFLOW 88") != std::string::npos)
		return 0;
	return -1;
}

int ENGINE_LIST::MT3D_Version(int *choice)
{
	int count = Count(ENGINE_TRANSPORT);
	if (choice[ENGINE_TRANSPORT] < 1)
		choice[ENGINE_TRANSPORT] = 1;
	else if (choice[ENGINE_TRANSPORT] > count && count > 0)
		choice[ENGINE_TRANSPORT] = count;
	if (!count)
		return -1;
	std::string name = Name(ENGINE_TRANSPORT, choice[ENGINE_TRANSPORT]);
	if (name.find("MT3D96") != std::string::npos)
		return 3;
	if (name.find("1.86") != std::string::npos)
		return 2;
	if (name.find("1.5") != std::string::npos)
		return 4;
	if (name.find("1.1") != std::string::npos)
		return 1;
	return -1;
}

const char *MT3D_Section(int version)
{
	switch (version)
	{
	case 3:
		return "MT3D96";
	case 2:
		return "MT3D186";
	case 4:
		return "MT3D150";
	case 1:
		return "MT3D110";
	default:
		return nullptr;
	}
}
