// The transport run's settings that the run module keeps beside the project, each as one
// section of its own settings file: the basic transport settings ("--- MT3D BASIC DATA ---",
// <project>.MBT), the advection settings ("--- Advection Data ---", <project>.MAD) and the
// source and sink counts of the last translation ("--- SOURCE SINK DATA ---", <project>.MSS).
// The dispersion and chemical reaction settings are the transport module's own (core/dispset.h,
// core/chemset.h): the run reads them through its requests.
//
// Every Read reads on from the file's position to its marker line. It answers 1 when the
// section was read; 0 when the marker never comes (nothing changes) or the section is
// damaged, which `why` then names; a damaged section changes nothing either, except that a
// basic section listing another number of output times than it announces keeps the times.
#pragma once

#include "widgets/events.h"

#include <cstdio>
#include <string>
#include <vector>

class CHEMICAL_REACTION_SETTINGS;
class DISPERSION_SETTINGS;
class MODEL_UNITS;
class PROPERTY_DEFINITION;

// The requests the transport module answers with its data; the run and the transport
// writers borrow the data through them.
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_CHEMICAL_ZONES{10189};
inline constexpr REQUEST<DISPERSION_SETTINGS> RET_DISPERSION_SETTINGS{22225};
inline constexpr REQUEST<CHEMICAL_REACTION_SETTINGS> RET_CHEMICAL_SETTINGS{22226};
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_DISPERSIVITY_ZONES{30101};
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_INITIAL_ZONES{30102};
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_CONSTANT_PROPERTIES{30103};

class ADVECTION_SETTINGS
{
public:
	// The marker line, then "%i %f %i %i %f %f", "%i %i %i %i %i %f %i", "%i %i %i %f", each
	// real in its shortest exact text (files of "%f" read as before).
	int Write(FILE *file) const;
	int Read(FILE *file, std::string *why = nullptr);

	// The scheme: 0 upstream finite difference, 1 method of characteristics (MOC), 2 modified
	// MOC (MMOC), 3 hybrid MOC/MMOC (HMOC).
	int mixelm = 0;
	double percel = 0.75; // Courant number
	int mxpart = 100000;  // maximum number of particles
	int itrack = 1;       // 1 Euler, 2 Runge-Kutta, 3 Runge-Kutta near sinks and sources
	double wd = 0.5;      // concentration weighting factor
	double dceps = 1e-05; // negligible relative concentration gradient
	int nplane = 0;       // planes of the fixed particle pattern
	int npl = 0;          // initial particles per cell where the gradient is negligible
	int nph = 16;         // initial particles per cell elsewhere
	int npmin = 2;
	int npmax = 30;
	double srmult = 1.0; // particle number multiplier
	int interp = 1;      // interpolation scheme of the MMOC
	int nlsink = 0;      // planes of the sink particle pattern (the dialog keeps it nplane)
	int npsink = 16;     // particles per sink cell (the dialog keeps it nph)
	double dchmoc = 0.001; // critical relative concentration gradient of the HMOC
	int pattern = 0;       // 0 random, 1..6 the patterns of 1, 4, 5, 8, 9 and 16 particles a plane
};

// What the transport run's "Output & Time step control" window (a transport window) posts
// once its OK has stored the basic settings; the run module saves them.
const EVENT_TYPE BASIC_TRANSPORT_SETTINGS_CHANGED = 27655;

class MT3D_BASIC_SETTINGS
{
public:
	enum
	{
		HEADING = 80,
		SWITCHES = 10
	};
	// The transport packages' switches: advection, dispersion, sink and source mixing,
	// chemical reaction, then six the engine ignores.
	enum
	{
		ADVECTION,
		DISPERSION,
		SOURCE_SINK,
		REACTION
	};

	MT3D_BASIC_SETTINGS();

	// A heading line as the engine reads it: HEADING bytes, a longer text cut between
	// characters, a shorter one padded with blanks.
	static std::string Heading_Line(const std::string &text);

	// The section with the units' long names of time, length and mass, the reals in their
	// shortest exact text ("%g" files read as before). 1 when the file took it all.
	int Write(FILE *file, const MODEL_UNITS &units) const;
	// A section without the list of output times keeps the times held.
	int Read(FILE *file, std::string *why = nullptr);
	// Why the listed output times would not be taken as listed (one past the simulation time,
	// or one not after the one before it), naming the times in `unit`; "" when they hold.
	std::string Output_Time_Fault(const std::string &unit) const;

	std::string _headng1; // padded with blanks to 80 characters
	std::string _headng2;
	std::string _tunit = "DAYS", _lunit = "M   ", _munit = "KG  "; // as read back; nothing uses them
	int _trnop[SWITCHES] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
	int _nlay = 0, _nrow = 0, _ncol = 0;
	// Output times: 0 at the end only, > 0 that many listed times, < 0 every -_nprs steps.
	int _nprs = 0;
	std::vector<double> _timprs; // in the dialog's order
	int _nobs = 0;
	int _nprobs = 1;
	int _nprmas = 1;
	int reserved = 1;
	double _perlen = 0.0; // the simulation time, model time units
	double _cinact = 1.0e30;
	double _thkmin = 0.05;
	int _ifmtcn = 0, _ifmtnp = 0, _ifmtrf = 0, _ifmtdp = 0;
	int _savucn = 1;
	int _savcbm = 0;
	int _chkmas = 1;
	double _dt0 = 0.0; // the maximum transport step, 0 for none
	int _mxstrn = 1000;
};

// The counts of the last source and sink translation: wells' screened cells, drain cells,
// recharge and evapotranspiration zones, river and general-head cells, and MXSS.
class SOURCE_SINK_SETTINGS
{
public:
	// The marker line, then the seven counts on one line.
	int Write(FILE *file) const;
	int Read(FILE *file, std::string *why = nullptr);

	int _fwel = 0, _fdrn = 0, _frch = 0, _fevt = 0, _friv = 0, _fghb = 0, _mxss = 0;
};
