// The display layers of the four time-scheduled boundary conditions: each shows the active
// cells of its condition type in its colour (constant head 4, river 1, general head 2,
// drain 7), or the borders around them. Each boundary edit module owns one, and every
// boundary mode shows all four.
#pragma once

#include "graphics/celllayr.h"

// A condition layer of one type drawn in one colour.
class CONDITION_LAYER : public BND_LAYER
{
public:
	CONDITION_LAYER(const char *name, const char *settings_title, int condition_type, int colour);
	void Draw_Layer(int flag) override;
	int Condition_Type() const { return condition_type; }
	int Colour() const { return colour; }

private:
	int condition_type;
	int colour;
};

class CH_LAYER : public CONDITION_LAYER
{
public:
	CH_LAYER() : CONDITION_LAYER("Constant Head Overlay", "CH Layer Settings", 0, 4) {}
};

class RIVER_LAYER : public CONDITION_LAYER
{
public:
	RIVER_LAYER() : CONDITION_LAYER("River Overlay", "River Layer Settings", 1, 1) {}
};

class GHB_LAYER : public CONDITION_LAYER
{
public:
	GHB_LAYER() : CONDITION_LAYER("General Head Overlay", "GHB Layer Settings", 2, 2) {}
};

class DRAIN_LAYER : public CONDITION_LAYER
{
public:
	DRAIN_LAYER() : CONDITION_LAYER("Drain Overlay", "Drain Layer Settings", 3, 7) {}
};
