#include "import/lv_read.h"

#include "core/numfmt.h"
#include "core/tracelog.h"
#include "import/fsm_mat.h"
#include "platform/files.h"

#include <cstdlib>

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

// States n..n+3 read the four reals of a box line into `box`, n+4 its id.
void Add_Box_Reads(FSM *machine, int n, QZ_BOX &box)
{
	Add(machine, new READ_PAS_DOUBLE(n, n + 1, &box.x1));
	Add(machine, new READ_PAS_DOUBLE(n + 1, n + 2, &box.y1));
	Add(machine, new READ_PAS_DOUBLE(n + 2, n + 3, &box.x2));
	Add(machine, new READ_PAS_DOUBLE(n + 3, n + 4, &box.y2));
	Add(machine, new READ_PAS_INT(n + 4, n + 5, &box.id));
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
	Add(this, new READ_PAS_INT(1, 2, &nx));
	Add(this, new READ_PAS_INT(2, 3, &ny));
	Add(this, new READ_PAS_INT(3, 4, &nw));
	Add(this, new READ_PAS_INT(4, 5, &unit_system));
	Add(this, new QZ_GRID_SIZE(5, 6, &nx, &ny));
	for (int k = 0; k < 4; ++k)
		Add(this, new READ_PAS_DOUBLE(6 + k, 7 + k, &header[k]));
	Add(this, new SKIP_LINE(10, 11));
	Add(this, new INDEX_LOOP(11, 0, 12, 14, &nx, &index));
	Add(this, new READ_PAS_DOUBLE_AT(12, 13, xlocs, LEVANTO_MAX_NODES, &index, xlines));
	Add(this, new SKIP_LINE(13, 11));
	Add(this, new SET_ZERO(14, 15, &index));
	Add(this, new INDEX_LOOP(15, 0, 16, 18, &ny, &index));
	Add(this, new READ_PAS_DOUBLE_AT(16, 17, ylocs, LEVANTO_MAX_NODES, &index, ylines));
	Add(this, new SKIP_LINE(17, 15));
	Add(this, new SET_ZERO(18, 19, &index));
	Add(this, new INDEX_LOOP(19, 0, 20, 26, &nw, &index));
	Add(this, new READ_PAS_DOUBLE(20, 21, &well.x));
	Add(this, new READ_PAS_DOUBLE(21, 22, &well.y));
	Add(this, new READ_PAS_DOUBLE(22, 23, &well.rate));
	Add(this, new READ_STRING(23, 24, &well.name, QZ_WELL_NAME_LENGTH, 1));
	Add(this, new SAVE_QZ_WELL(24, 25, &well, &wells));
	Add(this, new SKIP_LINE(25, 19));
	Add(this, new FSM_STATE(26, -1));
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
	Add(this, new READ_PAS_INT(1, 2, &nb));
	Add(this, new READ_PAS_INT(2, 3, &aquifer_type));
	Add(this, new READ_PAS_INT(3, 4, &unused));
	Add(this, new READ_PAS_INT(4, 5, &leakage_type));
	Add(this, new SKIP_LINE(5, 6));
	Add(this, new READ_PAS_INT(6, 7, &line2));
	Add(this, new SKIP_LINE(7, 8));
	Add(this, new SET_ZERO(8, 9, &index));
	Add(this, new INDEX_LOOP(9, 0, 10, 17, &nb, &index));
	Add_Box_Reads(this, 10, box);
	Add(this, new SAVE_QZ_RECORD<QZ_BOX>(15, 16, &box, &boxes));
	Add(this, new SKIP_LINE(16, 9));
	Add(this, new READ_PAS_DOUBLE(17, 18, &default_thickness));
	Add(this, new SKIP_LINE(18, 19));
	Add(this, new READ_PAS_INT(19, 20, &n));
	Add(this, new SKIP_LINE(20, 21));
	Add(this, new SET_ZERO(21, 22, &index));
	Add(this, new INDEX_LOOP_LESS_ONE(22, 0, 23, 26, &n, &index));
	Add(this, new READ_PAS_DOUBLE(23, 24, &thickness));
	Add(this, new SAVE_QZ_RECORD<double>(24, 25, &thickness, &thicknesses));
	Add(this, new SKIP_LINE(25, 22));
	Add(this, new FSM_STATE(26, -1));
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
	Add(this, new READ_PAS_INT(1, 2, &nb));
	Add(this, new READ_PAS_INT(2, 3, &second));
	Add(this, new SKIP_LINE(3, 4));
	Add(this, new SET_ZERO(4, 5, &index));
	Add(this, new INDEX_LOOP(5, 0, 6, 13, &nb, &index));
	Add_Box_Reads(this, 6, box);
	Add(this, new SAVE_QZ_RECORD<QZ_BOX>(11, 12, &box, &boxes));
	Add(this, new SKIP_LINE(12, 5));
	Add(this, new READ_PAS_INT(13, 14, &nch));
	Add(this, new READ_PAS_INT(14, 15, &nflux));
	Add(this, new READ_PAS_INT(15, 16, &nriv));
	Add(this, new SKIP_LINE(16, 17));
	Add(this, new SET_ZERO(17, 18, &index));
	Add(this, new INDEX_LOOP(18, 0, 19, 25, &nch, &index));
	Add(this, new READ_PAS_DOUBLE(19, 20, &head.x));
	Add(this, new READ_PAS_DOUBLE(20, 21, &head.y));
	Add(this, new READ_PAS_DOUBLE(21, 22, &head.value));
	Add(this, new READ_PAS_INT(22, 23, &head.code));
	Add(this, new SAVE_QZ_RECORD<QZ_BDY_POINT>(23, 24, &head, &heads));
	Add(this, new SKIP_LINE(24, 18));
	Add(this, new SET_ZERO(25, 26, &index));
	Add(this, new INDEX_LOOP(26, 0, 27, 33, &nflux, &index));
	Add(this, new READ_PAS_DOUBLE(27, 28, &flux.x));
	Add(this, new READ_PAS_DOUBLE(28, 29, &flux.y));
	Add(this, new READ_PAS_DOUBLE(29, 30, &flux.value));
	Add(this, new READ_PAS_INT(30, 31, &flux.code));
	Add(this, new SAVE_QZ_RECORD<QZ_BDY_POINT>(31, 32, &flux, &fluxes));
	Add(this, new SKIP_LINE(32, 26));
	Add(this, new SET_ZERO(33, 34, &index));
	Add(this, new INDEX_LOOP(34, 0, 35, 43, &nriv, &index));
	Add(this, new READ_PAS_DOUBLE(35, 36, &river.x));
	Add(this, new READ_PAS_DOUBLE(36, 37, &river.y));
	Add(this, new READ_PAS_DOUBLE(37, 38, &river.stage));
	Add(this, new READ_PAS_DOUBLE(38, 39, &river.bottom));
	Add(this, new READ_PAS_DOUBLE(39, 40, &river.conductance));
	Add(this, new READ_PAS_INT(40, 41, &river.code));
	Add(this, new SAVE_QZ_RECORD<QZ_RIVER>(41, 42, &river, &rivers));
	Add(this, new SKIP_LINE(42, 34));
	Add(this, new FSM_STATE(43, -1));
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
	Add(this, new READ_PAS_INT(1, 2, &nb));
	Add(this, new READ_PAS_INT(2, 3, &second));
	Add(this, new SKIP_LINE(3, 4));
	Add(this, new SET_ZERO(4, 5, &index));
	Add(this, new INDEX_LOOP(5, 0, 6, 13, &nb, &index));
	Add_Box_Reads(this, 6, box);
	Add(this, new SAVE_QZ_RECORD<QZ_BOX>(11, 12, &box, &boxes));
	Add(this, new SKIP_LINE(12, 5));
	Add(this, new READ_PAS_DOUBLE(13, 14, &defaults.conductivity));
	Add(this, new READ_PAS_DOUBLE(14, 15, &defaults.second));
	Add(this, new READ_PAS_DOUBLE(15, 16, &defaults.porosity));
	Add(this, new SKIP_LINE(16, 17));
	Add(this, new READ_PAS_INT(17, 18, &n));
	Add(this, new SKIP_LINE(18, 19));
	Add(this, new SET_ZERO(19, 20, &index));
	Add(this, new INDEX_LOOP_LESS_ONE(20, 0, 21, 26, &n, &index));
	Add(this, new READ_PAS_DOUBLE(21, 22, &entry.conductivity));
	Add(this, new READ_PAS_DOUBLE(22, 23, &entry.second));
	Add(this, new READ_PAS_DOUBLE(23, 24, &entry.porosity));
	Add(this, new SAVE_QZ_RECORD<QZ_PRP>(24, 25, &entry, &entries));
	Add(this, new SKIP_LINE(25, 20));
	Add(this, new FSM_STATE(26, -1));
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
	Add(this, new READ_PAS_INT(1, 2, &nb));
	Add(this, new READ_PAS_INT(2, 3, &second));
	Add(this, new READ_PAS_DOUBLE(3, 4, &header_first));
	Add(this, new READ_PAS_DOUBLE(4, 5, &lower_leakance));
	Add(this, new SKIP_LINE(5, 6));
	Add(this, new SET_ZERO(6, 7, &index));
	Add(this, new INDEX_LOOP(7, 0, 8, 15, &nb, &index));
	Add_Box_Reads(this, 8, box);
	Add(this, new SAVE_QZ_RECORD<QZ_BOX>(13, 14, &box, &boxes));
	Add(this, new SKIP_LINE(14, 7));
	Add(this, new READ_PAS_DOUBLE(15, 16, &defaults.first));
	Add(this, new READ_PAS_DOUBLE(16, 17, &defaults.second));
	Add(this, new SKIP_LINE(17, 18));
	Add(this, new READ_PAS_INT(18, 19, &n));
	Add(this, new SKIP_LINE(19, 20));
	Add(this, new SET_ZERO(20, 21, &index));
	Add(this, new INDEX_LOOP_LESS_ONE(21, 0, 22, 26, &n, &index));
	Add(this, new READ_PAS_DOUBLE(22, 23, &entry.first));
	Add(this, new READ_PAS_DOUBLE(23, 24, &entry.second));
	Add(this, new SAVE_QZ_RECORD<QZ_QAR>(24, 25, &entry, &entries));
	Add(this, new SKIP_LINE(25, 21));
	Add(this, new FSM_STATE(26, -1));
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
	Add(this, new READ_PAS_INT(1, 2, &nf));
	Add(this, new READ_PAS_INT(2, 3, &nb));
	Add(this, new READ_PAS_INT(3, 4, &third));
	Add(this, new SKIP_LINE(4, 5));
	Add(this, new SET_ZERO(5, 6, &index));
	Add(this, new INDEX_LOOP(6, 0, 7, 11, &nf, &index));
	Add(this, new READ_PAS_DOUBLE(7, 8, &point.x));
	Add(this, new READ_PAS_DOUBLE(8, 9, &point.y));
	Add(this, new SAVE_PAR_FREE(9, 10, &point, &points, 1));
	Add(this, new SKIP_LINE(10, 6));
	Add(this, new SET_ZERO(11, 12, &index));
	Add(this, new INDEX_LOOP(12, 0, 13, 17, &nb, &index));
	Add(this, new READ_PAS_DOUBLE(13, 14, &point.x));
	Add(this, new READ_PAS_DOUBLE(14, 15, &point.y));
	Add(this, new SAVE_PAR_FREE(15, 16, &point, &points, 0));
	Add(this, new SKIP_LINE(16, 12));
	Add(this, new SET_ZERO(17, 18, &index));
	Add(this, new INDEX_LOOP(18, 0, 19, 23, &nw, &index));
	Add(this, new READ_PAS_INT(19, 20, &ring.count));
	Add(this, new READ_PAS_DOUBLE(20, 21, &ring.radius));
	Add(this, new SAVE_PAR_RING(21, 22, &ring, &rings_read));
	Add(this, new SKIP_LINE(22, 18));
	Add(this, new FSM_STATE(23, -1));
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
	Add(this, new READ_PAS_INT(1, 2, &n));
	Add(this, new READ_PAS_INT(2, 3, &second));
	Add(this, new SKIP_LINE(3, 4));
	Add(this, new BRANCH_EQ(4, 5, 14, &index, -1));
	Add(this, new SET_ZERO(5, 6, &index));
	Add(this, new INDEX_LOOP(6, 0, 7, 14, &n, &index));
	Add(this, new READ_STRING(7, 8, &observation.name, QZ_OBS_NAME_LENGTH, 1));
	Add(this, new SKIP_LINE(8, 9));
	Add(this, new READ_PAS_DOUBLE(9, 10, &observation.x));
	Add(this, new READ_PAS_DOUBLE(10, 11, &observation.y));
	Add(this, new READ_PAS_DOUBLE(11, 12, &observation.head));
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
