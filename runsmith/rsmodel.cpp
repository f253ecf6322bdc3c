#include "runsmith/rsmodel.h"

#include "core/gvexcept.h"
#include "core/ini.h"
#include "core/numfmt.h"
#include "core/regfile.h"
#include "core/safefile.h"
#include "core/textline.h"
#include "engines/engfiles.h"
#include "import/fsm_bas.h"
#include "import/fsm_bcf.h"
#include "import/fsm_slv.h"
#include "import/impdom.h"
#include "import/namefile.h"
#include "platform/files.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The solvers a name file may list: type, code, the extension of a new package file.
struct SOLVER_TYPE
{
	const char *type;
	int code;
	const char *extension;
};
const SOLVER_TYPE SOLVER_TYPES[] = {
	{"PCG", SOLVER_PCG2, ".pcg"}, {"SIP", SOLVER_SIP, ".sip"}, {"SOR", SOLVER_SOR, ".sor"}, {"KTR", SOLVER_KTR, ".ktr"}};

const SOLVER_TYPE *Type_Of_Code(int code)
{
	for (const SOLVER_TYPE &known : SOLVER_TYPES)
		if (known.code == code)
			return &known;
	return nullptr;
}

const NAME_FILE_ENTRY *Solver_Entry(const NAME_FILE &names)
{
	for (const NAME_FILE_ENTRY &entry : names.Entries())
		for (const SOLVER_TYPE &known : SOLVER_TYPES)
			if (entry.type == known.type)
				return &entry;
	return nullptr;
}

int Code_Of_Type(const std::string &type)
{
	for (const SOLVER_TYPE &known : SOLVER_TYPES)
		if (type == known.type)
			return known.code;
	return 0;
}

// Runs a reader of the import; 0 with its text in `why` when it cannot be made or fails.
template <class READER> int Run_Reader(READER &reader, std::string *why)
{
	if (reader.Run())
		return 1;
	if (why)
		*why = reader.Get_Error_Message();
	return 0;
}

// The basic package of the name file: the grid's dimensions in `model`, the FREE option.
std::unique_ptr<BAS_FSM> Read_Basic(const NAME_FILE &names, IMPORT_MODEL_DOMAIN &model, std::string *why)
{
	const NAME_FILE_ENTRY *bas = names.Entry(names.Unit_Of_Type("BAS"));
	if (!bas)
	{
		if (why)
			*why = "the name file lists no basic package";
		return nullptr;
	}
	try
	{
		std::unique_ptr<BAS_FSM> reader = std::make_unique<BAS_FSM>(bas->path.c_str(), &model);
		return Run_Reader(*reader, why) ? std::move(reader) : nullptr;
	}
	catch (const GV_EXCEPTION &exception)
	{
		if (why)
			*why = exception.Message();
		return nullptr;
	}
}

// A fixed field of ten for an integer; a blank-led field of ten holding the value exactly
// where it can for a real. Both read alike in fixed columns and list-directed.
std::string Int_Field(int value)
{
	return Gv_Format("%10d", value);
}

std::string Real_Field(double value)
{
	return PACKAGE_TRANSLATOR::Exact_Real_Text(10, value, 9);
}

// The two records of a solver package, as MODFLOW-96 reads them.
std::string Package_Text(const RS_SOLVERS &v, int solver)
{
	switch (solver)
	{
	case SOLVER_PCG2:
		return Int_Field(v.pcg.MXITER) + Int_Field(v.pcg.ITER1) + Int_Field(v.pcg.NPCOND) + "\n" +
			Real_Field(v.pcg.HCLOSE) + Real_Field(v.pcg.RCLOSE) + Real_Field(v.pcg.RELAX) + Int_Field(v.pcg.NBPOL) +
			Int_Field(v.pcg.IPRPCG) + Int_Field(v.pcg.MUTPCG) + Real_Field(v.pcg.DAMP) + "\n";
	case SOLVER_SIP:
		return Int_Field(v.sip.MXITER) + Int_Field(v.sip.NPARM) + "\n" + Real_Field(v.sip.ACCL) +
			Real_Field(v.sip.HCLOSE) + Int_Field(v.sip.IPCALC) + Real_Field(v.sip.WSEED) + Int_Field(v.sip.IPRSIP) +
			"\n";
	case SOLVER_SOR:
		return Int_Field(v.sor.MXITER) + "\n" + Real_Field(v.sor.ACCL) + Real_Field(v.sor.HCLOSE) +
			Int_Field(v.sor.IPRSOR) + "\n";
	default:
		return Gv_Format("%10i   Factorization level (0 or 1)\n", v.ktr.factorization_level) +
			Gv_Format("%10i %10i   Maximum outer iterations, maximum inner iterations\n", v.ktr.outer_iterations,
		              v.ktr.inner_iterations) +
			Real_Field(v.ktr.damping) + Real_Field(v.ktr.head_criterion) +
			"   Damping factor (from 0.0 to 1.0), head criterion\n" + Real_Field(v.ktr.residual_criterion) +
			Real_Field(v.ktr.relative_residual) + "   Criterion for linear iteration, relative residual\n";
	}
}

int Write_Text(const std::string &path, const std::string &text)
{
	SAFE_FILE file(path);
	if (!file.File())
		return 0;
	std::fputs(text.c_str(), file.File());
	return file.Commit();
}

} // namespace

std::string Rs_Name_File(const std::string &batch_file)
{
	std::string found = Gv_Find_File(batch_file);
	std::string why;
	FILE *file = found.empty() ? nullptr : Gv_Open_Outside(found, GV_FILE_KIND{"a batch file", ENGINE_LIST_MOST}, why);
	std::string line;
	int read = file && Gv_Read_Line(file, line);
	if (file)
		std::fclose(file);
	if (!read)
		return std::string();
	while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
		line.pop_back();
	for (char &c : line)
		if (c == '\\')
			c = '/';
	if (line.empty())
		return std::string();
	return Gv_Find_File(line[0] == '/' ? line : Gv_Folder_Of(found) + line);
}

RS_EXTENT Rs_Grid_Extent(const std::string &name_file, std::string *why)
{
	RS_EXTENT extent;
	NAME_FILE names;
	if (name_file.empty() || !names.Read(name_file))
	{
		if (why)
			*why = "no name file";
		return extent;
	}
	IMPORT_MODEL_DOMAIN model;
	std::unique_ptr<BAS_FSM> bas = Read_Basic(names, model, why);
	const int bcf_unit = names.Unit_Of_Type("BCF");
	const NAME_FILE_ENTRY *bcf = names.Entry(bcf_unit);
	if (!bas || !bcf)
	{
		if (why && bas)
			*why = "the name file lists no flow package";
		return extent;
	}
	try
	{
		BCF_FSM first_pass(bcf->path.c_str(), &model);
		first_pass.Set_Free_Format(bas->Free_Format());
		first_pass.Array_Files().Set_Name_File(bas->Name_File());
		first_pass.Array_Files().Set_Own_Unit(bcf_unit);
		if (!Run_Reader(first_pass, why))
			return extent;
		std::vector<double> x(static_cast<size_t>(model.Columns()) + 1), y(static_cast<size_t>(model.Rows()) + 1);
		model.Column_Lines(x.data());
		model.Row_Lines(y.data());
		extent.known = true;
		extent.x_min = 0.0;
		extent.x_max = x.back() - x.front();
		extent.y_min = 0.0;
		extent.y_max = y.back() - y.front();
		// File order: the top of the first layer, then each layer's bottom; a flag of 1 marks
		// an elevation no array gave.
		const std::vector<double> &elevations = first_pass.Elevations();
		const std::vector<int> &unknown = first_pass.Known_Flags();
		if (elevations.size() >= 2 && unknown.size() == elevations.size() && !unknown.front() && !unknown.back())
		{
			extent.z_known = true;
			extent.z_max = elevations.front();
			extent.z_min = elevations.back();
		}
	}
	catch (const GV_EXCEPTION &exception)
	{
		if (why)
			*why = exception.Message();
	}
	return extent;
}

RS_SOLVERS Rs_Read_Solvers(const std::string &name_file, const std::string &ini_path)
{
	RS_SOLVERS values;
	std::string ini_file = Gv_Find_File(ini_path);
	if (!ini_file.empty())
	{
		INI_FILE ini(ini_file.c_str());
		values.pcg.Read_Ini(&ini);
		values.sip.Read_Ini(&ini);
		values.sor.Read_Ini(&ini);
		values.ktr.Read_Ini(&ini);
		const char *solver = ini.Find_Value("ModFlow", "Solver");
		// Any text may stand there: only a whole solver code is taken.
		char *end = nullptr;
		errno = 0;
		long code = solver ? std::strtol(solver, &end, 10) : 0;
		if (solver && end != solver && !*end && !errno && code > 0 && code <= INT_MAX &&
			Type_Of_Code(static_cast<int>(code)))
			values.solver = static_cast<int>(code);
	}
	NAME_FILE names;
	if (name_file.empty() || !names.Read(name_file))
		return values;
	const NAME_FILE_ENTRY *entry = Solver_Entry(names);
	if (!entry)
		return values;
	values.solver = Code_Of_Type(entry->type);
	values.package = entry->path;
	if (values.solver == SOLVER_KTR)
		return values;
	IMPORT_MODEL_DOMAIN model;
	std::unique_ptr<BAS_FSM> bas = Read_Basic(names, model, nullptr);
	try
	{
		SOLVER_FSM reader(entry->path.c_str(), values.solver);
		// PCG2 is read in fixed columns whatever the basic package says.
		reader.Set_Free_Format(bas && values.solver != SOLVER_PCG2 ? bas->Free_Format() : 0);
		if (reader.Run())
		{
			values.pcg = reader.solver == SOLVER_PCG2 ? reader.pcg : values.pcg;
			values.sip = reader.solver == SOLVER_SIP ? reader.sip : values.sip;
			values.sor = reader.solver == SOLVER_SOR ? reader.sor : values.sor;
		}
	}
	catch (const GV_EXCEPTION &)
	{
		// A package that cannot be read shows what the ini holds.
	}
	return values;
}

std::string Rs_Write_Solver(const std::string &name_file, const RS_SOLVERS &values, int solver)
{
	const SOLVER_TYPE *type = Type_Of_Code(solver);
	if (!type)
		return "Invalid page selection!";
	NAME_FILE names;
	if (name_file.empty() || !names.Read(name_file))
		return "The name file " + name_file + " cannot be read: the solver is not written";
	// Its text as it is now, before anything is written: a name file rewritten from a read
	// that failed would lose its lines.
	std::string text;
	std::string refused = Gv_Read_Outside(names.Path(), GV_FILE_KIND{"a name file", ENGINE_LIST_MOST}, text);
	if (!refused.empty())
		return "The name file " + names.Path() + " " + refused + ": the solver is not written";
	const NAME_FILE_ENTRY *entry = Solver_Entry(names);
	if (entry && entry->type == type->type)
		return Write_Text(entry->path, Package_Text(values, solver))
			? std::string()
			: "The solver package " + entry->path + " cannot be written";
	if (solver == SOLVER_KTR)
		return "The MODFLOW of this data set reads no KTR solver: choose the PCG, SIP or SOR page.";
	// Another solver than the listed one: a package of its own beside the name file, on
	// the listed solver's unit (or a free one), in place of the listed solver's line.
	std::string base = names.Path().substr(0, names.Path().rfind('.'));
	if (base.size() <= Gv_Folder_Of(names.Path()).size())
		base = names.Path();
	std::string package = base + type->extension;
	if (!Write_Text(package, Package_Text(values, solver)))
		return "The solver package " + package + " cannot be written";
	int unit = entry ? entry->unit : 0;
	for (int candidate = 19; !unit; ++candidate)
		if (!names.Entry(candidate))
			unit = candidate;
	std::istringstream in(text);
	std::ostringstream out;
	std::string line;
	const std::string listed = Gv_Format("%-4s%4d %s", type->type, unit, package.substr(Gv_Folder_Of(package).size()).c_str());
	bool replaced = false;
	while (std::getline(in, line))
	{
		std::istringstream words(line);
		std::string word;
		words >> word;
		for (char &c : word)
			c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
		if (entry && !replaced && word == entry->type)
		{
			out << listed << "\n";
			replaced = true;
		}
		else
			out << line << "\n";
	}
	if (!replaced)
		out << listed << "\n";
	if (!Write_Text(names.Path(), out.str()))
		return "The name file " + names.Path() + " cannot be written";
	return std::string();
}
