// The base of every display layer: what the drawing manager and Overlay Control know
// of a layer, and the two things a layer does (draw itself, open its settings).
#pragma once

#include <string>

class DEVICE;
class UI_WINDOW_OBJECT;

// Layer types the drawing manager treats apart.
const int LAYER_TYPE_ALWAYS = 1;  // kept first and drawn even when switched off
const int LAYER_TYPE_BITMAP = 3;  // site bitmaps: only through Add_Bitmap, never switched
const int LAYER_TYPE_FIXED = 50;  // never switched by Show_Layers

class DRAWING_LAYER
{
public:
	DRAWING_LAYER();
	virtual ~DRAWING_LAYER() {}
	// Draws the layer's content on its device in world coordinates of its view.
	virtual void Draw_Layer(int flag);
	// A new settings window for the layer; the caller adds it to the window manager.
	virtual UI_WINDOW_OBJECT *Edit_Settings();
	// A layer that paints whole areas opaquely (colour shading) is drawn before those that
	// mark points and lines, so that it hides none of them.
	virtual int Covers_Area() const { return 0; }
	// The backdrop (the model domain's fill) goes under everything, area layers included.
	virtual int Is_Backdrop() const { return 0; }

	DRAWING_LAYER(const DRAWING_LAYER &) = delete;
	DRAWING_LAYER &operator=(const DRAWING_LAYER &) = delete;

	unsigned char Layer_View() const { return layer_view; }
	void Set_Layer_View(unsigned char view) { layer_view = view; }
	unsigned char Show_By() const { return show_by; }
	void Set_Show_By(unsigned char view) { show_by = view; }
	int Visible() const { return visible; }
	void Set_Visible(int flag) { visible = flag; }
	const char *Layer_Name() const { return name.c_str(); }
	void Set_Layer_Name(const char *text);
	DEVICE *Device() const { return device; }
	void Set_Device(DEVICE *device_) { device = device_; }
	// The drawing manager's slice range: two floats, low and high.
	float *Section() const { return section; }
	void Set_Section(float *section_) { section = section_; }
	int Layer_Type() const { return type; }
	int Deletable() const { return deletable; }
	void Set_Deletable(int flag) { deletable = flag; }
	int Switchable() const { return switchable; }
	void Set_Switchable(int flag) { switchable = flag; }
	int Hidden() const { return hidden; }
	void Set_Hidden(int flag) { hidden = flag; }

	// Place in the user's drawing order (ascending is drawn first); 0 until numbered.
	// The drawing manager's sort and Overlay Control read and write it directly.
	int order = 0;

protected:
	unsigned char layer_view = 0;
	unsigned char show_by = 0;
	int visible = 1;
	std::string name; // whole: a map's is its file's name, and names tell the layers apart
	DEVICE *device = nullptr;
	float *section = nullptr;
	// Layers are drawn by ascending type; type 1 is drawn even when switched off.
	int type = 2;
	int deletable = 0;
	int switchable = 0;
	int hidden = 0;
};

