// The readers of the seven text files of a LEVANTO data set: grid and wells (.GRD),
// aquifer type and thickness (.THK), active area and point boundaries (.BDY), properties
// (.PRP), infiltration or leakage (.QAR, one layout, two readers), particles (.PAR) and
// observation points (.OBS). Each is a machine of numbered states on FSM; the tables in
// lv_read.cpp are part of the format.
//
// Rules all seven share: values are blank-separated (only the space character separates,
// a tab is part of a token); every record has its own line and the rest of the line is
// ignored; empty lines are skipped; a count of 0 or less gives no lines; property tables
// give their default entry 1 on a line of its own, then the count N of entries, the
// default included, then entries 2 to N. A box line is x1 y1 x2 y2 and an integer id.
// Each value the import takes is checked against the range the program's windows take it in
// (core/valrange.h): a porosity, a conductivity, a head, a conductance, a code ...; the grid
// reader holds at most LEVANTO_MAX_NODES locations of each axis, each beyond the one before.
//
// Every value is its whole token: a decimal number ("-12", "2.5", "1e-4"), a whole number
// where the field counts or codes. A token that is not one, a line that ends before its
// record does, and a file that ends before its last record fail the run with a text that
// names the line, the file, what was found and the field, in brackets:
//   Line 12 of SITE.PRP: "1x0.0" is not a number (Kx)
//   Line 3 of SITE.PRP: "-0.25" is out of range: a specific yield or porosity is greater
//     than 0 and less than 1 (porosity)
//   Line 18 of SITE.GRD: "0" does not lie beyond the x-location before it, 1500 (x-location)
//   Line 7 of SITE.BDY: "1550 50" ends before this value (head)
//   SITE.GRD ends after line 14, before this value (well x)
// A record is never completed with what the one before it held. Names (of wells and
// observation points) are trimmed of blanks; a record whose name is blank fails too.
//
// Calling order: construct (a file that cannot be opened raises GV_EXCEPTION 20), Run
// once, take the lists when it answered 1, else Get_Error_Message; delete.
#pragma once

#include "core/valrange.h"
#include "import/fsm.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

const int LEVANTO_MAX_NODES = 160;
const int QZ_WELL_NAME_LENGTH = 11;
const int QZ_OBS_NAME_LENGTH = 20;

struct QZ_WELL
{
	double x = 0.0;
	double y = 0.0;
	double rate = 0.0;
	std::string name; // what follows the rate: at most 11 characters, trimmed
	int line = 0; // where the record ends in its file
};

struct QZ_BOX
{
	double x1 = 0.0;
	double y1 = 0.0;
	double x2 = 0.0;
	double y2 = 0.0;
	int32_t id = 0;
	int line = 0; // where the record ends in its file
};

// A constant head (value = head) or a flux (value = flux).
struct QZ_BDY_POINT
{
	double x = 0.0;
	double y = 0.0;
	double value = 0.0;
	int32_t code = 0;
	int line = 0; // where the record ends in its file
};

struct QZ_RIVER
{
	double x = 0.0;
	double y = 0.0;
	double stage = 0.0;
	double bottom = 0.0;
	double conductance = 0.0;
	int32_t code = 0;
	int line = 0; // where the record ends in its file
};

struct QZ_PRP
{
	double conductivity = 0.0;
	double second = 0.0; // read, not used
	double porosity = 0.0;
	int line = 0; // where the record ends in its file
};

struct QZ_QAR
{
	double first = 0.0;
	double second = 0.0;
	int line = 0; // where the record ends in its file
};

struct QZ_PAR_FREE
{
	double x = 0.0;
	double y = 0.0;
	int32_t direction = 1; // 1 forward, 0 backward
	int line = 0; // where the record ends in its file
};

struct QZ_PAR_RING
{
	int32_t count = 0;
	double radius = 0.0;
	int line = 0; // where the record ends in its file
};

struct QZ_OBS
{
	std::string name; // at most 20 characters of its line, trimmed
	double x = 0.0;
	double y = 0.0;
	double head = 0.0;
	int line = 0; // where the record ends in its file
};

// Appends a copy of the scratch record to the list. Inside a counted block (count and index
// given) the list takes room for the records the block still announces, so that a long
// block is not copied over and over into fresh memory as it grows; a count the file does
// not hold costs at most as much again as the list already has, or MOST_RESERVED records.
template <class T> class SAVE_QZ_RECORD : public FSM_STATE
{
public:
	static constexpr long MOST_RESERVED = 1L << 16;
	SAVE_QZ_RECORD(int number_, int next_state_, const T *record_, std::vector<T> *list_, const int *count_ = nullptr,
		const int *index_ = nullptr)
		: FSM_STATE(number_, next_state_), record(record_), list(list_), count(count_), index(index_)
	{
	}
	void Execute() override
	{
		T copy = *record;
		if constexpr (requires { copy.line; })
			copy.line = static_cast<int>(machine->Reader().lines);
		if (count && index && list->size() == list->capacity())
		{
			const long left = static_cast<long>(*count) - static_cast<long>(*index);
			const long most = std::max(MOST_RESERVED, static_cast<long>(list->size()));
			if (left > 1)
				list->reserve(list->size() + static_cast<size_t>(std::min(left, most)));
		}
		list->push_back(copy);
	}
	const T *record;
	std::vector<T> *list;
	const int *count;
	const int *index;
};
typedef SAVE_QZ_RECORD<QZ_WELL> SAVE_QZ_WELL;
typedef SAVE_QZ_RECORD<QZ_PAR_RING> SAVE_PAR_RING;
typedef SAVE_QZ_RECORD<QZ_OBS> SAVE_QZ_OBS;

// The range a value of a record is checked against when it is read (null: any number),
// asked at the read, as it may depend on what the file said before.
typedef std::function<const VALUE_RANGE *()> QZ_RANGE;

// A value of a record line, its whole token; `field` names it in the texts of a fault.
class READ_QZ_INT : public READ_PAS_INT
{
public:
	READ_QZ_INT(int number_, int next_state_, int *target_, const char *field_, QZ_RANGE range_ = nullptr)
		: READ_PAS_INT(number_, next_state_, target_), field(field_), range(std::move(range_))
	{
	}
	void Execute() override;
	const char *field;
	QZ_RANGE range;
};

class READ_QZ_DOUBLE : public READ_PAS_DOUBLE
{
public:
	READ_QZ_DOUBLE(int number_, int next_state_, double *target_, const char *field_, QZ_RANGE range_ = nullptr)
		: READ_PAS_DOUBLE(number_, next_state_, target_), field(field_), range(std::move(range_))
	{
	}
	void Execute() override;
	const char *field;
	QZ_RANGE range;
	std::string last_token; // the token of the value read last
};

// A name: at most `maximum` characters of the line from its first one that is not a blank,
// trimmed; from the current place of a pending line (a well's name after its rate), else
// from the next line that is not empty. A name of blanks alone is missing.
class READ_QZ_NAME : public READ_STRING
{
public:
	READ_QZ_NAME(int number_, int next_state_, std::string *target_, int maximum_, const char *field_)
		: READ_STRING(number_, next_state_, target_, maximum_, 1), field(field_)
	{
	}
	void Execute() override;
	const char *field;
};

// Reads a real as READ_QZ_DOUBLE into its own scratch value and stores that at
// array[*index]. An index outside the array fails the run, and so does a value that does not
// lie beyond the one before it: the locations of a grid axis increase.
class READ_PAS_DOUBLE_AT : public READ_QZ_DOUBLE
{
public:
	READ_PAS_DOUBLE_AT(int number_, int next_state_, double *array_, int size_, const int *index_,
		const char *field_);
	void Execute() override;
	double scratch = 0.0;
	double *array;
	int size;
	const int *index;
};

// Appends a free particle made of the scratch point and the block's direction.
class SAVE_PAR_FREE : public FSM_STATE
{
public:
	SAVE_PAR_FREE(int number_, int next_state_, const QZ_PAR_FREE *point_, std::vector<QZ_PAR_FREE> *list_,
		int direction_)
		: FSM_STATE(number_, next_state_), point(point_), list(list_), direction(direction_)
	{
	}
	void Execute() override;
	const QZ_PAR_FREE *point;
	std::vector<QZ_PAR_FREE> *list;
	int direction;
};

// The grid file: Nx Ny Nw U; Xmin, -, Ymin, -; Nx x-locations; Ny y-locations; Nw wells
// "x y rate name".
class FMS_QZ_GRD : public FSM
{
public:
	explicit FMS_QZ_GRD(const char *path);
	~FMS_QZ_GRD() override;

	int Nx() const;
	int Ny() const;
	int Nw() const;
	const double *Xlocs() const;
	const double *Ylocs() const;
	double Xmin() const;
	double Ymin() const;
	const std::vector<QZ_WELL> &Well_List() const;
	int Unit_System() const { return unit_system; }

private:
	int nx = 0, ny = 0, nw = 0, unit_system = 0;
	double header[4] = {};
	double xlocs[LEVANTO_MAX_NODES] = {};
	double ylocs[LEVANTO_MAX_NODES] = {};
	QZ_WELL well;
	std::vector<QZ_WELL> wells;
	int index = 0;
};

// The thickness file: NB T X L; one integer; NB boxes; the default; N; entries 2 to N.
class FSM_QZ_THK : public FSM
{
public:
	explicit FSM_QZ_THK(const char *path);
	~FSM_QZ_THK() override;

	const std::vector<QZ_BOX> &Qz_Thk_Box_List() const;
	const std::vector<double> &Qz_Thk_List() const;
	double Default_Thickness() const { return default_thickness; }
	int Aquifer_Type() const { return aquifer_type; }
	int Leakage_Type() const { return leakage_type; }

private:
	int nb = 0, aquifer_type = 0, unused = 0, leakage_type = 0, line2 = 0;
	QZ_BOX box;
	std::vector<QZ_BOX> boxes;
	double default_thickness = 0.0;
	int n = 0;
	double thickness = 0.0;
	std::vector<double> thicknesses;
	int index = 0;
};

// The boundary file: NB -; NB activity boxes; NCH NFLUX NRIV; the constant heads
// "x y head code", the fluxes "x y flux code", the rivers "x y stage bottom conductance code".
class FSM_QZ_BDY : public FSM
{
public:
	explicit FSM_QZ_BDY(const char *path);
	~FSM_QZ_BDY() override;

	const std::vector<QZ_BOX> &Bdy_List() const;
	const std::vector<QZ_BDY_POINT> &CH_List() const;
	const std::vector<QZ_BDY_POINT> &Flux_List() const;
	const std::vector<QZ_RIVER> &River_List() const;

private:
	int nb = 0, second = 0, nch = 0, nflux = 0, nriv = 0;
	int index = 0;
	QZ_BOX box;
	QZ_BDY_POINT head, flux;
	QZ_RIVER river;
	std::vector<QZ_BOX> boxes;
	std::vector<QZ_BDY_POINT> heads, fluxes;
	std::vector<QZ_RIVER> rivers;
};

// The property file: NB -; NB boxes; the default "K second porosity"; N; entries 2 to N.
class FSM_QZ_PRP : public FSM
{
public:
	explicit FSM_QZ_PRP(const char *path);
	~FSM_QZ_PRP() override;

	const std::vector<QZ_BOX> &Qz_Prp_Box_List() const;
	const std::vector<QZ_PRP> &Qz_Prp_List() const;
	double Default_Conductivity() const { return defaults.conductivity; }
	double Default_Second() const { return defaults.second; }
	double Default_Porosity() const { return defaults.porosity; }

private:
	int nb = 0, second = 0, n = 0, index = 0;
	QZ_BOX box;
	std::vector<QZ_BOX> boxes;
	QZ_PRP defaults, entry;
	std::vector<QZ_PRP> entries;
};

// The infiltration and leakage file: NB - - lower-leakance; NB boxes; the default pair;
// N; pairs 2 to N. Both readers share the table.
class FSM_QZ_QAR : public FSM
{
public:
	// `first` and `second` name the two values of an entry, each taken in its range (null:
	// any number); the lower leakance of line 1 in its own.
	FSM_QZ_QAR(const char *path, const char *first, const char *second, QZ_RANGE first_range = nullptr,
	           QZ_RANGE second_range = nullptr, QZ_RANGE lower_range = nullptr);
	~FSM_QZ_QAR() override;

	double Default_First() const { return defaults.first; }
	double Default_Second() const { return defaults.second; }
	double Header_First() const { return header_first; }
	double Lower_Leakance() const { return lower_leakance; }

protected:
	const std::vector<QZ_BOX> &Boxes() const { return boxes; }
	const std::vector<QZ_QAR> &Entries() const { return entries; }

private:
	int nb = 0, second = 0, n = 0, index = 0;
	double header_first = 0.0, lower_leakance = 0.0;
	QZ_BOX box;
	std::vector<QZ_BOX> boxes;
	QZ_QAR defaults, entry;
	std::vector<QZ_QAR> entries;
};

// For an unconfined aquifer: pairs of recharge and evapotranspiration rates.
class FSM_QZ_QAR_UCF : public FSM_QZ_QAR
{
public:
	explicit FSM_QZ_QAR_UCF(const char *path);
	const std::vector<QZ_BOX> &Qz_Qar_Ucf_Box_List() const;
	const std::vector<QZ_QAR> &Qz_Qar_Ucf_List() const;
};

// For a leaky confined aquifer: the second value of a pair is the upper leakance.
class FSM_QZ_QAR_LEAKY : public FSM_QZ_QAR
{
public:
	explicit FSM_QZ_QAR_LEAKY(const char *path);
	const std::vector<QZ_BOX> &Qz_Qar_Leaky_Box_List() const;
	const std::vector<QZ_QAR> &Qz_Qar_Leaky_List() const;
};

// 1 when the .QAR file's first line gives no lower leakance (its fourth number is 0 or
// missing): leakage from above only. A file that cannot be read counts as leakage from
// above only; the reader of the file then reports what is wrong with it.
int QZ_Leaky_Above_Only(const char *path);

// The particle file: NF NB -; NF forward points; NB backward points; one ring
// "count radius" per well of the grid file (`rings` of them).
class FSM_QZ_PAR : public FSM
{
public:
	FSM_QZ_PAR(const char *path, int rings);
	~FSM_QZ_PAR() override;

	const std::vector<QZ_PAR_FREE> &Qz_Par_Free_List() const;
	const std::vector<QZ_PAR_RING> &Qz_Par_Ring_List() const;

private:
	int nf = 0, nb = 0, third = 0, nw = 0, index = 0;
	QZ_PAR_FREE point;
	QZ_PAR_RING ring;
	std::vector<QZ_PAR_FREE> points;
	std::vector<QZ_PAR_RING> rings_read;
};

// The observation file: N -; per point a name line (its first 20 characters) and
// "x y head".
class FMS_QZ_OBS : public FSM
{
public:
	explicit FMS_QZ_OBS(const char *path);
	~FMS_QZ_OBS() override;

	const std::vector<QZ_OBS> &Qz_Obs_List() const;
	int Count() const { return n; }

private:
	int n = 0, second = 0, index = 0;
	QZ_OBS observation;
	std::vector<QZ_OBS> observations;
};
