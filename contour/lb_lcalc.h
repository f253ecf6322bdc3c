// The label calculator of the Labels layer: the label places measured with the layer's
// output device, and the requests of the contour layers (the view's model region, the
// label candidates of a layer's lines).
#pragma once

#include "contour/lb_bcalc.h"

class DEVICE;
class MODEL_DOMAIN;

class LB_LCALC : public LB_BCALC
{
public:
	explicit LB_LCALC(OWNER_LINK *view) : LB_BCALC(view) {}

	// Keeps the model region of the domain's view as the region the labels are placed in.
	void Set_View_Region(MODEL_DOMAIN &domain);

	int Text_Height(const char *text) override;
	int Text_Width(const char *text) override;
	double X_Factor() override;
	double Y_Factor() override;
	double Map_X(double x) override;
	double Map_Y(double y) override;

	void Set_Device(DEVICE *device_) { device = device_; }
	DEVICE *Device() const { return device; }

private:
	DEVICE *device = nullptr;
};
