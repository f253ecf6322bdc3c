/*
 * Shrinks a database window to a single button and back by moving its parts out of and into the
 * window. Parts outside the window have no parent to delete them, so the destructor releases them.
 * A derived window fills the list of full parts first, then calls Add_Buttons, which puts them all
 * in.
 */
#include "properties/dbparts.h"

#include "kit/uiw_frame.h"
#include "widgets/helpbtn.h"

void SHRINK_PARTS::Swap(UIW_WINDOW *window, int shrunk)
{
	if (shrunk)
	{
		for (UI_WINDOW_OBJECT *object : full)
		{
			// Reads the typed text into the field while it is still in the window.
			if (REAL_FIELD *field = dynamic_cast<REAL_FIELD *>(object))
				field->DataGet();
			window->Subtract(object);
		}
		*window + restore;
	}
	else
	{
		window->Subtract(restore);
		for (UI_WINDOW_OBJECT *object : full)
			*window + object;
	}
}

// Deletes just the parts whose parent is not the window; deleting the others here would free them
// twice when the window goes.
void SHRINK_PARTS::Release(UIW_WINDOW *window)
{
	for (UI_WINDOW_OBJECT *object : full)
		if (object->parent != window)
			delete object;
	if (restore && restore->parent != window)
		delete restore;
}

SHRINKING_DATABASE_WINDOW::SHRINKING_DATABASE_WINDOW(int width, int height, MODULE *module_,
	const char *title_text)
	: MODULE_POPUP_WINDOW(0, 0, width, height, WOF_MINICELL, module_)
{
	title = new UIW_TITLE(title_text);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + title;
}

SHRINKING_DATABASE_WINDOW::~SHRINKING_DATABASE_WINDOW()
{
	parts.Release(this);
}

void SHRINKING_DATABASE_WINDOW::Add_Buttons(int left, int step, int width)
{
	auto button = [&](int at, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0) {
		return new HELP_BUTTON(left + at * step, 100, width, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
			WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
	};
	parts.full.insert(parts.full.end(), {button(0, "Shrink", SHRINK), button(1, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON),
		button(2, "&Cancel", S_CLOSE), button(3, "&Help", L_HELP)});
	for (UI_WINDOW_OBJECT *object : parts.full)
		*this + object;
	// Stays out of the window until the first shrink.
	parts.restore = button(0, "Restore", SHRINK);
}

void SHRINKING_DATABASE_WINDOW::Toggle()
{
	// Flipped before Title_Text is called, so a title that depends on the state gets the new one.
	shrunk = !shrunk;
	title->DataSet(Title_Text());
	parts.Swap(this, shrunk);
	Shrunk_Changed();
	Redisplay();
}

EVENT_TYPE SHRINKING_DATABASE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SHRINK:
		Toggle();
		return event.type;
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}
