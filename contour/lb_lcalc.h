// The label calculator of the Labels layer: the label places measured with the layer's
// output device, and the requests of the contour layers (the view's model region, the
// label candidates of a layer's lines).
#pragma once

#include "contour/lb_bcalc.h"

class DEVICE;

// Requests of the label calculator.
enum
{
	LB_REGION = 10154,      // data: the MODEL_DOMAIN; keeps the view's model region
	LB_CREATE_LABELS = 14102 // data: a contour layer (its DRAWING_LAYER); its label candidates
};

class LB_LCALC : public LB_BCALC
{
public:
	explicit LB_LCALC(OWNER_LINK *view) : LB_BCALC(view) {}

	void *Information(INFO_REQUEST request, void *data) override;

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
