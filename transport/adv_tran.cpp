/*
 * Writes the advection records in a fixed order, with mixelm deciding which of them follow the
 * first. Scheme 0 ends after that first record, and scheme 3 takes the particle records of both 1
 * and 2.
 */
#include "transport/adv_tran.h"

#include "translate/mt3dset.h"

MT3D_ADV_TRANSLATOR::MT3D_ADV_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name_,
	const ADVECTION_SETTINGS *settings_)
	: settings(settings_)
{
	model = domain;
	Set_File_Name(file_name_);
}

int MT3D_ADV_TRANSLATOR::Planes(const ADVECTION_SETTINGS &s)
{
	// Pattern 0 gives 0 whatever nplane holds. Pattern 3 gives 1 for nplane 0 and 2 for nplane 2.
	return s.pattern == 0 ? 0 : (s.nplane < 1 ? 1 : s.nplane);
}

int MT3D_ADV_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!settings)
		return Fail("The advection file cannot be written without the advection settings.");
	const ADVECTION_SETTINGS &s = *settings;
	int mixelm = s.mixelm;
	auto integer = [this](int value) { Write_Int(value, 10); };
	auto real = [this](double value) { Put(Engine_Field_Text(10, value, 3)); };
	integer(mixelm);
	real(s.percel);
	integer(s.mxpart);
	New_Line();
	if (mixelm >= 1 && mixelm <= 3)
	{
		integer(s.itrack);
		real(s.wd);
		New_Line();
	}
	if (mixelm == 1 || mixelm == 3)
	{
		real(s.dceps);
		for (int value : {Planes(s), s.npl, s.nph, s.npmin, s.npmax})
			integer(value);
		real(s.srmult);
		New_Line();
	}
	// For scheme 3 this record repeats the Planes value of the record before it.
	if (mixelm == 2 || mixelm == 3)
	{
		// The sink pattern follows the initial one; the stored NLSINK is not used.
		for (int value : {s.interp, Planes(s), s.npsink})
			integer(value);
		New_Line();
	}
	if (mixelm == 3)
	{
		real(s.dchmoc);
		New_Line();
	}
	return 1;
}
