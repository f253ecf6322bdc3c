// INVALID_OBS_WINDOW: the report of the observation points that lie outside the model, as
// an import or a translation found them ("Flow Observation Point Import Error", "Flow
// Observation Point Translation Error", "MT3D Observation Point ..."). One row per point, in
// the order found: its name ("NO ASSOCIATED WELL" when it has none), its X, Y and Z, and one
// line per location flag with the limit it crosses. The window copies every text it
// shows, so the list may be deleted as soon as it is made.
#pragma once

#include "boundaries/obs_list.h"
#include "widgets/basedlg.h"

#include <string>
#include <vector>

class TABLE_WINDOW;

class INVALID_OBS_WINDOW : public BASE_DIALOG
{
public:
	enum { HELP = 1009, HELP_CONTEXT = 190, HELP_TOPIC = 36 };

	// Centred by the window manager; the caller adds it.
	INVALID_OBS_WINDOW(MODEL_DOMAIN *domain, INVALID_OBS_LIST *list, const char *title);
	~INVALID_OBS_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "INVALID_OBS_WINDOW"; }

	// The rows' texts, one list per point in the order shown: the name, "X:", X, "Y:", Y,
	// "Z:", Z, then the error lines.
	const std::vector<std::vector<std::string>> &Rows() const { return rows; }
	TABLE_WINDOW *List() const { return list_window; }

	static std::vector<std::string> Row_Texts(const INVALID_OBS &record);

private:
	std::vector<std::vector<std::string>> rows;
	TABLE_WINDOW *list_window = nullptr;
};
