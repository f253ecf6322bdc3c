/*
 * Builds a drop-down of solid colour pictures, one item per colour number, and translates between
 * the current item and its number through the item's value.
 */
#include "widgets/c_pick.h"

#include "kit/uiw_button.h"
#include "kit/uiw_scroll.h"
#include "platform/gdi.h"

#include <memory>

namespace {

const int SWATCH_WIDTH = 32, SWATCH_HEIGHT = 12;

// The swatches are shared by every colour pick of the program.
std::shared_ptr<const GDI_BITMAP> Swatch(int color)
{
	static std::shared_ptr<const GDI_BITMAP> swatches[COLOR_PICK::COLORS];
	// Drawn on first use, then kept in the static array; `color` is not checked here, so it must
	// lie within 0 to COLORS - 1.
	if (!swatches[color])
	{
		auto swatch = std::make_shared<GDI_BITMAP>(SWATCH_WIDTH, SWATCH_HEIGHT);
		swatch->Fill(Gdi_Standard_Color(color));
		swatches[color] = swatch;
	}
	return swatches[color];
}

} // namespace

COLOR_PICK::COLOR_PICK(int left, int top, WOF_FLAGS woFlags_)
	: UIW_COMBO_BOX(left, top, (woFlags_ & WOF_MINICELL) ? 100 : 10, (woFlags_ & WOF_MINICELL) ? 40 : 4, nullptr,
		  WNF_NO_FLAGS, woFlags_)
{
	WOF_FLAGS itemFlags = woFlags_ & WOF_MINICELL;
	for (int color = 0; color < COLORS; ++color)
	{
		UIW_BUTTON *item = new UIW_BUTTON(0, 0, itemFlags ? 40 : 4, "", BTF_NO_3D, itemFlags, nullptr, color);
		item->Set_Picture(Swatch(color));
		Add(item);
	}
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
}

int COLOR_PICK::Get_Color() const
{
	return Current() ? Current()->value : 0;
}

UI_WINDOW_OBJECT *COLOR_PICK::Set_Color(int new_pick)
{
	if (new_pick < 0 || new_pick >= COLORS)
		return nullptr;
	// The constructor adds the items in colour order, so the number is also the item's place in
	// the list.
	UI_WINDOW_OBJECT *item = Item(new_pick);
	Set_Current(item);
	return item;
}
