// Binding a widget's callback to a handler of the window that owns it, and the conversions
// of field texts the platform makes.
#pragma once

#include <FL/Fl_Widget.H>

#include <string>

// The widget calls object->*METHOD() when used.
template <auto METHOD, class T> void Rs_Bind(Fl_Widget *widget, T *object)
{
	widget->callback([](Fl_Widget *, void *data) { (static_cast<T *>(data)->*METHOD)(); }, object);
}

// A whole text as a number: true with the value, else false.
bool Rs_To_Real(const char *text, double *value);
bool Rs_To_Int(const char *text, int *value);
// The platform's conversion errors: "'abc' is not a valid floating point value" and
// "... integer value".
std::string Rs_Real_Error(const char *text);
std::string Rs_Int_Error(const char *text);
// A real as general text of up to 15 significant digits.
std::string Rs_Real_Text(double value);
