// The base of the writers whose files are short records of settings (the solvers, output
// control, the MODPATH main data file): each value is gathered, then written, in record
// order.
#pragma once

#include "translate/tran_bas.h"

class ITEM_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	~ITEM_TRANSLATOR() override {}
};
