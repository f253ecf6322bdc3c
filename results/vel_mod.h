// VEL_POST_MODULE: the velocity view of the results (mode 17): the "Velocity Overlay" of
// the results module shown with its display-mode buttons, its options, the custom vectors
// placed with the right button, the cell inspector and the export of the velocities.
#pragma once

#include "results/c_inspct.h"
#include "results/post_mod.h"
#include "results/vl_tools.h"

class VELOCITY_LAYER;

class VEL_POST_MODULE : public POST_MODULE
{
public:
	explicit VEL_POST_MODULE(UIW_WINDOW *owner);
	~VEL_POST_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Add_Tools() override;
	void Remove_Tools() override;
	void Show_Status() override;

	VELOCITY_TOOLS &Tools() { return tools; }
	VELOCITY_LAYER *Layer() const;
	// The open cell inspector, or null once it has closed.
	CELL_INSPECTOR *Inspector() const { return inspector.Window(); }

private:
	// "&Export ASCII": the shared file dialog, whose OK exports every cell's velocity.
	void Open_Export_Dialog();

	VELOCITY_TOOLS tools;
	CELL_INSPECTOR_LINK inspector;
};

// The results module's "Velocity Overlay" maker, output time and settings writer.
void Install_Velocity_Layer();
