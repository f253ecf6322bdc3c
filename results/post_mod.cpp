#include "results/post_mod.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"

#include <cstdio>

POST_MODULE::POST_MODULE(UIW_WINDOW *owner_, const char *name) : RESULT_VIEW_MODULE(owner_)
{
	Set_Name(name);
}

int POST_MODULE::Set_Tool(int tool_)
{
	if (tool_ == tool)
		return 1;
	return CELL_EDIT_MODULE::Set_Tool(tool_);
}

void *POST_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == RET_OWNER_WINDOW)
		return CELL_EDIT_MODULE::Information(request, data, objectID);
	return owner ? owner->Information(request, data, objectID) : nullptr;
}

void POST_MODULE::Show_Status()
{
	if (!owner)
		return;
	time_request = RET_OUTPUT_TIME_INDEX;
	Set_Reader(Ask(owner, RET_HEAD_DATA));
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(Name()));
}

void POST_MODULE::Time_Caption()
{
	if (!reader || !status_bar)
		return;
	const MODEL_UNITS *units =
		Ask(owner, RET_MODEL_UNITS);
	std::string caption = Output_Time_Caption(reader.get(), Output_Time(), units);
	status_bar->Information(HINT_SET_SAVED, const_cast<char *>(caption.c_str()));
}

int Shown_Slice(const MODEL_DOMAIN *domain, const char *&word)
{
	if (domain->View_Mode() == By_Row)
	{
		word = "Row";
		return domain->Rows() - domain->Current_Row();
	}
	if (domain->View_Mode() == By_Column)
	{
		word = "Column";
		return domain->Current_Column() + 1;
	}
	word = "Layer";
	return domain->Layers() - domain->Current_Layer();
}

void POST_MODULE::Update_Title()
{
	if (!reader || !domain)
		return;
	const char *word = nullptr;
	int number = Shown_Slice(domain, word);
	double low = 0.0, high = 0.0;
	if (domain->View_Mode() == By_Row)
		domain->Current_Row_Y_Range(low, high);
	else if (domain->View_Mode() == By_Column)
		domain->Current_Column_X_Range(low, high);
	else
		domain->Current_Layer_Z_Range(low, high);
	slice_position = (low + high) / 2.0;
	// Bounded: a long time (a long run counted in seconds) is cut, never written past the field.
	std::snprintf(title, sizeof title, "%.5s - T=%s %s=%i", Name() ? Name() : "",
		Output_Time_Text(reader->Time(Output_Time())).c_str(), word, number);
}

