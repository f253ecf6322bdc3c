#include "translate/ch_tran.h"

#include "core/numfmt.h"

#include <cstdlib>

std::string CHD_TRANSLATOR::Head_Text(double head)
{
	std::string text = Gv_Format("%10.3f", head);
	if (text.size() > 10 || std::strtod(text.c_str(), nullptr) != head)
		text = Gv_Field_Text(head, 10, true); // only MODFLOW reads the file, by its columns
	return text;
}

int CHD_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Read_Period_Count();
	Read_Maximum_Cells();
	Write_Maximum_Cells();
	New_Line();
	for (int i = 0; i < period_count; ++i)
	{
		Go_To_Period(i);
		Read_Period_Cells(i);
		Write_Period_Cells();
		New_Line();
		For_Cells([this] {
			if (!Cell_Active())
				return;
			Read_Layer();
			Read_Row();
			Read_Column();
			Interpolate_Heads();
			Write_Layer();
			Write_Row();
			Write_Column();
			Write_Start_Head();
			Write_End_Head();
			New_Line();
		});
	}
	return 1;
}

void CHD_TRANSLATOR::Interpolate_Heads()
{
	CH_LIST *list = Periods(current_cell);
	const STRESS_PERIOD *sp = Stress_Period();
	CH_PERIOD *period = Covering_Period();
	if (!period)
	{
		const CH_PERIOD *last = list->Count() ? list->Go_To(list->Count()) : nullptr;
		start_head = end_head = last ? last->Head() : 0.0;
		return;
	}
	double H0 = period->Head();
	start_head = end_head = H0;
	// The cursor stands on the covering period: the next one sets where the head goes.
	const CH_PERIOD *next = list->Next();
	double t0 = period->Start(), t1 = period->Stop();
	// A period open to the end of the model, or of no length, holds its head.
	if (!next || t1 == -1.0 || t1 == t0 || !sp)
		return;
	double H1 = next->Head();
	start_head = H0 + (H1 - H0) * (sp->Start() - t0) / (t1 - t0);
	end_head = H0 + (H1 - H0) * (sp->Stop() - t0) / (t1 - t0);
}

void CHD_TRANSLATOR::Write_Start_Head()
{
	Put(Head_Text(start_head));
}

void CHD_TRANSLATOR::Write_End_Head()
{
	Put(Head_Text(end_head));
}
