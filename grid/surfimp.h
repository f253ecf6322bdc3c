// Surface import without its window: samples from an ASCII x,y,z table or the nodes of a
// Surfer grid go into an inverse-distance interpolator, and the estimate at the centre of
// every cell column becomes the model's new ground surface or the new bottom of one layer,
// kept so that no layer becomes thinner than a minimum thickness. The Import Surface
// dialog collects the settings and calls Import; it shows Error_Text when that fails.
#pragma once

#include "grid/inv_dist.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MODEL_DOMAIN;

// "Import Options": the source format.
enum
{
	IMPORT_FROM_XYZ = 1, // "From ASCII (x,y,z)"
	IMPORT_FROM_GRID = 2 // "From Surfer .grd"
};

// "Surface Options": which surface is replaced.
enum
{
	IMPORT_GROUND_SURFACE = 1, // "Import ground surface"
	IMPORT_LAYER_BOTTOM = 2    // "Import bottom elevation of:" the chosen layer
};

// The file types the file dialog offers for a source format; the first is selected.
const std::vector<std::string> &Import_File_Types(int import_option);

// The dialog's fields.
struct SURFACE_IMPORT_SETTINGS
{
	std::string file_name;
	int import_option = IMPORT_FROM_XYZ;
	int surface_option = IMPORT_GROUND_SURFACE;
	int layer = 1;                  // counted from the top: 1 is the top layer
	double minimum_thickness = 1.0; // m, model length units
	int nearest = 5;                // N nearest samples of each estimate
};

class SURFACE_IMPORT
{
public:
	// Receives each progress line ("Interpolating Column 3").
	typedef std::function<void(const char *line)> STATUS;

	// Answers of Import.
	enum
	{
		IMPORT_NOT_FOUND = -1, // "Import file <path> is not found": the dialog stays for another try
		IMPORT_REFUSED = 0,    // a file or setting that cannot be used; Error_Text says why
		IMPORT_DONE = 1
	};

	// The whole import: the file is read, every setting checked, the estimates made, and
	// only then is the surface written. Anything but IMPORT_DONE leaves the model as it was.
	int Import(MODEL_DOMAIN &domain, const SURFACE_IMPORT_SETTINGS &settings, const STATUS &status = nullptr);

	// Replace the samples by those of a file: every line that begins with three numbers
	// (x, y, z; separated by blanks, tabs or a comma) adds one sample, other lines are
	// skipped. A Surfer grid adds every node. Answer the number of samples; 0 with the
	// reason in Error_Text when the file cannot be used (no samples are kept then).
	long Read_XYZ_Points(const char *path);
	long Read_Grid_Points(const char *path);

	// Estimates a surface from the samples read and stores it. Layer counted from the top.
	// Answers 0 (model untouched) when an estimate is not a finite number.
	int Interpolate_Surface(MODEL_DOMAIN &domain, int surface_option, int layer, double minimum_thickness,
		int nearest, const STATUS &status = nullptr);

	const std::string &Error_Text() const { return error_text; }
	INVERSE_DISTANCE &Interpolator() { return *interpolator; }

private:
	int Refuse(const std::string &why);
	// Surface values of one cell column under the thickness rules.
	void Set_Ground(MODEL_DOMAIN &domain, int c, int r, double v, double m);
	void Set_Bottom(MODEL_DOMAIN &domain, int L, int c, int r, double v, double m);

	// Renewed by every reading, so that a second try starts without sectors.
	std::unique_ptr<INVERSE_DISTANCE> interpolator{new INVERSE_DISTANCE};
	std::string source; // the file last read
	std::string error_text;
};
