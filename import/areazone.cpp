/*
 * Turns the arrays of successive stress periods into zones by keeping one list of top-layer cells
 * per zone. The first save fills the lists in Create, later ones divide them in Split, and
 * Assign_Times then dates the newest periods. Derived classes compare the values and build the
 * zones; SAVE_ZONES_STATE raises a failed save as an error of the run.
 */
#include "import/areazone.h"

#include "core/gvassert.h"
#include "core/numfmt.h"

AREAL_FSM::AREAL_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_, PROPERTY_LIST *list_, MODEL_UNITS *m_,
                     DLLIST<STRESS_PERIOD> *periods_)
	: FSM(path), NCOL(model_ ? model_->Columns() : 0), NROW(model_ ? model_->Rows() : 0), model(model_), list(list_),
	  m(m_), periods(periods_)
{
	// The initializers run before these checks, so they test the model for null themselves.
	GV_ASSERT(model != NULL);
	GV_ASSERT(list != NULL);
	GV_ASSERT(m != NULL);
}

AREAL_ZONES::AREAL_ZONES(IMPORT_MODEL_DOMAIN *model_, PROPERTY_LIST *list_, DLLIST<STRESS_PERIOD> *periods_)
	: model(model_), list(list_), periods(periods_), columns(model_->Columns()), rows(model_->Rows())
{
	for (PROPERTY_DEFINITION *zone = list->First(); zone; zone = list->Next())
		zones.push_back(zone);
}

void AREAL_ZONES::Append_Zone(PROPERTY_DEFINITION *zone)
{
	list->Add(zone);
	zones.push_back(zone);
}

std::string AREAL_ZONES::Too_Many() const
{
	return Gv_Format("The values make more than %d zones", MOST_ZONES);
}

int AREAL_ZONES::Save_Period(std::string &error)
{
	int ok = saves == 0 ? Create(error) : Split(error);
	++saves;
	if (ok)
		Assign_Times();
	return ok;
}

void AREAL_ZONES::Repeat_Period()
{
	// A Save_Period must have come first: after a repeat the next save goes to Split, which needs
	// the cell lists of Create.
	for (int k = 1; k <= Zone_Count(); ++k)
		Repeat_Last(k);
	++saves;
	Assign_Times();
}

int AREAL_ZONES::Create(std::string &error)
{
	// Zones the list held before belong to no cell of this package.
	cells.assign(zones.size(), std::vector<CELL *>());
	const int top = model->Layers() - 1;
	for (int c = 0; c < columns; ++c)
		for (int r = 0; r < rows; ++r)
		{
			int zone = Find_Zone(c, r);
			if (!zone)
			{
				if (Zone_Count() >= MOST_ZONES)
				{
					error = Too_Many();
					return 0;
				}
				New_Zone(c, r);
				cells.emplace_back();
				zone = Zone_Count();
			}
			// Array rows run southwards, cell rows northwards: with 10 rows, r = 0 is cell row 9.
			CELL *cell = model->Cell(top, c, rows - 1 - r);
			if (!cell)
				continue;
			Set_Zone(cell, zone);
			cells[static_cast<size_t>(zone) - 1].push_back(cell);
		}
	return 1;
}

int AREAL_ZONES::Split(std::string &error)
{
	// Lists made during the walk are walked as well.
	for (size_t k = 0; k < cells.size(); ++k)
	{
		if (cells[k].size() < 2)
			continue;
		std::vector<CELL *> moved;
		{
			// Cells now worth 5, 7, 5, 9 keep the two 5s here; 7 and 9 move to a new last list,
			// which the walk reaches later and splits again. The reference must end with this
			// block, since push_back can relocate the lists.
			std::vector<CELL *> &zone = cells[k];
			const int c0 = zone[0]->Column(), r0 = Row_Index(zone[0]);
			size_t kept = 1;
			for (size_t i = 1; i < zone.size(); ++i)
				if (Same_Values(zone[i]->Column(), Row_Index(zone[i]), c0, r0))
					zone[kept++] = zone[i];
				else
					moved.push_back(zone[i]);
			zone.resize(kept);
		}
		if (moved.empty())
			continue;
		if (Zone_Count() >= MOST_ZONES)
		{
			error = Too_Many();
			return 0;
		}
		Copy_Zone(static_cast<int>(k) + 1);
		cells.push_back(std::move(moved));
	}
	// Periods are added only after all splitting, so that no copied zone already carries the new
	// one.
	for (size_t k = 0; k < cells.size(); ++k)
	{
		for (CELL *cell : cells[k])
			Set_Zone(cell, static_cast<int>(k) + 1);
		if (!cells[k].empty())
			Add_Period(static_cast<int>(k) + 1, cells[k][0]->Column(), Row_Index(cells[k][0]));
	}
	return 1;
}

void AREAL_ZONES::Assign_Times()
{
	for (int k = 1; k <= Zone_Count(); ++k)
	{
		// The period count picks the stress period: a zone with 3 periods takes the times of the
		// third.
		int n = Period_Count(k);
		STRESS_PERIOD *period = n >= 1 ? periods->Go_To(n) : nullptr;
		if (!period)
			break;
		Set_Last_Times(k, period->Start(), period->Stop());
	}
}

void SAVE_ZONES_STATE::Refuse_First_Reuse(const AREAL_ZONES &zones, const char *flag, int value, const char *what)
{
	if (zones.Saves() == 0 && value < 0)
		Raise(30, Gv_Format("%s = %d in the first stress period: there is no %s to reuse", flag, value, what));
}

void SAVE_ZONES_STATE::Save_Period(AREAL_ZONES &zones)
{
	std::string error;
	if (!zones.Save_Period(error))
		Raise(30, error);
}
