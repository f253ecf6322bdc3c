// The dialogs of the annotation tools: "Enter Text", which the Add Text tool opens for a new
// text, and the settings window of one annotation, in one layout per kind. Both act directly
// on the annotation they were opened for, which must outlive them.
#pragma once

#include "widgets/basedlg.h"

#include <functional>
#include <string>

class ANNOTATION_ARROW;
class ANNOTATION_CIRCLE;
class ANNOTATION_LINE;
class ANNOTATION_OBJECT;
class ANNOTATION_RECTANGLE;
class ANNOTATION_TEXT;
class COLOR_PICK;
class OPTION_GROUP;
class UIW_BUTTON;
class UIW_INTEGER;
class UIW_REAL;
class UIW_STRING;

// The two choices of the "Location" group: the annotation's own slice ("View only on layer
// 3") and every slice of its orientation ("View on all layers").
void Describe_Location(const ANNOTATION_OBJECT *annotation, std::string &one_slice, std::string &all_slices);

// "Enter Text": "&OK" gives the text to the annotation and closes; "&Cancel" empties it,
// closes and posts TOOL_ENDS, on which the annotation module drops the pending text.
class ANNOTATION_TEXT_WINDOW : public BASE_DIALOG
{
public:
	explicit ANNOTATION_TEXT_WINDOW(ANNOTATION_TEXT *text);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ANNOTATION_TEXT_WINDOW"; }

	UIW_STRING *Text_Field() const { return field; }

private:
	ANNOTATION_TEXT *text;
	UIW_STRING *field;
};

// The settings of one annotation. "&OK" paints the old picture over, takes every field into
// the annotation, draws it again and closes; a field whose value is refused keeps the window
// open and changes nothing. "&Cancel" closes without change.
class ANNOTATION_SETTINGS_WINDOW : public UIW_WINDOW
{
public:
	enum { OK = 10000 };
	explicit ANNOTATION_SETTINGS_WINDOW(ANNOTATION_ARROW *annotation);
	explicit ANNOTATION_SETTINGS_WINDOW(ANNOTATION_LINE *annotation);
	explicit ANNOTATION_SETTINGS_WINDOW(ANNOTATION_RECTANGLE *annotation);
	explicit ANNOTATION_SETTINGS_WINDOW(ANNOTATION_TEXT *annotation);
	explicit ANNOTATION_SETTINGS_WINDOW(ANNOTATION_CIRCLE *annotation);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ANNOTATION_SETTINGS_WINDOW"; }

	// The widgets the confirmation reads; those a layout lacks are null.
	UIW_REAL *Real_Field(int i) const { return i >= 0 && i < 4 ? reals[i] : nullptr; }
	UIW_INTEGER *Width_Field() const { return width_field; }
	UIW_INTEGER *Angle_Field() const { return angle_field; }
	UIW_STRING *Text_Field() const { return text_field; }
	UIW_BUTTON *Fill_Box() const { return fill_box; }
	UIW_BUTTON *One_Slice_Choice() const { return one_slice; }
	UIW_BUTTON *All_Slices_Choice() const { return all_slices; }
	COLOR_PICK *Colour_Pick() const { return pick; }

	// Takes the fields into the annotation as "&OK" does; 0 (and nothing changes) when a
	// field refuses its value.
	int Confirm();
	// Told once "&OK" took the fields (a Cancel takes none).
	void On_Confirmed(std::function<void()> then) { confirmed = std::move(then); }

	// Where a kind's widgets stand.
	struct LAYOUT;

private:
	ANNOTATION_SETTINGS_WINDOW(ANNOTATION_OBJECT *annotation, const LAYOUT &layout);

	ANNOTATION_OBJECT *annotation;
	std::function<void()> confirmed;
	UIW_REAL *reals[4] = {nullptr, nullptr, nullptr, nullptr};
	UIW_INTEGER *width_field = nullptr;
	UIW_INTEGER *angle_field = nullptr;
	UIW_STRING *text_field = nullptr;
	UIW_BUTTON *fill_box = nullptr;
	UIW_BUTTON *one_slice = nullptr;
	UIW_BUTTON *all_slices = nullptr;
	COLOR_PICK *pick = nullptr;
};
