// The preconditioned conjugate-gradient solver package (".PCG", PCG2).
#pragma once

#include "translate/item_tran.h"
#include "translate/slvset.h"

// Writes the PCG2 solver file from its own copy of the settings, so values Translate overwrites
// never reach the caller's.
class PCG2_TRANSLATOR : public ITEM_TRANSLATOR
{
public:
	PCG2_TRANSLATOR(const PCG2_SETTINGS &settings_, const std::string &file_name) : settings(settings_)
	{
		Set_File_Name(file_name);
	}
	int Translate() override;

private:
	PCG2_SETTINGS settings;
};
