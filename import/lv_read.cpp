#include "import/lv_read.h"

#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/utf8.h"
#include "import/fsm_mat.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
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
	void Execute() override;
	const int *nx;
	const int *ny;
};

// A machine's states are added in the order of their numbers.
void Add(FSM *machine, FSM_STATE *state)
{
	machine->Add_State(state);
}

// One field of a record line: a real or an integer, or a name of at most `maximum`
// characters; `name` names it in the texts of a fault.
struct FIELD
{
	FIELD(double *real_, const char *name_, QZ_RANGE range_ = nullptr)
		: real(real_), name(name_), range(std::move(range_))
	{
	}
	FIELD(int *integer_, const char *name_, QZ_RANGE range_ = nullptr)
		: integer(integer_), name(name_), range(std::move(range_))
	{
	}
	FIELD(std::string *text_, int maximum_, const char *name_) : text(text_), maximum(maximum_), name(name_) {}
	double *real = nullptr;
	int *integer = nullptr;
	std::string *text = nullptr;
	int maximum = 0;
	const char *name;
	QZ_RANGE range;
};

// The range of a kind of value, for a field.
QZ_RANGE Taking(RANGE_KIND kind)
{
	return [kind] { return &Value_Range(kind); };
}

// The four reals and the id of a box line.
std::vector<FIELD> Box_Fields(QZ_BOX &box)
{
	return {{&box.x1, "x1"}, {&box.y1, "y1"}, {&box.x2, "x2"}, {&box.y2, "y2"}, {&box.id, "box id"}};
}

// States n, n + 1, ... read the fields in turn; answers the number of the state after them.
int Add_Reads(FSM *machine, int n, const std::vector<FIELD> &fields)
{
	for (const FIELD &field : fields)
	{
		if (field.real)
			Add(machine, new READ_QZ_DOUBLE(n, n + 1, field.real, field.name, field.range));
		else if (field.integer)
			Add(machine, new READ_QZ_INT(n, n + 1, field.integer, field.name, field.range));
		else
			Add(machine, new READ_QZ_NAME(n, n + 1, field.text, field.maximum, field.name));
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

// Makes the state that stores the record read (its number, the state after it, and the
// block's count and index).
typedef std::function<FSM_STATE *(int, int, const int *, const int *)> MAKE_SAVE;

template <class T> MAKE_SAVE Saving(const T &record, std::vector<T> &list)
{
	return [&record, &list](int number, int next, const int *count, const int *index) {
		return new SAVE_QZ_RECORD<T>(number, next, &record, &list, count, index);
	};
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
	Add(machine, save(at, at + 1, count, index));
	Add(machine, new SKIP_LINE(at + 1, loop));
	return end;
}

// The block of `count` box lines "x1 y1 x2 y2 id" into `boxes`.
int Add_Box_Block(FSM *machine, int n, int *count, int *index, QZ_BOX &box, std::vector<QZ_BOX> &boxes)
{
	return Add_Block(machine, n, count, index, Box_Fields(box), Saving(box, boxes));
}

} // namespace

// ---------------------------------------------------------------- shared states

namespace {

// The file's name as its user knows it, without the folder.
std::string Shown_Name(const FSM &machine)
{
	const std::string &path = machine.Path();
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A text as a fault shows it: quoted, a tab shown as "\t", a long one cut.
std::string Quoted(const std::string &text)
{
	const size_t MOST = 60;
	std::string shown;
	for (char c : text.substr(0, MOST))
		shown += c == '\t' ? std::string("\\t") : std::string(1, c);
	return "\"" + shown + (text.size() > MOST ? "...\"" : "\"");
}

// Fails the run with a fault of the pending line: "Line n of FILE: <what> (<field>)".
[[noreturn]] void Refuse(FSM_STATE &state, int exception_number, const std::string &what, const char *field)
{
	LINE_READER &in = state.machine->Reader();
	state.Raise(exception_number, Gv_Format("Line %ld of %s: %s (%s)", in.lines, Shown_Name(*state.machine).c_str(),
	                                        what.c_str(), field),
	            "lv_read");
}

// The line holding the next value, read when none is pending; the run fails when the file
// ends first.
LINE_READER &Value_Line(FSM_STATE &state, int eof_number, const char *field)
{
	LINE_READER &in = state.machine->Reader();
	if (!in.Pending())
		in.Read_Line(1);
	if (in.eof)
	{
		const std::string file = Shown_Name(*state.machine);
		const long last = in.lines - 1;
		state.Raise(eof_number,
		            last < 1 ? Gv_Format("%s is empty: it ends before this value (%s)", file.c_str(), field)
		                     : Gv_Format("%s ends after line %ld, before this value (%s)", file.c_str(), last, field),
		            "lv_read");
	}
	return in;
}

// The next blank-separated token of the record's line, whole.
std::string Next_Token(FSM_STATE &state, int eof_number, const char *field)
{
	LINE_READER &in = Value_Line(state, eof_number, field);
	const char *text = in.Text();
	const int n = in.Length();
	int at = std::min(in.position, n);
	while (at < n && text[at] == ' ')
		++at;
	const int start = at;
	while (at < n && text[at] != ' ')
		++at;
	in.position = at;
	if (at == start)
		Refuse(state, eof_number, Quoted(text) + " ends before this value", field);
	return std::string(text + start, static_cast<size_t>(at - start));
}

// Digits, then the number's end: a C decimal number "[+-]digits[.digits][(e|E)[+-]digits]"
// with a digit before or after the point; `whole` allows no point and no exponent.
bool Decimal_Text(const std::string &token, bool whole)
{
	size_t i = 0, n = token.size();
	auto digits = [&] {
		size_t from = i;
		while (i < n && token[i] >= '0' && token[i] <= '9')
			++i;
		return i - from;
	};
	if (i < n && (token[i] == '+' || token[i] == '-'))
		++i;
	size_t mantissa = digits();
	if (!whole && i < n && token[i] == '.')
	{
		++i;
		mantissa += digits();
	}
	if (mantissa == 0)
		return false;
	if (!whole && i < n && (token[i] == 'e' || token[i] == 'E'))
	{
		++i;
		if (i < n && (token[i] == '+' || token[i] == '-'))
			++i;
		if (digits() == 0)
			return false;
	}
	return i == n;
}

} // namespace

void READ_QZ_INT::Execute()
{
	const std::string token = Next_Token(*this, 22, field);
	if (!Decimal_Text(token, true))
		Refuse(*this, 30, Quoted(token) + (Decimal_Text(token, false) ? " is not a whole number" : " is not a number"),
		       field);
	errno = 0;
	long long value = std::strtoll(token.c_str(), nullptr, 10);
	if (errno || value < INT32_MIN || value > INT32_MAX)
		Refuse(*this, 30, Quoted(token) + " is too large a number", field);
	if (range)
		if (const VALUE_RANGE *taken = range(); taken && !taken->Holds(static_cast<double>(value)))
			Refuse(*this, 30, taken->Refusal(token), field);
	*target = static_cast<int>(value);
}

void READ_QZ_DOUBLE::Execute()
{
	const std::string token = Next_Token(*this, 24, field);
	if (!Decimal_Text(token, false))
		Refuse(*this, 30, Quoted(token) + " is not a number", field);
	// The nearest double, as strtod gives it, without the locale's decimal point; a value
	// beyond the doubles' range goes through strtod, as it always has.
	const char *first = token.data(), *last = first + token.size();
	if (*first == '+')
		++first;
	double value = 0.0;
	if (std::from_chars(first, last, value).ec != std::errc())
		value = std::strtod(token.c_str(), nullptr);
	if (!std::isfinite(value))
		Refuse(*this, 30, Quoted(token) + " is too large a number", field);
	if (range)
		if (const VALUE_RANGE *taken = range(); taken && !taken->Holds(value))
			Refuse(*this, 30, taken->Refusal(token), field);
	*target = value;
	last_token = token;
}

void READ_QZ_NAME::Execute()
{
	LINE_READER &in = Value_Line(*this, 25, field);
	std::string rest(in.Text() + std::min(in.position, in.Length()));
	const size_t first = rest.find_first_not_of(' ');
	// The format counts a name's bytes; a character it would cut is left out whole.
	std::string name = first == std::string::npos
		? std::string()
		: Gv_Cut_UTF8(std::string_view(rest).substr(first), static_cast<size_t>(maximum));
	in.position = in.Length();
	name.erase(name.find_last_not_of(' ') + 1);
	if (name.empty())
		Refuse(*this, 25, Quoted(in.Text()) + " ends before this value", field);
	*target = name;
}

void QZ_GRID_SIZE::Execute()
{
	SKIP_LINE::Execute();
	if (*nx > LEVANTO_MAX_NODES || *ny > LEVANTO_MAX_NODES)
		Refuse(*this, 30,
		       Gv_Format("the grid has %d x-locations and %d y-locations; a LEVANTO grid has at most %d of each", *nx,
		                 *ny, LEVANTO_MAX_NODES),
		       "Nx, Ny");
}

READ_PAS_DOUBLE_AT::READ_PAS_DOUBLE_AT(int number_, int next_state_, double *array_, int size_, const int *index_,
	const char *field_)
	: READ_QZ_DOUBLE(number_, next_state_, &scratch, field_), array(array_), size(size_), index(index_)
{
}

void READ_PAS_DOUBLE_AT::Execute()
{
	READ_QZ_DOUBLE::Execute();
	if (*index < 0 || *index >= size)
		Raise(30, Gv_Format("Location %d is beyond the %d a LEVANTO grid holds", *index + 1, size));
	// The widths come from the differences: where the order breaks is where the file is at fault.
	if (*index > 0 && !(scratch > array[*index - 1]))
		Refuse(*this, 30,
		       Quoted(last_token) + Gv_Format(" does not lie beyond the %s before it, ", field) +
		           Gv_Exact_Text(array[*index - 1]),
		       field);
	array[*index] = scratch;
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
	Add_Reads(this, 1, {{&nx, "Nx"}, {&ny, "Ny"}, {&nw, "Nw"}, {&unit_system, "unit system"}}); // states 1-4
	Add(this, new QZ_GRID_SIZE(5, 6, &nx, &ny));
	Add_Line(this, 6,
		{{&header[0], "Xmin"}, {&header[1], "second value of line 2"}, {&header[2], "Ymin"},
			{&header[3], "fourth value of line 2"}}); // 6-10
	Add(this, new INDEX_LOOP(11, 0, 12, 14, &nx, &index));
	Add(this, new READ_PAS_DOUBLE_AT(12, 13, xlocs, LEVANTO_MAX_NODES, &index, "x-location"));
	Add(this, new SKIP_LINE(13, 11));
	Add(this, new SET_ZERO(14, 15, &index));
	Add(this, new INDEX_LOOP(15, 0, 16, 18, &ny, &index));
	Add(this, new READ_PAS_DOUBLE_AT(16, 17, ylocs, LEVANTO_MAX_NODES, &index, "y-location"));
	Add(this, new SKIP_LINE(17, 15));
	const int end = Add_Block(this, 18, &nw, &index, {{&well.x, "well x"}, {&well.y, "well y"}, {&well.rate, "well rate"},
			{&well.name, QZ_WELL_NAME_LENGTH, "well name"}},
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
	int state = Add_Line(this, 1,
		{{&nb, "NB"}, {&aquifer_type, "aquifer type"}, {&unused, "third value of line 1"},
			{&leakage_type, "leakage type"}}); // states 1-5
	state = Add_Line(this, state, {{&line2, "value of line 2"}});                   // 6-7
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);                 // 8-16
	// An aquifer of type 0 is given by its thickness, one of type 1 by its bottom elevation.
	auto thickness_range = [this]() -> const VALUE_RANGE * {
		return aquifer_type == 0 ? &Value_Range(THICKNESS_RANGE)
		       : aquifer_type == 1 ? &Value_Range(ELEVATION_RANGE)
		                           : nullptr;
	};
	state = Add_Line(this, state, {{&default_thickness, "default thickness", thickness_range}}); // 17-18
	state = Add_Line(this, state, {{&n, "N"}});                                     // 19-20
	state = Add_Block<INDEX_LOOP_LESS_ONE>(this, state, &n, &index, {{&thickness, "thickness", thickness_range}},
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
	int state = Add_Line(this, 1, {{&nb, "NB"}, {&second, "second value of line 1"}}); // states 1-3
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);                     // 4-12
	state = Add_Line(this, state, {{&nch, "NCH"}, {&nflux, "NFLUX"}, {&nriv, "NRIV"}}); // 13-16
	state = Add_Block(this, state, &nch, &index,
		{{&head.x, "x"}, {&head.y, "y"}, {&head.value, "head", Taking(LEVEL_RANGE)},
			{&head.code, "code", Taking(CONDITION_CODE_RANGE)}},
		Saving(head, heads)); // 17-24
	state = Add_Block(this, state, &nflux, &index, {{&flux.x, "x"}, {&flux.y, "y"}, {&flux.value, "flux"}, {&flux.code, "code"}},
		Saving(flux, fluxes)); // 25-32
	state = Add_Block(this, state, &nriv, &index,
		{{&river.x, "x"}, {&river.y, "y"}, {&river.stage, "stage", Taking(LEVEL_RANGE)},
			{&river.bottom, "bottom", Taking(LEVEL_RANGE)},
			{&river.conductance, "conductance", Taking(CONDUCTANCE_RANGE)},
			{&river.code, "code", Taking(CONDITION_CODE_RANGE)}},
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
	int state = Add_Line(this, 1, {{&nb, "NB"}, {&second, "second value of line 1"}});          // states 1-3
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);                                // 4-12
	state = Add_Line(this, state,
		{{&defaults.conductivity, "Kx", Taking(CONDUCTIVITY_RANGE)}, {&defaults.second, "second value"},
			{&defaults.porosity, "porosity", Taking(FRACTION_RANGE)}}); // 13-16
	state = Add_Line(this, state, {{&n, "N"}}); // 17-18
	state = Add_Block<INDEX_LOOP_LESS_ONE>(this, state, &n, &index,
		{{&entry.conductivity, "Kx", Taking(CONDUCTIVITY_RANGE)}, {&entry.second, "second value"},
			{&entry.porosity, "porosity", Taking(FRACTION_RANGE)}},
		Saving(entry, entries)); // 19-25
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

FSM_QZ_QAR::FSM_QZ_QAR(const char *path, const char *first, const char *second_name, QZ_RANGE first_range,
                       QZ_RANGE second_range, QZ_RANGE lower_range)
	: FSM(path)
{
	int state = Add_Line(this, 1,
		{{&nb, "NB"}, {&second, "second value of line 1"}, {&header_first, "third value of line 1"},
			{&lower_leakance, "lower leakance", lower_range}}); // states 1-5
	state = Add_Box_Block(this, state, &nb, &index, box, boxes);  // 6-14
	state = Add_Line(this, state, {{&defaults.first, first, first_range}, {&defaults.second, second_name, second_range}}); // 15-17
	state = Add_Line(this, state, {{&n, "N"}}); // 18-19
	state = Add_Block<INDEX_LOOP_LESS_ONE>(this, state, &n, &index,
		{{&entry.first, first, first_range}, {&entry.second, second_name, second_range}},
		Saving(entry, entries)); // 20-25
	Add(this, new FSM_STATE(state, -1));
}

FSM_QZ_QAR::~FSM_QZ_QAR() {}

FSM_QZ_QAR_UCF::FSM_QZ_QAR_UCF(const char *path)
	: FSM_QZ_QAR(path, "recharge", "evapotranspiration", Taking(RATE_RANGE), Taking(RATE_RANGE))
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

// A leakance times its aquitard's thickness is the aquitard's conductivity.
FSM_QZ_QAR_LEAKY::FSM_QZ_QAR_LEAKY(const char *path)
	: FSM_QZ_QAR(path, "first value", "leakance", nullptr, Taking(CONDUCTIVITY_RANGE), Taking(CONDUCTIVITY_RANGE))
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
		return [this, direction](int number, int next, const int *, const int *) {
			return new SAVE_PAR_FREE(number, next, &point, &points, direction);
		};
	};
	int state = Add_Line(this, 1, {{&nf, "NF"}, {&nb, "NB"}, {&third, "third value of line 1"}}); // states 1-4
	const std::vector<FIELD> point_fields = {{&point.x, "x"}, {&point.y, "y"}};
	state = Add_Block(this, state, &nf, &index, point_fields, free_points(1)); // 5-10
	state = Add_Block(this, state, &nb, &index, point_fields, free_points(0)); // 11-16
	state = Add_Block(this, state, &nw, &index, {{&ring.count, "particle count"}, {&ring.radius, "ring radius"}}, Saving(ring, rings_read)); // 17-22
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
	Add_Line(this, 1, {{&n, "N"}, {&second, "second value of line 1"}}); // states 1-3
	Add(this, new BRANCH_EQ(4, 5, 14, &index, -1));
	Add(this, new SET_ZERO(5, 6, &index));
	Add(this, new INDEX_LOOP(6, 0, 7, 14, &n, &index));
	Add(this, new READ_QZ_NAME(7, 8, &observation.name, QZ_OBS_NAME_LENGTH, "name"));
	Add(this, new SKIP_LINE(8, 9));
	Add_Reads(this, 9, {{&observation.x, "x"}, {&observation.y, "y"}, {&observation.head, "head"}}); // 9-11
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
