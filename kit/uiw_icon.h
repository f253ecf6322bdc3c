// UIW_ICON: an icon of the resource store, drawn by the kit at its place. It shows its
// first picture unless another one is chosen (an animation frame).
#pragma once

#include "kit/ui_win.h"

#include <string>

class GDI_BITMAP;

class UIW_ICON : public UI_WINDOW_OBJECT
{
public:
	ICF_FLAGS icFlags;

	UIW_ICON(int left, int top, const char *iconName, const char *title = nullptr, ICF_FLAGS icFlags = ICF_NO_FLAGS,
		WOF_FLAGS woFlags = WOF_NO_FLAGS, USER_FUNCTION userFunction = nullptr);

	const char *Icon_Name() const { return iconName.c_str(); }
	const char *DataGet() const { return title.c_str(); }
	void DataSet(const char *title);
	// The picture shown: 0 its normal one; a picture the icon lacks shows the normal one.
	void Picture(int index);
	int Picture() const { return picture; }
	const GDI_BITMAP *Shown_Picture() const;

	const char *ClassName() const override { return "UIW_ICON"; }
	void Native_Paint() override;

private:
	std::string iconName;
	std::string title;
	int picture = 0;
};
