/*
 * Saves and loads the dispersion arrays as a marker line followed by one block per array. Write
 * and Read both take the block order from Array, so they stay in step. Read skips lines until one
 * equals the marker.
 */
#include "core/dispset.h"

#include "core/layarray.h"
#include "core/textline.h"


namespace {

const char *const MARKER = "--- DISPERSION DATA ---";
const char *const ARRAY_NAMES[DISPERSION_SETTINGS::ARRAYS] = {"horizontal dispersivity ratio",
	"vertical dispersivity ratio", "molecular diffusion coefficient"};

} // namespace

DISPERSION_SETTINGS::DISPERSION_SETTINGS()
{
	for (int k = 0; k < LAYERS; ++k)
		horizontal_ratio[k] = vertical_ratio[k] = diffusion[k] = 0.0;
}

double *DISPERSION_SETTINGS::Array(int which)
{
	double *arrays[ARRAYS] = {horizontal_ratio, vertical_ratio, diffusion};
	return which >= 0 && which < ARRAYS ? arrays[which] : nullptr;
}

int DISPERSION_SETTINGS::Write(FILE *file) const
{
	std::string text = std::string(MARKER) + "\n";
	for (int a = 0; a < ARRAYS; ++a)
		text += Layer_Array_Text(Array(a), LAYERS);
	return file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

int DISPERSION_SETTINGS::Read(FILE *file, std::string *why)
{
	std::string reason, line;
	for (;;)
	{
		// A null file is reported like one without the marker.
		if (!file || !Gv_Read_Line(file, line))
		{
			reason = std::string("no line \"") + MARKER + "\"";
			break;
		}
		if (line == MARKER)
			break;
	}
	// Filled apart and copied over only once all arrays are read; the loop stops at the first
	// reason, so a half-read section never reaches the settings.
	DISPERSION_SETTINGS read;
	for (int a = 0; a < ARRAYS && reason.empty(); ++a)
		Read_Layer_Array(file, read.Array(a), LAYERS, ARRAY_NAMES[a], reason);
	if (!reason.empty())
	{
		if (why)
			*why = reason;
		return 0;
	}
	*this = read;
	return 1;
}
