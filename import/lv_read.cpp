#include "import/lv_read.h"

#include "core/numfmt.h"
#include "core/tracelog.h"
#include "import/fsm_mat.h"
#include "platform/files.h"

#include <cstdlib>
#include <functional>

namespace {

const int TRACE_LEVEL = 16;

void Trace(const char *message, const char *module, int line)
{
	Trace_Log(message, module, line, TRACE_LEVEL);
}

// The rest of the grid file's first line is dropped, and a grid the reader cannot hold
// is refused before any location is read.
class QZ_GRID_SIZE : public SKIP_LINE
{
public:
	QZ_GRID_SIZE(int number_, int next_state_, const int *nx_, const int *ny_)
		: SKIP_LINE(number_, next_state_), nx(nx_), ny(ny_)
	{
	}
	void Execute() override
	{
		SKIP_LINE::Execute();
		if (*nx > LEVANTO_MAX_NODES || *ny > LEVANTO_MAX_NODES)
			Raise(30, Gv_Format("The grid file gives %d x-locations and %d y-locations; a LEVANTO grid has at most "
			                    "%d of each (state: %d)",
			                    *nx, *ny, LEVANTO_MAX_NODES, number));
	}
	const int *nx;
	const int *ny;
};

// A machine's states are added in the order of their numbers.
void Add(FSM *machine, FSM_STATE *state)
{
	machine->Add_State(state);
}

// One field of a record line: a free-format real or integer, or a text of at most
// `maximum` characters.
struct FIELD
{
	FIELD(double *real_) : real(real_) {}
	FIELD(int *integer_) : integer(integer_) {}
	FIELD(std::string *text_, int maximum_) : text(text_), maximum(maximum_) {}
	double *real = nullptr;
	int *integer = nullptr;
	std::string *text = nullptr;
	int maximum = 0;
};

// States n, n + 1, ... read the fields in turn; answers the number of the state after them.
int Add_Reads(FSM *machine, int n, const std::vector<FIELD> &fields)
{
	for (const FIELD &field : fields)
	{
		if (field.real)
			Add(machine, new READ_PAS_DOUBLE(n, n + 1, field.real));
		else if (field.integer)
			Add(machine, new READ_PAS_INT(n, n + 1, field.integer));
		else
			Add(machine, new READ_STRING(n, n + 1, field.text, field.maximum, 1));
		++n;
	}
	return n;
}

// A line of fields: their reads, then a state that drops the rest of the line.
int Add_Line(FSM *machine, int n, const std::vector<FIELD> &fields)
{
	n = Add_Reads(machine, n, fields);
	Add(machine, new SKIP_LINE(n, n + 1));
	return n + 1;
}

// Makes the state that stores the record read (its number, the state after it).
typedef std::function<FSM_STATE *(int, int)> MAKE_SAVE;

template <class T> MAKE_SAVE Saving(const T &record, std::vector<T> &list)
{
	return [&record, &list](int number, int next) { return new SAVE_QZ_RECORD<T>(number, next, &record, &list); };
}

// A counted block of record lines: state n zeroes the index, n + 1 is the LOOP over
// `count` records, then come the fields' reads, the save and the drop of the rest of the
// line, which goes back to the loop. Answers the number of the state after the block, where
// the loop ends.
template <class LOOP = INDEX_LOOP>
int Add_Block(FSM *machine, int n, int *count, int *index, const std::vector<FIELD> &fields, const MAKE_SAVE &save)
{
	const int loop = n + 1, end = loop + static_cast<int>(fields.size()) + 3;
	Add(machine, new SET_ZERO(n, loop, index));
	Add(machine, new LOOP(loop, 0, loop + 1, end, count, index));
	const int at = Add_Reads(machine, loop + 1, fields);
	Add(machine, save(at, at + 1));
	Add(machine, new SKIP_LINE(at + 1, loop));
	return end;
}

// The block of `count` box lines "x1 y1 x2 y2 id" into `boxes`.
int Add_Box_Block(FSM *machine, int n, int *count, int *index, QZ_BOX &box, std::vector<QZ_BOX> &boxes)
{
	return Add_Block(machine, n, count, index, {&box.x1, &box.y1, &box.x2, &box.y2, &box.id}, Saving(box, boxes));
}

} // namespace

// ---------------------------------------------------------------- shared states

READ_PAS_DOUBLE_AT::READ_PAS_DOUBLE_AT(int number_, int next_state_, double *array_, int size_, const int *index_,
	int *lines_)
	: READ_PAS_DOUBLE(number_, next_state_, &scratch), array(array_), lines(lines_), size(size_), index(index_)
{
}

void READ_PAS_DOUBLE_AT::Execute()
{
	READ_PAS_DOUBLE::Execute();
	if (*index < 0 || *index >= size)
		Raise(30, Gv_Format("Location %d is beyond the %d a LEVANTO grid holds (state: %d)", *index + 1, size, number));
	array[*index] = scratch;
	if (lines)
		lines[*index] = static_cast<int>(machine->Reader().lines);
}

void SAVE_PAR_FREE::Execute()
{
	Trace(" <<QZ_PAR>> SAVE_PAR_FREE", "fsmqzpar", __LINE__);
	QZ_PAR_FREE record = *point;
	record.direction = direction;
	record.line = static_cast<int>(machine->Reader().lines);
	list->push_back(record);
	Trace(" <<QZ_PAR>> SAVE_PAR_FREE done.", "fsmqzpar", __LINE__);
}

// ---------------------------------------------------------------- grid

FMS_QZ_GRD::FMS_QZ_GRD(const char *path) : FSM(path)
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD", "fsmqzgrd", __LINE__);
	Add_Reads(this, 1, {&nx, &ny, &nw, &unit_system}); // states 1-4
	Add(this, new QZ_GRID_SIZE(5, 6, &nx, &ny));
	Add_Line(this, 6, {&header[0], &header[1], &header[2], &header[3]}); // 6-10
	Add(this, new INDEX_LOOP(11, 0, 12, 14, &nx, &index));
	Add(this, new READ_PAS_DOUBLE_AT(12, 13, xlocs, LEVANTO_MAX_NODES, &index, xlines));
	Add(this, new SKIP_LINE(13, 11));
	Add(this, new SET_ZERO(14, 15, &index));
	Add(this, new INDEX_LOOP(15, 0, 16, 18, &ny, &index));
	Add(this, new READ_PAS_DOUBLE_AT(16, 17, ylocs, LEVANTO_MAX_NODES, &index, ylines));
	Add(this, new SKIP_LINE(17, 15));
	const int end = Add_Block(this, 18, &nw, &index, {&well.x, &well.y, &well.rate, {&well.name, QZ_WELL_NAME_LENGTH}},
		Saving(well, wells)); // 18-25
	Add(this, new FSM_STATE(end, -1));
	Trace(" <<QZ_GRD>> FMS_QZ_GRD done.", "fsmqzgrd", __LINE__);
}

FMS_QZ_GRD::~FMS_QZ_GRD() {}

int FMS_QZ_GRD::Nx() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Nx> done.", "fsmqzgrd", __LINE__);
	return nx;
}

int FMS_QZ_GRD::Ny() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Ny> done.", "fsmqzgrd", __LINE__);
	return ny;
}

int FMS_QZ_GRD::Nw() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Nw> done.", "fsmqzgrd", __LINE__);
	return nw;
}

const double *FMS_QZ_GRD::Xlocs() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Xlocs> done.", "fsmqzgrd", __LINE__);
	return xlocs;
}

const double *FMS_QZ_GRD::Ylocs() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Ylocs> done.", "fsmqzgrd", __LINE__);
	return ylocs;
}

double FMS_QZ_GRD::Xmin() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Xmin> done.", "fsmqzgrd", __LINE__);
	return header[0];
}

double FMS_QZ_GRD::Ymin() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Ymin> done.", "fsmqzgrd", __LINE__);
	return header[2];
}

const std::vector<QZ_WELL> &FMS_QZ_GRD::Well_List() const
{
	Trace(" <<QZ_GRD>> FMS_QZ_GRD <Well_List> done.", "fsmqzgrd", __LINE__);
	return wells;
}

// ---------------------------------------------------------------- thickness

FSM_QZ_THK::FSM_QZ_THK(const char *path) : FSM(path)
{
	Trace(" <<QZ_THK>> FSM_QZ_THK", "fsmqzthk", __LINE__);
	int state = Add_Line(this, 1, {&nb, &aquifer_type, &unused, &leakage_type}); // states 1-5
	state = Add_Line(this, state, {&line2});                                      // 6-7
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);                 // 8-16
	state = Add_Line(this, state, {&default_thickness});                          // 17-18
	state = Add_Line(this, state, {&n});                                          // 19-20
	state = Add_Block<INDEX_LOOP_LESS_ONE>(this, state, &n, &index, {&thickness},
		Saving(thickness, thicknesses)); // 21-25
	Add(this, new FSM_STATE(state, -1));
	Trace(" <<QZ_THK>> FSM_QZ_THK done.", "fsmqzthk", __LINE__);
}

FSM_QZ_THK::~FSM_QZ_THK() {}

const std::vector<QZ_BOX> &FSM_QZ_THK::Qz_Thk_Box_List() const
{
	Trace(" <<QZ_THK>> FSM_QZ_THK <Qz_Thk_Box_List> done.", "fsmqzthk", __LINE__);
	return boxes;
}

const std::vector<double> &FSM_QZ_THK::Qz_Thk_List() const
{
	Trace(" <<QZ_THK>> FSM_QZ_THK <Qz_Thk_List> done.", "fsmqzthk", __LINE__);
	return thicknesses;
}

// ---------------------------------------------------------------- boundaries

FSM_QZ_BDY::FSM_QZ_BDY(const char *path) : FSM(path)
{
	Trace(" <<QZ_BDY>> FSM_QZ_BDY", "fsmqzbdy", __LINE__);
	int state = Add_Line(this, 1, {&nb, &second});                                   // states 1-3
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);                     // 4-12
	state = Add_Line(this, state, {&nch, &nflux, &nriv});                             // 13-16
	state = Add_Block(this, state, &nch, &index, {&head.x, &head.y, &head.value, &head.code},
		Saving(head, heads)); // 17-24
	state = Add_Block(this, state, &nflux, &index, {&flux.x, &flux.y, &flux.value, &flux.code},
		Saving(flux, fluxes)); // 25-32
	state = Add_Block(this, state, &nriv, &index,
		{&river.x, &river.y, &river.stage, &river.bottom, &river.conductance, &river.code},
		Saving(river, rivers)); // 33-42
	Add(this, new FSM_STATE(state, -1));
	Trace(" <<QZ_BDY>> FSM_QZ_BDY done.", "fsmqzbdy", __LINE__);
}

FSM_QZ_BDY::~FSM_QZ_BDY() {}

// The accessors' traces spell the class as users of the trace log have always read it.
const std::vector<QZ_BOX> &FSM_QZ_BDY::Bdy_List() const
{
	Trace(" <<QZ_BDY>> FMS_QZ_BDY <Bdy_List> done.", "fsmqzbdy", __LINE__);
	return boxes;
}

const std::vector<QZ_BDY_POINT> &FSM_QZ_BDY::CH_List() const
{
	Trace(" <<QZ_BDY>> FMS_QZ_BDY <CH_List> done.", "fsmqzbdy", __LINE__);
	return heads;
}

const std::vector<QZ_BDY_POINT> &FSM_QZ_BDY::Flux_List() const
{
	Trace(" <<QZ_BDY>> FMS_QZ_BDY <Flux_List> done.", "fsmqzbdy", __LINE__);
	return fluxes;
}

const std::vector<QZ_RIVER> &FSM_QZ_BDY::River_List() const
{
	Trace(" <<QZ_BDY>> FMS_QZ_BDY <River_List> done.", "fsmqzbdy", __LINE__);
	return rivers;
}

// ---------------------------------------------------------------- properties

FSM_QZ_PRP::FSM_QZ_PRP(const char *path) : FSM(path)
{
	Trace(" <<QZ_PRP>> FSM_QZ_PRP", "fsmqzprp", __LINE__);
	int state = Add_Line(this, 1, {&nb, &second});                                              // states 1-3
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);                                // 4-12
	state = Add_Line(this, state, {&defaults.conductivity, &defaults.second, &defaults.porosity}); // 13-16
	state = Add_Line(this, state, {&n});                                                         // 17-18
	state = Add_Block<INDEX_LOOP_LESS_ONE>(this, state, &n, &index,
		{&entry.conductivity, &entry.second, &entry.porosity}, Saving(entry, entries)); // 19-25
	Add(this, new FSM_STATE(state, -1));
	Trace(" <<QZ_PRP>> FSM_QZ_PRP done.", "fsmqzprp", __LINE__);
}

FSM_QZ_PRP::~FSM_QZ_PRP() {}

const std::vector<QZ_BOX> &FSM_QZ_PRP::Qz_Prp_Box_List() const
{
	Trace(" <<QZ_PRP>> FSM_QZ_PRP <Qz_Prp_Box_List> done.", "fsmqzprp", __LINE__);
	return boxes;
}

const std::vector<QZ_PRP> &FSM_QZ_PRP::Qz_Prp_List() const
{
	Trace(" <<QZ_PRP>> FSM_QZ_PRP <Qz_Prp_List> done.", "fsmqzprp", __LINE__);
	return entries;
}

// ---------------------------------------------------------------- infiltration and leakage

FSM_QZ_QAR::FSM_QZ_QAR(const char *path) : FSM(path)
{
	int state = Add_Line(this, 1, {&nb, &second, &header_first, &lower_leakance}); // states 1-5
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);                   // 6-14
	state = Add_Line(this, state, {&defaults.first, &defaults.second});             // 15-17
	state = Add_Line(this, state, {&n});                                            // 18-19
	state = Add_Block<INDEX_LOOP_LESS_ONE>(this, state, &n, &index, {&entry.first, &entry.second},
		Saving(entry, entries)); // 20-25
	Add(this, new FSM_STATE(state, -1));
}

FSM_QZ_QAR::~FSM_QZ_QAR() {}

FSM_QZ_QAR_UCF::FSM_QZ_QAR_UCF(const char *path) : FSM_QZ_QAR(path)
{
	Trace(" <<QZ_QAR_UCF>> FSM_QZ_QAR_UCF", "fsmqzqar", __LINE__);
	Trace(" <<QZ_QAR_UCF>> FSM_QZ_QAR_UCF done.", "fsmqzqar", __LINE__);
}

const std::vector<QZ_BOX> &FSM_QZ_QAR_UCF::Qz_Qar_Ucf_Box_List() const
{
	Trace(" <<QZ_QAR_UCF>> FSM_QZ_QAR_UCF <Qz_Qar_Ucf_Box_List> done.", "fsmqzqar", __LINE__);
	return Boxes();
}

const std::vector<QZ_QAR> &FSM_QZ_QAR_UCF::Qz_Qar_Ucf_List() const
{
	Trace(" <<QZ_QAR_UCF>> FSM_QZ_QAR_UCF <Qz_Qar_Ucf_List> done.", "fsmqzqar", __LINE__);
	return Entries();
}

FSM_QZ_QAR_LEAKY::FSM_QZ_QAR_LEAKY(const char *path) : FSM_QZ_QAR(path)
{
	Trace(" <<QZ_QAR_LEAKY>> FSM_QZ_QAR_LEAKY", "fsmqzqar", __LINE__);
	Trace(" <<QZ_QAR_LEAKY>> FSM_QZ_QAR_LEAKY done.", "fsmqzqar", __LINE__);
}

const std::vector<QZ_BOX> &FSM_QZ_QAR_LEAKY::Qz_Qar_Leaky_Box_List() const
{
	Trace(" <<QZ_QAR_LEAKY>> FSM_QZ_QAR_LEAKY <Qz_Qar_Leaky_Box_List> done.", "fsmqzqar", __LINE__);
	return Boxes();
}

const std::vector<QZ_QAR> &FSM_QZ_QAR_LEAKY::Qz_Qar_Leaky_List() const
{
	Trace(" <<QZ_QAR_LEAKY>> FSM_QZ_QAR_LEAKY <Qz_Qar_Leaky_List> done.", "fsmqzqar", __LINE__);
	return Entries();
}

int QZ_Leaky_Above_Only(const char *path)
{
	Trace(" <QZ_Leaky_Above_Only>", "fsmqzqar", __LINE__);
	char line[512] = {0};
	FILE *file = path ? Gv_Open_File(path, "r") : nullptr;
	if (file)
	{
		if (!std::fgets(line, sizeof line, file))
			line[0] = '\0';
		std::fclose(file);
	}
	// Integer, integer, real, real, each from where the one before stopped.
	char *at = line, *end = nullptr;
	std::strtol(at, &end, 10);
	at = end;
	std::strtol(at, &end, 10);
	at = end;
	std::strtod(at, &end);
	at = end;
	double lower = std::strtod(at, &end);
	Trace(" <QZ_Leaky_Above_Only> done.", "fsmqzqar", __LINE__);
	return lower == 0.0 ? 1 : 0;
}

// ---------------------------------------------------------------- particles

FSM_QZ_PAR::FSM_QZ_PAR(const char *path, int rings) : FSM(path), nw(rings)
{
	Trace(" <<QZ_PAR>> FSM_QZ_PAR", "fsmqzpar", __LINE__);
	// The free points of both directions share the scratch point.
	auto free_points = [this](int direction) {
		return [this, direction](int number, int next) {
			return new SAVE_PAR_FREE(number, next, &point, &points, direction);
		};
	};
	int state = Add_Line(this, 1, {&nf, &nb, &third});                                  // states 1-4
	state = Add_Block(this, state, &nf, &index, {&point.x, &point.y}, free_points(1)); // 5-10
	state = Add_Block(this, state, &nb, &index, {&point.x, &point.y}, free_points(0)); // 11-16
	state = Add_Block(this, state, &nw, &index, {&ring.count, &ring.radius}, Saving(ring, rings_read)); // 17-22
	Add(this, new FSM_STATE(state, -1));
	Trace(" <<QZ_PAR>> FSM_QZ_PAR done.", "fsmqzpar", __LINE__);
}

FSM_QZ_PAR::~FSM_QZ_PAR() {}

const std::vector<QZ_PAR_FREE> &FSM_QZ_PAR::Qz_Par_Free_List() const
{
	Trace(" <<QZ_PAR>> FSM_QZ_PAR <Qz_Par_Free_List> done.", "fsmqzpar", __LINE__);
	return points;
}

const std::vector<QZ_PAR_RING> &FSM_QZ_PAR::Qz_Par_Ring_List() const
{
	Trace(" <<QZ_PAR>> FSM_QZ_PAR <Qz_Par_Ring_List> done.", "fsmqzpar", __LINE__);
	return rings_read;
}

// ---------------------------------------------------------------- observations

FMS_QZ_OBS::FMS_QZ_OBS(const char *path) : FSM(path)
{
	Trace(" <<QZ_OBS>> FMS_QZ_OBS", "fsmqzobs", __LINE__);
	Add_Line(this, 1, {&n, &second}); // states 1-3
	Add(this, new BRANCH_EQ(4, 5, 14, &index, -1));
	Add(this, new SET_ZERO(5, 6, &index));
	Add(this, new INDEX_LOOP(6, 0, 7, 14, &n, &index));
	Add(this, new READ_STRING(7, 8, &observation.name, QZ_OBS_NAME_LENGTH, 1));
	Add(this, new SKIP_LINE(8, 9));
	Add_Reads(this, 9, {&observation.x, &observation.y, &observation.head}); // 9-11
	Add(this, new SAVE_QZ_OBS(12, 13, &observation, &observations));
	Add(this, new SKIP_LINE(13, 6));
	Add(this, new FSM_STATE(14, -1));
	Trace(" <<QZ_OBS>> FMS_QZ_OBS done.", "fsmqzobs", __LINE__);
}

FMS_QZ_OBS::~FMS_QZ_OBS() {}

const std::vector<QZ_OBS> &FMS_QZ_OBS::Qz_Obs_List() const
{
	Trace(" <<QZ_OBS>> FMS_QZ_OBS <Qz_Obs_List>", "fsmqzobs", __LINE__);
	return observations;
}
