// The MODFLOW block-centred-flow package in its BCF2 layout (".BCF", unit 11): layer
// types, anisotropy, grid widths and, layer by layer, storage, transmissivity or
// conductivity, bottom, vertical leakance, top and wetting arrays; and the rewetting
// settings record that the run settings keep.
#pragma once

#include "shell/prop_mod.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <cstdio>
#include <string>
#include <memory>
#include <vector>

class K_PROPERTY;
class MODEL_UNITS;
class STORAGE_PROPERTY;

class REWETTING_SETTINGS
{
public:
	// One line "%f %f %i %i %i %i %i" with the fields in order.
	void Write(FILE *file) const;
	// Reads one line; missing numbers read as 0.
	// A word that is no number gives 0 and is put at `refused`.
	void Read(FILE *file, std::string *refused = nullptr);

	double wetting_factor = 1.0;    // WETFCT
	double wetting_threshold = 0.1; // |WETDRY|
	int wetting_interval = 1;       // IWETIT
	int wetting_active = 0;         // IWDFLG
	int wet_from_sides = 0;         // 0: from below only (negative WETDRY)
	int rewet_option = 0;           // IHDWET
	int anisotropy_mode = 0;        // 0: a factor per layer; else per cell from the zones
};

class BLOCK_CENTRED_FLOW_PACKAGE : public PACKAGE_TRANSLATOR
{
public:
	~BLOCK_CENTRED_FLOW_PACKAGE() override {}

protected:
	virtual void Compute_ISS() = 0;
	virtual void Compute_IBCFCB() = 0;
	virtual void Compute_HDRY() = 0;
	virtual void Compute_Layer_Types() = 0;
	virtual void Compute_DELC() = 0;
	virtual void Compute_DELR() = 0;

	virtual void Write_Options() = 0;
	virtual void Write_Layer_Types() = 0;
	virtual void Write_Anisotropy() = 0;
	virtual void Write_DELC() = 0;
	virtual void Write_DELR() = 0;
};

class BCF2_TRANSLATOR : public BLOCK_CENTRED_FLOW_PACKAGE
{
public:
	// `trpy` holds one anisotropy factor per layer, top layer first (required).
	BCF2_TRANSLATOR(MODEL_DOMAIN *model, const std::string &file_name, int run_type, PROPERTY_LIST *conductivity,
	                PROPERTY_LIST *storage, LAYER_TYPE_LIST *layer_types, const REWETTING_SETTINGS *rewetting,
	                const MODEL_UNITS *units, int modpath, const double *trpy, int print_code, int cell_by_cell);

	int Translate() override;

	// What the engine reads back of a layer array's value as this writer writes it.
	static double Engine_Value(double value);
	// The value the text this writer writes for a layer array's value stands for: the value
	// itself where the text holds all its digits (a value of at most nine).
	static double Written_Value(double value);

protected:
	void Compute_ISS() override;
	void Compute_IBCFCB() override;
	void Compute_HDRY() override;
	void Compute_Layer_Types() override;
	void Compute_DELC() override;
	void Compute_DELR() override;

	void Write_Options() override;
	void Write_Layer_Types() override;
	void Write_Anisotropy() override;
	void Write_DELC() override;
	void Write_DELR() override;

private:
	// The arrays of a layer, in the order they are written.
	enum LAYER_ARRAY
	{
		PRIMARY_STORAGE,
		TRANSMISSIVITY,
		CONDUCTIVITY,
		BOTTOM,
		LEAKANCE,
		SECONDARY_STORAGE,
		TOP,
		WETTING,
		LAYER_ARRAYS
	};

	// Everything the arrays need is checked before the first line is written.
	int Check_Model();
	// Which arrays model layer n writes.
	void Wanted_Arrays(int n, bool wanted[LAYER_ARRAYS]) const;
	// The wanted arrays of model layer n, in one walk over its cells.
	void Compute_Layer(int n, const bool wanted[LAYER_ARRAYS]);
	void Write_Layer_Array(LAYER_ARRAY array, int n);
	// A one-dimensional block of widths: the constant record alone when uniform and its
	// constant fits.
	void Write_Widths(const std::vector<double> &widths, const char *label);
	// The control record of a one-dimensional block in fields of `width`, `per_line` a line.
	std::string Control_Record(int locat, const std::string &constant, const char *label, int per_line,
	                           int width) const;

	const REWETTING_SETTINGS *rewetting;
	PROPERTY_LIST *conductivity;
	PROPERTY_LIST *storage;
	int ISS = 0, IBCFCB = 0;
	double HDRY = -1.0e30;
	int IHDWET = 0, anisotropy_mode = 0;
	int layer_type[60] = {}; // of MODFLOW layer i + 1
	const double *trpy;
	std::vector<double> DELC, DELR;
	// The arrays of the layer being written, each [column][row] in one block.
	std::shared_ptr<LANE_NUMBERS> arrays[LAYER_ARRAYS];
	LAYER_TYPE_LIST *layer_types;
	const MODEL_UNITS *units;
	int modpath;
	int print_code;
	int cell_by_cell;
	std::vector<const K_PROPERTY *> k_zones; // by zone number, [0] unused
	std::vector<const STORAGE_PROPERTY *> s_zones;
	// The zones' conductivities in the engine's units and storage values, by zone number.
	std::vector<double> kx_internal, kz_internal, specific_storage, specific_yield;
};
