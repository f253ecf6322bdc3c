/*
 * Pins down what a fresh base layer reports, what its setters keep, and what the layer settings
 * windows contain. The layer test writes through each setter and reads back through the matching
 * getter, with a recording device to show that the base class draws nothing. The settings tests
 * need no window on screen: a layout is built as plain data, and a separate answer function turns
 * an event and the box's state into the stored flag.
 */
#include <gtest/gtest.h>

#include "graphics/drawlayr.h"
#include "graphics/laysetwn.h"
#include "recdev.h"

TEST(DrawingLayer, NewLayer)
{
	DRAWING_LAYER layer;
	EXPECT_EQ(1, layer.Visible());
	EXPECT_EQ(2, layer.Layer_Type());
	EXPECT_EQ(0, layer.Deletable());
	EXPECT_EQ(0, layer.Switchable());
	EXPECT_EQ(0, layer.Hidden());
	EXPECT_EQ(0, layer.order);
	EXPECT_STREQ("", layer.Layer_Name());
	EXPECT_EQ(0, layer.Layer_View());
	EXPECT_EQ(0, layer.Show_By());
	EXPECT_EQ(nullptr, layer.Device());
	EXPECT_EQ(nullptr, layer.Section());
}

// A map's layer is named after its file: the name is kept whole, however long, so that two
// maps whose names begin alike stay two layers.
TEST(DrawingLayer, NameIsKeptWhole)
{
	DRAWING_LAYER layer;
	std::string long_name;
	// Three hundred characters that run through the alphabet, so a cut copy would not compare
	// equal.
	for (int i = 0; i < 300; ++i)
		long_name += static_cast<char>('a' + i % 26);
	layer.Set_Layer_Name(long_name.c_str());
	EXPECT_EQ(long_name, layer.Layer_Name());
	layer.Set_Layer_Name("Grid Overlay");
	EXPECT_STREQ("Grid Overlay", layer.Layer_Name());
	// A null name is accepted and reads back as an empty string, not as a null pointer.
	layer.Set_Layer_Name(nullptr);
	EXPECT_STREQ("", layer.Layer_Name());
}

TEST(DrawingLayer, AccessorsKeepWhatTheyAreGiven)
{
	DRAWING_LAYER layer;
	RECORDING_DEVICE device;
	float section[2] = {1.5f, 2.5f};
	layer.Set_Visible(0);
	layer.Set_Deletable(1);
	layer.Set_Switchable(1);
	layer.Set_Hidden(1);
	layer.Set_Layer_View(2);
	layer.Set_Show_By(1);
	layer.Set_Device(&device);
	layer.Set_Section(section);
	EXPECT_EQ(0, layer.Visible());
	EXPECT_EQ(1, layer.Deletable());
	EXPECT_EQ(1, layer.Switchable());
	EXPECT_EQ(1, layer.Hidden());
	EXPECT_EQ(2, layer.Layer_View());
	EXPECT_EQ(1, layer.Show_By());
	EXPECT_EQ(&device, layer.Device());
	EXPECT_EQ(2.5f, layer.Section()[1]);
	// The base layer draws nothing.
	layer.Draw_Layer(1);
	EXPECT_TRUE(device.calls.empty());
}

TEST(LayerSettings, DefaultWindowHasNothingToSet)
{
	MESSAGE_LAYOUT layout = Layer_Settings_Layout();
	EXPECT_EQ("Layer Settings", layout.title);
	EXPECT_EQ(52, layout.width);
	EXPECT_EQ(6, layout.height);
	ASSERT_EQ(3u, layout.items.size());
	EXPECT_EQ("INFO", layout.items[0].text);
	EXPECT_EQ("No additional settings for this overlay", layout.items[1].text);
	EXPECT_EQ(12, layout.items[1].column);
	EXPECT_EQ("&OK", layout.items[2].text);
	EXPECT_EQ(-11, layout.items[2].event);
}

TEST(LayerSettings, OutlineBoxShowsAndSetsTheFlag)
{
	MESSAGE_LAYOUT layout = Outline_Settings_Layout("River Layer Settings", 1);
	EXPECT_EQ("River Layer Settings", layout.title);
	EXPECT_EQ(29, layout.width);
	ASSERT_EQ(2u, layout.items.size());
	EXPECT_EQ(MESSAGE_ITEM::CHECK_BOX, layout.items[0].kind);
	EXPECT_EQ("Draw as outlines", layout.items[0].text);
	// The check box carries its starting state in the event field: 1 for outlines on, 0 for off.
	EXPECT_EQ(1, layout.items[0].event);
	EXPECT_EQ(0, Outline_Settings_Layout("CH Layer Settings", 0).items[0].event);

	int outlines = 1;
	// Event -11 changes nothing: the flag stays 1 although the box says 0. Event 10000 stores the
	// box's state and answers with a list holding -11.
	EXPECT_TRUE(Outline_Settings_Answer(-11, 0, &outlines).empty());
	EXPECT_EQ(1, outlines);
	EXPECT_EQ((std::vector<int>{-11}), Outline_Settings_Answer(10000, 0, &outlines));
	EXPECT_EQ(0, outlines);
	Outline_Settings_Answer(10000, 1, &outlines);
	EXPECT_EQ(1, outlines);
}
