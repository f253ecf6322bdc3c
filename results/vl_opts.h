// The "Velocity options" window of the velocity layer: the vector count, the scale of the
// mode shown, the three colours and the scaling type. OK hands colours and scales to the
// vector sets at once and rebuilds the vectors (with a Status window) only when their
// count changed; the scaling buttons act at once.
#pragma once

#include <string>

#include "widgets/basedlg.h"

class COLOR_PICK;
class HELP_BUTTON;
class HELP_STRING;
class INTEGER_FIELD;
class OPTION_GROUP;
class REAL_FIELD;
class VL_LCALC;

// Events of the window.
enum
{
	VO_RESET = 14000
};

class VELOCITY_OPTIONS_DIALOG : public BASE_DIALOG
{
public:
	explicit VELOCITY_OPTIONS_DIALOG(VL_LCALC *calc);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "VELOCITY_OPTIONS_DIALOG"; }

	INTEGER_FIELD *Vectors() const { return vectors; }
	REAL_FIELD *Scale() const { return scale; }
	HELP_STRING *Maximum() const { return maximum; }
	COLOR_PICK *Colour(int k) const { return colours[k]; } // 0 outward, 1 inward, 2 in plane
	HELP_BUTTON *Autoscale() const { return autoscale; }
	HELP_BUTTON *Fixed() const { return fixed; }
	HELP_BUTTON *Variable() const { return variable; }
	// The vector sets were rebuilt by the last OK.
	int Rebuilt() const { return rebuilt; }

private:
	void Enable_Scaling(int on);
	void Scaling_Step(const UI_EVENT &event);
	void Store();

	VL_LCALC *calc;
	std::string range; // the vector field's: kept while the field lives
	INTEGER_FIELD *vectors;
	REAL_FIELD *scale;
	HELP_STRING *maximum;
	COLOR_PICK *colours[3];
	HELP_BUTTON *autoscale;
	OPTION_GROUP *group;
	HELP_BUTTON *fixed;
	HELP_BUTTON *variable;
	int opening_flags = 0;
	int changed = 0;
	int rebuilt = 0;
};
