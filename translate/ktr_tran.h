// The system's own KTR solver package (".KTR").
#pragma once

#include "translate/item_tran.h"
#include "translate/slvset.h"

class KTR_TRANSLATOR : public ITEM_TRANSLATOR
{
public:
	KTR_TRANSLATOR(const KTR_SETTINGS &settings_, const std::string &file_name) : settings(settings_)
	{
		Set_File_Name(file_name);
	}
	int Translate() override;

private:
	KTR_SETTINGS settings;
};
