// The templates of the calculated display layers (contours, labels, water table, dry
// cells, velocities, pathlines, calibration residuals): a layer owns a calculator and the
// drawable objects the calculator makes for the current view; the calculator owns a data
// holder with its data or settings. A layer recalculates lazily: once marked modified,
// its next drawing has the calculator read the data and rebuild the objects.
#pragma once

#include <cstdio>

#include "core/dllist.h"
#include "graphics/drawlayr.h"
#include "graphics/grobject.h"
#include "kit/ui_env.h"

class UI_EVENT;
class UI_WINDOW_OBJECT;

// Owns one data or settings object of a calculator; each holder writes and reads it.
template <class DATA> class DATA_HOLDER
{
public:
	explicit DATA_HOLDER(DATA *data_ = nullptr) : data(data_) {}
	virtual int Save(FILE *file) = 0;
	virtual int Load(FILE *file) = 0;
	virtual ~DATA_HOLDER() { delete data; }

	DATA_HOLDER(const DATA_HOLDER &) = delete;
	DATA_HOLDER &operator=(const DATA_HOLDER &) = delete;

	DATA *Get_Data() const { return data; }
	// The former object is not freed: whoever replaces it keeps it.
	void Set_Data(DATA *data_) { data = data_; }

protected:
	DATA *data;
};

// Reads model or result data and makes the drawable objects of its layer. OWNER is the
// window or module that answers the calculator's requests.
template <class DATA, class OWNER = UI_WINDOW_OBJECT> class CALCULATOR
{
public:
	explicit CALCULATOR(OWNER *owner_) : owner(owner_) {}

	virtual int Has_Data() = 0;
	virtual void Read_Data() = 0;
	// Appends the new objects to the list handed over by Set_Objects.
	virtual void Create_Objects() = 0;
	virtual int Save(FILE *file) = 0;
	virtual int Load(FILE *file) = 0;
	virtual void *Information(INFO_REQUEST, void *) { return nullptr; }
	// -2 declines: the layer's objects then never see the event.
	virtual EVENT_TYPE Event_Filter(const UI_EVENT &) { return -2; }
	virtual ~CALCULATOR() { delete holder; }

	CALCULATOR(const CALCULATOR &) = delete;
	CALCULATOR &operator=(const CALCULATOR &) = delete;

	void Set_Objects(DLLIST<GRAPHIC_OBJECT> *objects_) { objects = objects_; }
	DLLIST<GRAPHIC_OBJECT> *Objects() const { return objects; }
	DATA_HOLDER<DATA> *Holder() const { return holder; }
	OWNER *Owner() const { return owner; }

protected:
	DLLIST<GRAPHIC_OBJECT> *objects = nullptr;
	DATA_HOLDER<DATA> *holder = nullptr; // owned; set by the derived calculator
	OWNER *owner;
};

// A display layer whose content a calculator makes; the layer is also the set of its
// drawable objects. CALC is the layer's calculator class; the derived layer creates it
// and hands it to Set_Calculator.
template <class CALC> class CALC_LAYER : public DRAWING_LAYER, public GRAPHIC_OBJECT_SET
{
public:
	CALC_LAYER(const char *name, int type_, int deletable_, int switchable_, int hidden_)
		: GRAPHIC_OBJECT_SET(static_cast<DRAWING_LAYER *>(this))
	{
		Set_Layer_Name(name);
		type = type_;
		deletable = deletable_;
		switchable = switchable_;
		hidden = hidden_;
	}
	// The calculator goes first, then the objects with the set, then the layer.
	~CALC_LAYER() override { delete calculator; }

	// Recalculates when modified, then draws the objects when the calculator has data.
	void Draw_Layer(int) override
	{
		GRAPHIC_OBJECT_SET::Set_Device(DRAWING_LAYER::device);
		if (modified)
		{
			Read_Data();
			if (calculator && calculator->Has_Data())
				Create_Objects();
			Set_Modified(0);
		}
		if (calculator && calculator->Has_Data())
			GRAPHIC_OBJECT_SET::Draw();
	}
	virtual void Set_Modified(int flag) { modified = flag; }
	virtual int Modified() { return modified; }
	// The objects see an event only when the calculator lets it through.
	virtual EVENT_TYPE Object_Event(const UI_EVENT &event)
	{
		if (!calculator || calculator->Event_Filter(event) == -2)
			return -2;
		return GRAPHIC_OBJECT_SET::Event(event);
	}

	// Drops every object and has the calculator make them anew.
	void Create_Objects()
	{
		Clear();
		if (calculator)
			calculator->Create_Objects();
	}
	void Read_Data()
	{
		if (calculator)
			calculator->Read_Data();
	}
	CALC *Calculator() const { return calculator; }
	// Takes the calculator over (a former one is deleted) and hands it the object list.
	void Set_Calculator(CALC *calculator_)
	{
		if (calculator_ == calculator)
			return;
		delete calculator;
		calculator = calculator_;
		if (calculator)
			calculator->Set_Objects(Objects());
	}

	// The layer's device; the object set gets it when the layer draws.
	using DRAWING_LAYER::Device;
	using DRAWING_LAYER::Set_Device;

protected:
	int modified = 1;
	CALC *calculator = nullptr;
};
