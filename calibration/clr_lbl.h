// CALC_OBS_LABEL: the residual label beside an observation point on the map: a small white
// box with three lines, the point's name, its calculated value ("Calc: ") and its observed
// value (" Obs: ") at the output time shown. Laid out anew at every drawing on the device
// that draws it: below and to the right of the point, flipped to the left where it would
// cross the model's right edge and lifted above the point near its bottom edge.
#pragma once

#include "graphics/polyprim.h"

#include <string>

class OBS_POINT;

class CALC_OBS_LABEL : public FILLED_POLYGON
{
public:
	enum { KIND = 113, TEXT_SIZE = 21 };
	// region: the model's x minimum, y minimum, x maximum and y maximum, kept by the
	// creator for as long as the label lives.
	CALC_OBS_LABEL(double calculated, double observed, const OBS_POINT *point, const double *region);

	void Draw() override;
	void Set_Text_Colour(int colour) { text_colour = colour; }
	int Text_Colour() const { return text_colour; }
	// The box for the device the label has: corners 0 to 4 (the last closes it) in world
	// coordinates, and the shift that kept it inside the model.
	void Layout();
	const POINT_3D &Corner(int i) const { return corners[i]; }
	double Shift_X() const { return dx; }
	double Shift_Y() const { return dy; }

	const char *Calculated_Text() const { return calculated_text; }
	const char *Observed_Text() const { return observed_text; }
	const char *Name_Text() const { return name_text.c_str(); }

	// "Calc: %2.2f", or "Calc: %2.2E" for a magnitude below 0.001 or above 9999.99 (0 fixed);
	// " Obs: " the same with 0.01 and 999.99.
	static std::string Value_Text(const char *lead, double value, double low, double high);

private:
	char calculated_text[TEXT_SIZE + 1] = {0};
	char observed_text[TEXT_SIZE + 1] = {0};
	std::string name_text; // UTF-8: 20 characters may take more bytes than the values' fields
	int text_colour = 1;
	double x, y, z;
	double dx = 0.0, dy = 0.0;
	const double *region;
	POINT_3D corners[5];
};
