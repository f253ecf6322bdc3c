// CNC_POST_MODULE: the concentration view of the results (mode 23). The head view's
// contours, output-time stepping, export of the shown layer and cell inspector, on the
// transport engine's concentration file and its contour layer.
#pragma once

#include "results/eqp_mod.h"

class CNC_POST_MODULE : public HEAD_RESULT_MODULE
{
public:
	explicit CNC_POST_MODULE(UIW_WINDOW *owner) : HEAD_RESULT_MODULE(owner, CONCENTRATION_VIEW) {}
	// "Concentration module Time :... Stress period : n Time step : m".
	void Time_Caption() override;
	// The caption goes with the view.
	void Remove_Tools() override;
};

// The concentration view as the sub-module of results mode 23.
void Install_Concentration_View();
