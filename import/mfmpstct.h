// What a MODFLOW import collects while the main window's import sequence runs: the import
// model, the reader of the moment, the package unit numbers, the stress periods, the layer
// types and the property lists, with the steps that fill them from the data set's files.
// Each step answers 1, or 0 with the reader's text for the user.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"
#include "core/units.h"
#include "import/fsm_bas.h"
#include "import/fsm_bcf.h"
#include "import/impdom.h"
#include "import/namefile.h"
#include "shell/prop_mod.h"

#include <memory>
#include <string>
#include <vector>

class MODFLOW_IMPORT
{
public:
	MODFLOW_IMPORT();
	~MODFLOW_IMPORT();
	MODFLOW_IMPORT(const MODFLOW_IMPORT &) = delete;
	MODFLOW_IMPORT &operator=(const MODFLOW_IMPORT &) = delete;

	// A new import model read from the basic package file: the unit numbers and stress
	// periods kept, the time unit set in `units`.
	int Read_Basic(const std::string &bas_path, MODEL_UNITS &units, std::string &error);
	// The first pass of the BCF file: widths, elevation surfaces and the elevation table,
	// whose reader stays until the layer elevations are set.
	int Read_Layers(const std::string &bcf_path, std::string &error);
	BCF_FSM *Layer_Reader() const { return first_pass.get(); }
	// The import model's surfaces flat at the completed elevation table, model order (the
	// first pass's own table when none is given); the first pass then goes.
	void Set_Layer_Elevations(const std::vector<double> *model_order = nullptr);
	// The second pass of the BCF file: the conductivity zones and the layer types; then
	// the import model moves to the base point.
	int Read_Conductivities(const std::string &bcf_path, const MODEL_UNITS &units, int significant_digits,
	                        std::string &error);
	int K_Count() const { return conductivity.Count(); }
	int Stress_Period_Count() const { return stress_periods.Count(); }

	void Copy_Iunit();
	void Copy_Stress_Periods();
	void Copy_Layer_Properties();
	void Copy_Layer_Types();
	// Ends an import: the readers, the import model and the property records go; the
	// stress periods, unit numbers and base point stay.
	void Release();

	std::vector<int> layer_types; // empty when there are none
	PROPERTY_LIST recharge;
	PROPERTY_LIST evapotranspiration;
	PROPERTY_LIST conductivity;
	PROPERTY_LIST storage;
	std::unique_ptr<IMPORT_MODEL_DOMAIN> model;
	std::unique_ptr<BAS_FSM> fsm_bas;
	std::unique_ptr<BCF_FSM> first_pass;
	std::unique_ptr<BCF_FSM> fsm_bcf;
	DLLIST<STRESS_PERIOD> stress_periods;
	std::string project_path;
	int iunit[IUNIT_SLOTS] = {};
	double x_base = 0.0;
	double y_base = 0.0;

	// What the basic package says of how the other packages are read.
	NAME_FILE names;
	int free_format = 0;

private:
	// A package reader made ready to read as the basic package said: free format, the
	// units of the name file, the package's own unit.
	void Prepare(FSM &reader, int slot);
	MODEL_UNITS units; // the second pass's
};
