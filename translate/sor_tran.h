// The slice-successive over-relaxation solver package (".SOR").
#pragma once

#include "translate/item_tran.h"
#include "translate/slvset.h"

class SOR_TRANSLATOR : public ITEM_TRANSLATOR
{
public:
	SOR_TRANSLATOR(const SOR_SETTINGS &settings_, const std::string &file_name) : settings(settings_)
	{
		Set_File_Name(file_name);
	}
	int Translate() override;

	// "%10.3f" when it reads back as the value; else the most digits 10 characters hold, so
	// that a criterion such as 0.0004 is not written as 0.
	static std::string Value_Text(double value);

private:
	SOR_SETTINGS settings;
};
