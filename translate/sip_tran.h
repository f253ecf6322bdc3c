// The strongly implicit procedure solver package (".SIP").
#pragma once

#include "translate/item_tran.h"
#include "translate/slvset.h"

class SIP_TRANSLATOR : public ITEM_TRANSLATOR
{
public:
	SIP_TRANSLATOR(const SIP_SETTINGS &settings_, const std::string &file_name) : settings(settings_)
	{
		Set_File_Name(file_name);
	}
	int Translate() override;

private:
	SIP_SETTINGS settings;
};
