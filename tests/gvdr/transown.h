// A stand-in for the transport module in the program's road tests: it owns the transport
// edit modules that are built, answers what they ask of their owner (the chemical reaction
// settings and zones), and routes the events of their modes to them, as the transport
// module will.
#pragma once

#include "core/chemset.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "shell/mainwin.h"
#include "transport/chem_mod.h"
#include "transport/pts_mod.h"

class TEST_TRANSPORT_OWNER : public MODULE
{
public:
	explicit TEST_TRANSPORT_OWNER(UIW_WINDOW *owner_)
		: MODULE(owner_), settings(&units), chemistry(owner_), sources(owner_)
	{
		last = this;
	}
	~TEST_TRANSPORT_OWNER() override
	{
		if (last == this)
			last = nullptr;
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		MAIN_WINDOW *main = dynamic_cast<MAIN_WINDOW *>(owner);
		if (!main)
			return S_UNKNOWN;
		if (main->Current_Mode() == 42)
			return chemistry.Event(event);
		if (main->Current_Mode() == POINT_SOURCE_EDIT_MODULE::OWNER_MODE)
			return sources.Event(event);
		return S_UNKNOWN;
	}
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		if (request == CHEMICAL_REACTION_EDIT_MODULE::RET_CHEMICAL_SETTINGS)
			return &settings;
		if (request == CHEMICAL_REACTION_EDIT_MODULE::RET_CHEMICAL_PROPERTIES)
			return &zones;
		return MODULE::Information(request, data, objectID);
	}

	MODEL_UNITS units;
	CHEMICAL_REACTION_SETTINGS settings;
	PROPERTY_LIST zones;
	CHEMICAL_REACTION_EDIT_MODULE chemistry;
	POINT_SOURCE_EDIT_MODULE sources;
	inline static TEST_TRANSPORT_OWNER *last = nullptr;
};

inline MODULE *Make_Test_Transport(UIW_WINDOW *owner)
{
	return new TEST_TRANSPORT_OWNER(owner);
}
