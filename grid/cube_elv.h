// IMPORT_ELEVATIONS_WINDOW: "Import Model Elevations". While a MODFLOW data set is imported
// the flow package may leave layer elevations open; the dialog lists the layers from the
// top with their type and their top and bottom elevations, lets the user enter the open
// ones, keeps the bottom of a layer equal to the top of the layer below, and on OK hands
// the elevations back bottom-up, the order of the model's surfaces.
#pragma once

#include "widgets/basedlg.h"
#include "widgets/tablewin.h"

#include <memory>
#include <vector>

class REAL_FIELD;
class INTEGER_FIELD;

// The layer-elevation record of the flow-package reader.
struct BCF_LAYER_DATA
{
	int NL = 0;
	std::vector<int> types;         // NL layer type codes, from the top
	std::vector<int> flags;         // NL + 1, from the top; nonzero: that surface may be entered
	std::vector<double> elevations; // NL + 1: from the top until confirmed, then from the bottom
};

// One layer of the dialog (t counted from 0 at the top).
struct ELEVATION_DATA
{
	int top = 0;   // what may be entered: 0 nothing, 1 the top, 2 the bottom, 3 both
	int type = 0;  // the layer type code
	int layer = 1; // t + 1
	double top_elevation = 0.0;
	double bottom_elevation = 0.0;
};

class ELEVATION_ROW : public TABLE_ROW
{
public:
	explicit ELEVATION_ROW(ELEVATION_DATA *data);
	const char *ClassName() const override { return "ELEVATION_ROW"; }

	double Top() const;
	double Bottom() const;
	void Set_Top(double value);
	int Bottom_Editable() const { return (data->top & 2) != 0; }
	int Top_Editable() const { return (data->top & 1) != 0; }
	// Both field values into the row's record.
	void Store();

	ELEVATION_DATA *data;
	REAL_FIELD *top_elevation = nullptr;
	REAL_FIELD *bot_elevation = nullptr;
	// What a field held when it was entered: a refused value goes back to it.
	double kept = 0.0;
};

class IMPORT_ELEVATIONS_WINDOW : public BASE_DIALOG
{
public:

	// The reader's record (elevations from the top), the length unit's name, and the events
	// that OK and Cancel post after the close request.
	IMPORT_ELEVATIONS_WINDOW(BCF_LAYER_DATA *record, const char *length_unit, EVENT_TYPE ok = 29613,
		EVENT_TYPE cancel = 23012);
	~IMPORT_ELEVATIONS_WINDOW() override;
	const char *ClassName() const override { return "IMPORT_ELEVATIONS_WINDOW"; }

	ELEVATION_ROW *Row(int t) const { return t >= 0 && t < static_cast<int>(rows.size()) ? rows[t] : nullptr; }
	int Row_Count() const { return static_cast<int>(rows.size()); }

	// The checks of an entered value; 0 with the refusal shown when it is not taken.
	int Bottom_Entered(ELEVATION_ROW *row);
	int Top_Entered(ELEVATION_ROW *row);
	// Every layer's bottom below its top; 0 with the first layer that is not named.
	int Stack_Valid();

	// What the help line says of a confined layer's elevations.
	static const char *const HELP_LINES[2];

private:
	// A layer of no or negative thickness would lose its cells' transmissivity.
	bool Check() override { return Stack_Valid() != 0; }
	void Store() override;
	EVENT_TYPE OK_Then() const override { return ok; }
	EVENT_TYPE Cancel_Then() const override { return cancel; }
	BCF_LAYER_DATA *record;
	EVENT_TYPE ok;
	EVENT_TYPE cancel;
	std::vector<std::unique_ptr<ELEVATION_DATA>> data;
	std::vector<ELEVATION_ROW *> rows;
};

// Completes the surfaces a flow package leaves open (flags nonzero, elevations from the
// top) into a stack whose every layer has its bottom below its top, unless the stack is one
// already: each open surface lies evenly between the given ones around it, or one layer
// thickness below or above the nearest given one, that thickness being the one of the
// nearest layer the package gives both surfaces of, else one length unit.
void Propose_Elevations(const std::vector<int> &flags, std::vector<double> &elevations);

// The dialog for the MODFLOW import's elevations step, or, for a record that does not hold
// 1 to 60 layers with their types, flags and elevations, a warning that says so, the
// cancel event already posted.
UIW_WINDOW *Make_Import_Elevations_Window(BCF_LAYER_DATA *record, const char *length_unit, EVENT_TYPE ok = 29613,
	EVENT_TYPE cancel = 23012);
