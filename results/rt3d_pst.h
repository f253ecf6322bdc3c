// RT3D_POST_MODULE: the RT3D species view of the results (mode 43). It contours one species
// at a time, chosen with "Species..." from a menu of every species the run wrote (a hundred
// to a page, with "More species..." and "Earlier species..." past the first hundred), steps
// through the output times, exports the shown species' layer as an ASCII table, inspects
// cells, and picks concentration observation points for their graphs. The readers and layers
// of the species are the results module's; the view chooses among them by the species index
// it shares with it (request 10194).
#pragma once

#include "results/eqp_mod.h"

#include <memory>

class RT3D_POST_MODULE : public OBSERVED_CONTOUR_MODULE
{
public:
	enum
	{
		SPECIES = 27656,
		FIRST_SPECIES_ITEM = 27658, // item k of a page: FIRST_SPECIES_ITEM + k - 1
		LAST_SPECIES_ITEM = 27757,
		MORE_SPECIES = 27760,
		EARLIER_SPECIES = 27761,
		PAGE = 100,
		OWNER_HELP = 132
	};

	explicit RT3D_POST_MODULE(UIW_WINDOW *owner);
	~RT3D_POST_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Add_Tools() override;
	void Remove_Tools() override;
	// "RT3D - Overlay <layer> Time :... Stress period : n Time step : m".
	void Time_Caption() override;
	void Show_Status() override;

	// The species shown (1-based), and how many the run wrote.
	int Species() const { return current ? *current : 0; }
	int Species_Count() const;
	POPUP_CHOICE_MENU *Species_Menu() const { return species_menu.get(); }
	int Page() const { return page; }
	MENU_BUTTON *Species_Button() const { return species_button; }

private:
	void Open_Species_Menu();
	void Choose_Species(int species);

	int *current = nullptr; // the results module's species index
	int page = 0;
	MENU_BUTTON *species_button = nullptr;
	std::unique_ptr<POPUP_CHOICE_MENU> species_menu;
};

void Install_RT3D_View();
