// "Domain Overlay": the model domain itself, the backdrop the other overlays draw on. It
// fills the grid's outline in the current view and draws coordinate scales along the lower
// and left edges of the part of the world in view. The main window makes one whenever a
// project is opened or a new model made; it is kept out of Overlay Control.
#pragma once

#include "graphics/drawlayr.h"

#include <string>

class MODEL_DOMAIN;

class DOMAIN_LAYER : public DRAWING_LAYER
{
public:
	DOMAIN_LAYER();
	void Draw_Layer(int flag) override;
	int Is_Backdrop() const override { return 1; }

	MODEL_DOMAIN *Model_Domain() const { return domain; }
	void Set_Model_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }

	// The scales, given the domain's left coordinate and bottom in world units of the view.
	void Draw_Scales(double left, double bottom, int colour);

private:
	MODEL_DOMAIN *domain = nullptr;
};

// A scale step for the range low..high: a whole multiple of a power of ten giving 2 to 8
// intervals (500: 70; 30: 4), and the first multiple of the step above low. 0 for an empty
// or unusable range.
int Nice_Step(double low, double high, double &step, double &first);

// The label of a scale value: one decimal on a scale shorter than 10, else none.
std::string Scale_Label(double value, double length);

// The maker the main window calls for a newly opened or made model.
DRAWING_LAYER *Make_Domain_Layer(MODEL_DOMAIN *domain);
