// What the result contour layers share (heads, drawdowns, concentrations): a contour layer
// on an engine result file, shown at the output time its owner answers, the export of its
// node grid and its contour options.
#pragma once

#include "contour/cn_layr.h"
#include "contour/mdslice.h"
#include "kit/ui_evt.h"
#include "widgets/events.h"

class MODEL_UNITS;

// The options window of a contour layer's calculator, titled by the layer's name, with the
// unit text after the range fields.
UI_WINDOW_OBJECT *Contour_Options(CONTOUR_LAYER *layer, const char *unit);
// The owner's model units, or null.
const MODEL_UNITS *Owner_Units(UI_WINDOW_OBJECT *owner);

template <class READER> class RESULT_CONTOUR_LAYER : public CONTOUR_LAYER
{
public:
	// reader: the result file (not owned). The layer shows output time 1 until it is told whom
	// to ask (Set_Time_Owner).
	RESULT_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, READER *reader_, const char *name, int type_, int deletable_,
		int switchable_, int hidden_)
		: CONTOUR_LAYER(owner_, name, type_, deletable_, switchable_, hidden_), reader(reader_), source(reader_)
	{
	}

	// The export of the node grid (14052) goes to the calculator; every other event to the
	// contour layer.
	EVENT_TYPE Object_Event(const UI_EVENT &event) override
	{
		if (event.type == CN_EXPORT_GRID)
			return calculator ? calculator->Event_Filter(event) : -2;
		return CONTOUR_LAYER::Object_Event(event);
	}
	// The owner of the output time shown (the results module); the layer asks it at each
	// computation.
	void Set_Time_Owner(OUTPUT_TIME_QUERY shown)
	{
		source.Set_Shown_Time(std::move(shown));
		Set_Modified(1);
	}
	// The owner moved the output time: the next draw recomputes, also for the time shown.
	void Output_Time_Changed() { Set_Modified(1); }
	// The output time shown (1-based), as the owner answers it.
	int Output_Time() { return source.Current_Time(); }
	READER *Reader() const { return reader; }
	SLICE_SOURCE *Source() { return &source; }

protected:
	READER *reader;
	MD_SLICE_SOURCE<READER> source;
};
