// The geometry manager: a support object of a window that keeps children attached to the
// window's client edges or to one another when the window changes size.
//
// An attachment ties one side of an object (ATCF_LEFT, ATCF_TOP, ATCF_RIGHT, ATCF_BOTTOM)
// to the same side of its reference (the window's client area when none) at an offset in
// pixels, or with ATCF_OPPOSITE to the reference's opposite side. With ATCF_STRETCH only
// that side moves; without it the object moves whole.
#pragma once

#include "kit/ui_win.h"

#include <vector>

typedef unsigned int ATCF_FLAGS;
const ATCF_FLAGS ATCF_LEFT = 0x0001;
const ATCF_FLAGS ATCF_TOP = 0x0002;
const ATCF_FLAGS ATCF_RIGHT = 0x0004;
const ATCF_FLAGS ATCF_BOTTOM = 0x0008;
const ATCF_FLAGS ATCF_OPPOSITE = 0x0010;
const ATCF_FLAGS ATCF_STRETCH = 0x0020;

class UI_ATTACHMENT
{
public:
	UI_WINDOW_OBJECT *object;
	UI_WINDOW_OBJECT *reference;
	ATCF_FLAGS flags;
	int offset;

	UI_ATTACHMENT(UI_WINDOW_OBJECT *object_, UI_WINDOW_OBJECT *reference_, ATCF_FLAGS flags_, int offset_)
		: object(object_), reference(reference_), flags(flags_), offset(offset_),
		  objectSerial(object_ ? object_->Serial() : 0), referenceSerial(reference_ ? reference_->Serial() : 0)
	{
	}
	// Moves the object's relative region inside a client area of the given size. An
	// object or reference that no longer exists leaves the constraint without effect.
	void Apply(int clientWidth, int clientHeight) const;
	int Valid() const;

private:
	unsigned long objectSerial;
	unsigned long referenceSerial;
};

class UI_GEOMETRY_MANAGER : public UI_WINDOW_OBJECT
{
public:
	UI_GEOMETRY_MANAGER();
	~UI_GEOMETRY_MANAGER() override;

	UI_ATTACHMENT *Add(UI_ATTACHMENT *constraint); // owned from now on
	void Subtract(UI_ATTACHMENT *constraint);      // no longer owned
	UI_GEOMETRY_MANAGER &operator+(UI_ATTACHMENT *constraint)
	{
		Add(constraint);
		return *this;
	}
	int Count() const { return (int)constraints.size(); }
	// Forgets every constraint of an object (the object is leaving the window).
	void Forget(UI_WINDOW_OBJECT *object);

	int Support_Object() const override { return 1; }
	void Support_Place(UI_REGION &client) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "UI_GEOMETRY_MANAGER"; }

	// Applies every constraint for the parent's client area now.
	void Apply();

private:
	std::vector<UI_ATTACHMENT *> constraints;
	UI_REGION client;
};
