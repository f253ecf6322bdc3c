// What the result contour layers share (heads, drawdowns, concentrations): a contour layer
// on an engine result file, the output time chosen for it, the export of its node grid and
// its contour options.
#pragma once

#include "contour/cn_layr.h"
#include "contour/mdslice.h"
#include "kit/ui_evt.h"

class MODEL_UNITS;

// The owner's request for the model units.
const INFO_REQUEST RS_MODEL_UNITS = 10003;

// The options window of a contour layer's calculator, titled by the layer's name, with the
// unit text after the range fields.
UI_WINDOW_OBJECT *Contour_Options(CONTOUR_LAYER *layer, const char *unit);
// The owner's model units, or null.
const MODEL_UNITS *Owner_Units(UI_WINDOW_OBJECT *owner);

template <class READER> class RESULT_CONTOUR_LAYER : public CONTOUR_LAYER
{
public:
	// reader: the result file (not owned); output time 1 in the layer and the reader.
	RESULT_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, READER *reader_, const char *name, int type_, int deletable_,
		int switchable_, int hidden_)
		: CONTOUR_LAYER(owner_, name, type_, deletable_, switchable_, hidden_), reader(reader_), source(reader_)
	{
		if (reader)
			reader->current_row = reader->current_column = reader->current_layer = reader->current_time = 1;
	}

	// The export of the node grid (14052) goes to the calculator; every other event to the
	// contour layer.
	EVENT_TYPE Object_Event(const UI_EVENT &event) override
	{
		if (event.type == CN_EXPORT_GRID)
			return calculator ? calculator->Event_Filter(event) : -2;
		return CONTOUR_LAYER::Object_Event(event);
	}
	// A new output time (1-based): the next draw recomputes, also for the time shown.
	void Set_Output_Time(int index)
	{
		output_time = index;
		if (reader)
			reader->current_time = index;
		Set_Modified(1);
	}
	int Output_Time() const { return output_time; }
	READER *Reader() const { return reader; }
	SLICE_SOURCE *Source() { return &source; }

protected:
	int output_time = 1;
	READER *reader;
	MD_SLICE_SOURCE<READER> source;
};
