#include "import/mfmpstct.h"

#include "core/gvassert.h"
#include "core/gvexcept.h"
#include "core/tracelog.h"

#include <algorithm>

MODFLOW_IMPORT::MODFLOW_IMPORT()
{
	stress_periods.owns = 1;
}

MODFLOW_IMPORT::~MODFLOW_IMPORT()
{
	Release();
	stress_periods.Clear();
}

void MODFLOW_IMPORT::Prepare(FSM &reader, int slot)
{
	reader.Set_Free_Format(free_format);
	reader.Array_Files().Set_Name_File(names);
	reader.Array_Files().Set_Own_Unit(iunit[slot]);
}

int MODFLOW_IMPORT::Read_Basic(const std::string &bas_path, MODEL_UNITS &units_, std::string &error)
{
	Release();
	model = std::make_unique<IMPORT_MODEL_DOMAIN>();
	try
	{
		fsm_bas = std::make_unique<BAS_FSM>(bas_path.c_str(), model.get());
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		model.reset();
		return 0;
	}
	if (!fsm_bas->Run())
	{
		error = fsm_bas->Get_Error_Message();
		fsm_bas.reset();
		model.reset();
		return 0;
	}
	Copy_Iunit();
	fsm_bas->Get_Time_Unit(&units_);
	Copy_Stress_Periods();
	names = fsm_bas->Name_File();
	free_format = fsm_bas->Free_Format();
	fsm_bas.reset();
	return 1;
}

int MODFLOW_IMPORT::Read_Layers(const std::string &bcf_path, std::string &error)
{
	first_pass.reset();
	if (!model)
	{
		error = "No basic package has been read.";
		return 0;
	}
	try
	{
		first_pass = std::make_unique<BCF_FSM>(bcf_path.c_str(), model.get());
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		return 0;
	}
	Prepare(*first_pass, 0);
	if (!first_pass->Run())
	{
		error = first_pass->Get_Error_Message();
		first_pass.reset();
		return 0;
	}
	return 1;
}

void MODFLOW_IMPORT::Set_Layer_Elevations(const std::vector<double> *model_order)
{
	if (model)
	{
		if (model_order)
			model->Set_Layer_Elevations(*model_order);
		else if (first_pass)
			model->Set_Layer_Elevations(first_pass->Model_Order_Elevations());
	}
	first_pass.reset();
}

int MODFLOW_IMPORT::Read_Conductivities(const std::string &bcf_path, const MODEL_UNITS &units_,
                                        int significant_digits, std::string &error)
{
	fsm_bcf.reset();
	if (!model)
	{
		error = "No basic package has been read.";
		return 0;
	}
	units = units_;
	try
	{
		fsm_bcf = std::make_unique<BCF_FSM>(bcf_path.c_str(), model.get(), &units);
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		return 0;
	}
	Prepare(*fsm_bcf, 0);
	fsm_bcf->Set_Significant_Digits(significant_digits);
	if (!fsm_bcf->Run())
	{
		error = fsm_bcf->Get_Error_Message();
		fsm_bcf.reset();
		return 0;
	}
	Copy_Layer_Properties();
	Copy_Layer_Types();
	model->Move_Origin(x_base, y_base);
	fsm_bcf.reset();
	return 1;
}

void MODFLOW_IMPORT::Copy_Iunit()
{
	GV_ASSERT(fsm_bas != NULL);
	fsm_bas->Get_Iunit(iunit);
}

void MODFLOW_IMPORT::Copy_Stress_Periods()
{
	GV_ASSERT(fsm_bas != NULL);
	stress_periods.Clear();
	DLLIST<STRESS_PERIOD> &read = fsm_bas->Stress_Periods();
	for (STRESS_PERIOD *period = read.First(); period; period = read.Next())
		stress_periods.Add(new STRESS_PERIOD(*period));
}

void MODFLOW_IMPORT::Copy_Layer_Properties()
{
	if (!fsm_bcf)
		return;
	DLLIST<K_PROPERTY> &read = fsm_bcf->Conductivities();
	for (K_PROPERTY *k = read.First(); k; k = read.Next())
		conductivity.Add(new K_PROPERTY(k->number, k->kx, k->ky, k->kz));
}

void MODFLOW_IMPORT::Copy_Layer_Types()
{
	layer_types.clear();
	if (fsm_bcf)
		layer_types = fsm_bcf->Layer_Types();
}

void MODFLOW_IMPORT::Release()
{
	fsm_bas.reset();
	first_pass.reset();
	fsm_bcf.reset();
	model.reset();
	recharge.Clear();
	evapotranspiration.Clear();
	conductivity.Clear();
	storage.Clear();
}
