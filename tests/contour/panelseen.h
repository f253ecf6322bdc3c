// What a user sees of the contour options window's colour panel once the window is on the
// screen: the panel lies below the other widgets, nothing of it over "Minimum:", and each
// swatch shows on the screen what a whole repaint draws, every one in a colour of its own.
#pragma once

#include "contour/cn_opts.h"
#include "kit/kit_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline void Expect_Colour_Panel_Painted(KIT_TEST_APPLICATION *app, CONTOUR_OPTIONS_DIALOG *dialog)
{
	// A window manager maps the window in its own time; what it shows is read once the
	// window is on the screen and has answered its exposure.
	std::vector<UIW_WINDOW *> shown = KIT_TEST_APPLICATION::Stacking();
	ASSERT_NE(std::find(shown.begin(), shown.end(), dialog), shown.end());
	app->Drain();
	ASSERT_EQ(dialog->Panel_Rows(), 10);
	UI_WINDOW_OBJECT *minimum = KIT_TEST_APPLICATION::Find_Text(dialog, "Minimum:");
	UI_WINDOW_OBJECT *ok = KIT_TEST_APPLICATION::Find_Text(dialog, "&OK");
	ASSERT_NE(minimum, nullptr);
	ASSERT_NE(ok, nullptr);
	std::vector<UI_WINDOW_OBJECT *> panel;
	for (int k = 0; k < dialog->Panel_Rows(); ++k)
		panel.insert(panel.end(), {dialog->Anchor_Toggle(k), dialog->Level_Text(k)});
	for (UI_WINDOW_OBJECT *object = dialog->First(); object; object = object->Next())
		if (std::string(object->ClassName()) == "COLOR_SWATCH")
			panel.push_back(object);
	ASSERT_EQ(panel.size(), 28u);
	std::vector<GDI_COLOR> centres;
	for (UI_WINDOW_OBJECT *object : panel)
	{
		EXPECT_FALSE(object->trueRegion.Overlap(minimum->trueRegion)) << object->ClassName() << " lies over \"Minimum:\"";
		EXPECT_GT(object->trueRegion.top, ok->trueRegion.bottom) << object->ClassName();
		EXPECT_LE(object->trueRegion.bottom, dialog->trueRegion.bottom) << object->ClassName();
		if (std::string(object->ClassName()) != "COLOR_SWATCH")
			continue;
		std::vector<GDI_COLOR> drawn = app->Drawn_Pixels(object);
		std::vector<GDI_COLOR> whole = app->Drawn_Pixels(object, 1);
		ASSERT_FALSE(drawn.empty());
		EXPECT_EQ(drawn, whole);
		centres.push_back(drawn[drawn.size() / 2 + object->trueRegion.Width() / 2]);
	}
	// Eight swatches, each in a colour of its own, none the window's grey.
	ASSERT_EQ(centres.size(), 8u);
	std::sort(centres.begin(), centres.end());
	EXPECT_EQ(std::unique(centres.begin(), centres.end()), centres.end());
	std::vector<GDI_COLOR> caption = app->Drawn_Pixels(KIT_TEST_APPLICATION::Find_Text(dialog, "Ranges to color"));
	ASSERT_FALSE(caption.empty());
	EXPECT_EQ(std::count(centres.begin(), centres.end(), caption[0]), 0);
}
