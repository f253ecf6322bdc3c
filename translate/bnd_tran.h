// What the list packages of cell conditions share (drains, rivers, general heads and
// time-variant constant heads): the cells of one condition type in the order layer from
// the bottom, column, row; the maximum and per-period counts; which of a cell's periods
// covers a stress period.
#pragma once

#include "core/cell.h"
#include "core/cube_def.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

template <class PERIOD> class CELL_LIST_PACKAGE : public PACKAGE_TRANSLATOR
{
public:
	~CELL_LIST_PACKAGE() override {}

protected:
	CELL_LIST_PACKAGE(MODEL_DOMAIN *model_, const std::string &file_name_, int run_type,
	                  STRESS_PERIOD_LIST *stress_periods_, int condition_type_)
		: stress_periods(stress_periods_), condition_type(condition_type_)
	{
		model = model_;
		steady_state = run_type == STEADY_STATE_RUN;
		Set_File_Name(file_name_);
	}

	// The cell's periods when it is an active cell of the package's condition type.
	DLLIST<PERIOD> *Periods(const CELL *cell) const
	{
		if (!cell || !cell->Active() || cell->bc.type != condition_type || cell->bc.List_Kind() != condition_type)
			return nullptr;
		return static_cast<DLLIST<PERIOD> *>(cell->bc.Period_List());
	}

	// Runs f on every active cell of the type, bottom layer first, then by column, row
	// fastest, with current_cell set.
	template <class F> void For_Cells(F f)
	{
		for (int k = 0; k < model->Layers(); ++k)
			for (int c = 0; c < model->Columns(); ++c)
				for (int r = 0; r < model->Rows(); ++r)
				{
					CELL *cell = model->Cell(k, c, r);
					if (Periods(cell))
					{
						current_cell = cell;
						f();
					}
				}
	}

	// The current stress period: the cursor of the run module's list.
	const STRESS_PERIOD *Stress_Period() const { return stress_periods ? stress_periods->Current() : nullptr; }

	// The current cell takes part in the current stress period: any period at all in a
	// steady-state run, else a period that covers it.
	int Cell_Active()
	{
		DLLIST<PERIOD> *list = Periods(current_cell);
		if (!list || !list->Count())
			return 0;
		if (steady_state)
			return 1;
		return Covering_Period() != nullptr;
	}

	// The first of the current cell's periods that covers the current stress period.
	PERIOD *Covering_Period()
	{
		DLLIST<PERIOD> *list = Periods(current_cell);
		const STRESS_PERIOD *sp = Stress_Period();
		if (list && sp)
			for (PERIOD *period = list->First(); period; period = list->Next())
				if (Period_Covers(*period, *sp))
					return period;
		return nullptr;
	}

	// The covering period, else the last one: the values of the current cell's record.
	PERIOD *Period_Values()
	{
		PERIOD *period = Covering_Period();
		DLLIST<PERIOD> *list = Periods(current_cell);
		if (!period && list && list->Count())
			period = list->Go_To(list->Count());
		return period;
	}

	virtual void Read_Maximum_Cells()
	{
		maximum_cells = 0;
		For_Cells([this] { ++maximum_cells; });
	}
	virtual void Read_Period_Cells(int)
	{
		period_cells = 0;
		For_Cells([this] { period_cells += Cell_Active(); });
	}
	virtual void Read_Layer() { layer = model->Layers() - current_cell->Layer(); }
	virtual void Read_Column() { column = current_cell->Column() + 1; }
	virtual void Read_Row() { row = model->Rows() - current_cell->Row(); }
	virtual void Read_Period_Count()
	{
		period_count = steady_state ? 1 : (stress_periods ? stress_periods->Count() : 0);
	}
	virtual void Write_Maximum_Cells() { Write_Int(maximum_cells, 10); }
	virtual void Write_Period_Cells() { Write_Int(period_cells, 10); }
	virtual void Write_Layer() { Write_Int(layer, 10); }
	virtual void Write_Column() { Write_Int(column, 10); }
	virtual void Write_Row() { Write_Int(row, 10); }

	// Moves the stress-period cursor to period block i (0-based).
	void Go_To_Period(int i)
	{
		if (stress_periods)
			stress_periods->Go_To(i + 1);
	}

	CELL *current_cell = nullptr;
	STRESS_PERIOD_LIST *stress_periods;
	int condition_type;
	int maximum_cells = 0;
	int period_cells = 0;
	int layer = 0, column = 0, row = 0;
	int period_count = 0;
};

// Drains, rivers and general heads: a first line of the maximum and the budget unit, then
// per stress period the count and one record per listed cell, its values taken from the
// covering period.
template <class PERIOD> class HEAD_DEPENDENT_PACKAGE : public CELL_LIST_PACKAGE<PERIOD>
{
public:
	int Translate() override
	{
		if (!this->output)
			return this->Not_Open();
		this->Read_Period_Count();
		this->Read_Maximum_Cells();
		this->Write_Maximum_Cells();
		Read_Budget_Unit();
		Write_Budget_Unit();
		this->New_Line();
		for (int i = 0; i < this->period_count; ++i)
		{
			this->Go_To_Period(i);
			this->Read_Period_Cells(i);
			this->Write_Period_Cells();
			this->New_Line();
			this->For_Cells([this] {
				if (!this->Cell_Active())
					return;
				this->Read_Layer();
				this->Read_Row();
				this->Read_Column();
				Read_Period_Values();
				this->Write_Layer();
				this->Write_Row();
				this->Write_Column();
				Write_Values();
				Write_Record_End();
				this->New_Line();
			});
		}
		return 1;
	}

protected:
	HEAD_DEPENDENT_PACKAGE(MODEL_DOMAIN *model_, const std::string &file_name_, int run_type,
	                       STRESS_PERIOD_LIST *stress_periods_, int condition_type_, int second_version_,
	                       int cell_by_cell_)
		: CELL_LIST_PACKAGE<PERIOD>(model_, file_name_, run_type, stress_periods_, condition_type_),
		  second_version(second_version_), cell_by_cell(cell_by_cell_)
	{
	}

	virtual void Read_Budget_Unit() { budget_unit = this->Budget_Unit(second_version, cell_by_cell); }
	virtual void Write_Budget_Unit() { this->Write_Int(budget_unit, 10); }
	// Takes the record's values from the current cell's period.
	virtual void Read_Period_Values() = 0;
	// The record's values, each in 10 characters (Value_Text).
	virtual void Write_Values() = 0;
	// A value of a record with every digit its ten columns hold, unless MODPATH, which reads
	// the records word by word, reads the file too: a blank then comes before it.
	std::string Value_Text(double value) const { return Engine_Field_Text(10, value, 7, !second_version); }
	// What ends a record: nothing, or -1 when MODPATH reads the file too.
	virtual void Write_Record_End()
	{
		if (second_version)
			this->Write_Int(-1, 10);
	}

	int budget_unit = 0;
	int second_version;
	int cell_by_cell;
};
