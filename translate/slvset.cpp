/*
 * Carries the settings of four solvers to and from two stores: run-settings lines, read by
 * position, and an ini section, read by key. LINE_SCAN takes one run-settings line, hands out its
 * numbers in turn and reports a refused word when it is destroyed. The ini side is driven by one
 * key table per solver, shared by a reading and a writing template. Three of the four readers skip
 * their section's header unchecked, so sections must be read in the order they were written. The
 * last functions look up solver codes.
 */
#include "translate/slvset.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/ini.h"

#include <string>

namespace {

// The next line, converted number by number. The first word refused is put at `refused`
// with its line's number once the scan ends.
struct LINE_SCAN
{
	// Declared ahead of scan: members are initialised in declaration order, and scan is built from
	// this text.
	std::string line;
	NUMBER_SCAN scan;
	LINE_SCAN(FILE *file_, std::string *refused_, long *refused_line_)
		: line(Read(file_)), scan(line.c_str()), refused(refused_), refused_line(refused_line_), file(file_)
	{
		scan.Whole_Words();
	}
	~LINE_SCAN()
	{
		// A refusal already in the string is kept, so when several lines or sections share one
		// string it ends up with the first bad word and that word's line number.
		if (refused && refused->empty() && !scan.Refused_Word().empty())
		{
			*refused = scan.Refused_Word();
			if (refused_line)
				*refused_line = Gv_Line_Read(file);
		}
	}
	LINE_SCAN(const LINE_SCAN &) = delete;
	LINE_SCAN &operator=(const LINE_SCAN &) = delete;
	static std::string Read(FILE *file)
	{
		std::string text;
		Gv_Read_Line(file, text);
		return text;
	}
	// Each call takes the next word of the line, so the order of calls in the readers is the file
	// format.
	int Int() { return static_cast<int>(scan.Integer()); }
	double Real() { return scan.Real(); }
	std::string *refused;
	long *refused_line;
	FILE *file;
};

void Skip_Line(FILE *file)
{
	std::string header;
	Gv_Read_Line(file, header);
}

// One key of a solver's ini section and the field of the record it holds.
template <class SETTINGS> struct INI_KEY
{
	constexpr INI_KEY(const char *key_, int SETTINGS::*integer_) : key(key_), integer(integer_) {}
	constexpr INI_KEY(const char *key_, double SETTINGS::*real_) : key(key_), real(real_) {}
	const char *key;
	// Just one of the two pointers is set, by the constructor the field's type selects; the
	// templates test this one and take the other when it is null.
	int SETTINGS::*integer = nullptr;
	double SETTINGS::*real = nullptr;
};

// 0, the record unchanged, when the ini has no such section; else every key in turn, a
// missing one giving the field's default.
template <class SETTINGS, size_t N>
int Read_Keys(const INI_FILE *ini, const char *name, const INI_KEY<SETTINGS> (&keys)[N], SETTINGS &settings)
{
	const SECTION *section = ini->Find_Section(name);
	if (!section)
		return 0;
	// A fresh record supplies the fallbacks, not the values now held: with MXITER at 80 and no
	// "Max Iterations" key in the section, MXITER becomes 200.
	const SETTINGS defaults;
	for (const INI_KEY<SETTINGS> &key : keys)
		if (key.integer)
			settings.*key.integer = section->Get_Int_Or(key.key, defaults.*key.integer);
		else
			settings.*key.real = section->Get_Double_Or(key.key, defaults.*key.real);
	return 1;
}

// Stores each field under the key Read_Keys looks up, so values saved here are found again.
template <class SETTINGS, size_t N>
void Write_Keys(INI_FILE *ini, const char *name, const INI_KEY<SETTINGS> (&keys)[N], const SETTINGS &settings)
{
	for (const INI_KEY<SETTINGS> &key : keys)
		if (key.integer)
			ini->Set_Int(name, key.key, settings.*key.integer);
		else
			ini->Set_Double(name, key.key, settings.*key.real);
}

// Reading and writing share the key texts; after a change to one, a value saved under the old text
// is no longer found and the default is taken.
const INI_KEY<SIP_SETTINGS> SIP_KEYS[] = {
	{"Max Iterations", &SIP_SETTINGS::MXITER},
	{"Nparams", &SIP_SETTINGS::NPARM},
	{"Solver Accelerator", &SIP_SETTINGS::ACCL},
	{"Head Change Convergence", &SIP_SETTINGS::HCLOSE},
	{"Calc Seed Flag", &SIP_SETTINGS::IPCALC},
	{"Calc Seed", &SIP_SETTINGS::WSEED},
	{"Output Interval", &SIP_SETTINGS::IPRSIP},
};

const INI_KEY<SOR_SETTINGS> SOR_KEYS[] = {
	{"Max Iterations", &SOR_SETTINGS::MXITER},
	{"Solver Accelerator", &SOR_SETTINGS::ACCL},
	{"Head Change Convergence", &SOR_SETTINGS::HCLOSE},
	{"Output Interval", &SOR_SETTINGS::IPRSOR},
};

// DAMP is kept in the ini alone; reading the run settings leaves it as it was.
const INI_KEY<PCG2_SETTINGS> PCG2_KEYS[] = {
	{"Max Outer Iterations", &PCG2_SETTINGS::MXITER},
	{"Max Inner Iterations", &PCG2_SETTINGS::ITER1},
	{"Precondtion Method", &PCG2_SETTINGS::NPCOND},
	{"Head Change Convergence", &PCG2_SETTINGS::HCLOSE},
	{"Residual Convergence", &PCG2_SETTINGS::RCLOSE},
	{"Relaxation Parameter", &PCG2_SETTINGS::RELAX},
	{"Estimate Upper Bound", &PCG2_SETTINGS::NBPOL},
	{"Printout Interval", &PCG2_SETTINGS::IPRPCG},
	{"Solver Printing", &PCG2_SETTINGS::MUTPCG},
	{"Multiple Cholesky", &PCG2_SETTINGS::multiple_cholesky},
	{"Damping Factor", &PCG2_SETTINGS::DAMP},
};

// Lookup is by key, so this order need not match that of the run-settings lines, which start with
// outer_iterations.
const INI_KEY<KTR_SETTINGS> KTR_KEYS[] = {
	{"Factorization Level", &KTR_SETTINGS::factorization_level},
	{"Max Outer Iterations", &KTR_SETTINGS::outer_iterations},
	{"Max Inner Iterations", &KTR_SETTINGS::inner_iterations},
	{"Damping Factor", &KTR_SETTINGS::damping},
	{"Head Change Convergence", &KTR_SETTINGS::head_criterion},
	{"Residual Convergence", &KTR_SETTINGS::residual_criterion},
	{"Relative Residual Criterion", &KTR_SETTINGS::relative_residual},
};

} // namespace

void SIP_SETTINGS::Read_Run_Settings(FILE *file, std::string *refused, long *refused_line)
{
	Skip_Line(file);
	// Created after the header is consumed, since its constructor reads the next line at once.
	LINE_SCAN values(file, refused, refused_line);
	MXITER = values.Int();
	NPARM = values.Int();
	ACCL = values.Real();
	HCLOSE = values.Real();
	IPCALC = values.Int();
	WSEED = values.Real();
	IPRSIP = values.Int();
}

void SIP_SETTINGS::Write_Run_Settings(FILE *file) const
{
	// Read_Run_Settings discards one line before the values, so a header has to be there whatever
	// its wording.
	std::fprintf(file, "--- SIP SECTION ---\n");
	std::fprintf(file, "%i %i %s %i %s %i\n", MXITER, NPARM, Gv_Exact_Words({ACCL, HCLOSE}).c_str(), IPCALC,
	             Gv_Exact_Text(WSEED).c_str(), IPRSIP);
}

int SIP_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	return Read_Keys(ini, "SIP", SIP_KEYS, *this);
}

void SIP_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	Write_Keys(ini, "SIP", SIP_KEYS, *this);
}

void SOR_SETTINGS::Read_Run_Settings(FILE *file, std::string *refused, long *refused_line)
{
	Skip_Line(file);
	LINE_SCAN values(file, refused, refused_line);
	MXITER = values.Int();
	ACCL = values.Real();
	HCLOSE = values.Real();
	IPRSOR = values.Int();
}

void SOR_SETTINGS::Write_Run_Settings(FILE *file) const
{
	std::fprintf(file, "--- SOR SECTION ---\n");
	std::fprintf(file, "%i %s %i\n", MXITER, Gv_Exact_Words({ACCL, HCLOSE}).c_str(), IPRSOR);
}

int SOR_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	return Read_Keys(ini, "SOR", SOR_KEYS, *this);
}

void SOR_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	Write_Keys(ini, "SOR", SOR_KEYS, *this);
}

void PCG2_SETTINGS::Read_Run_Settings(FILE *file, std::string *refused, long *refused_line)
{
	Skip_Line(file);
	// Each line's scan ends before the next line is read: a word it refuses is named with
	// its own line.
	{
		LINE_SCAN first(file, refused, refused_line);
		MXITER = first.Int();
		ITER1 = first.Int();
		NPCOND = first.Int();
		HCLOSE = first.Real();
		RCLOSE = first.Real();
	}
	// Lives to the end of the function, so a refusal here is recorded on return, and only if the
	// string is still empty by then.
	LINE_SCAN second(file, refused, refused_line);
	RELAX = second.Real();
	NBPOL = second.Int();
	IPRPCG = second.Int();
	MUTPCG = second.Int();
	multiple_cholesky = second.Int();
}

void PCG2_SETTINGS::Write_Run_Settings(FILE *file) const
{
	std::fprintf(file, "--- PCG SECTION ---\n");
	std::fprintf(file, "%i %i %i %s\n", MXITER, ITER1, NPCOND, Gv_Exact_Words({HCLOSE, RCLOSE}).c_str());
	std::fprintf(file, "%s %i %i %i %i\n", Gv_Exact_Text(RELAX).c_str(), NBPOL, IPRPCG, MUTPCG, multiple_cholesky);
}

int PCG2_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	return Read_Keys(ini, "PCG", PCG2_KEYS, *this);
}

void PCG2_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	Write_Keys(ini, "PCG", PCG2_KEYS, *this);
}

void KTR_SETTINGS::Read_Run_Settings(FILE *file, std::string *refused, long *refused_line)
{
	std::string header;
	Gv_Read_Line(file, header);
	// The text must match the header Write_Run_Settings prints exactly; otherwise the two value
	// lines after it stay unread in the file.
	if (header != "--- KTR PCGS SECTION ---")
		return;
	{
		LINE_SCAN first(file, refused, refused_line);
		outer_iterations = first.Int();
		inner_iterations = first.Int();
		head_criterion = first.Real();
		residual_criterion = first.Real();
		damping = first.Real();
	}
	LINE_SCAN second(file, refused, refused_line);
	relative_residual = second.Real();
	factorization_level = second.Int();
}

void KTR_SETTINGS::Write_Run_Settings(FILE *file) const
{
	std::fprintf(file, "--- KTR PCGS SECTION ---\n");
	std::fprintf(file, "%i %i %s\n", outer_iterations, inner_iterations,
	             Gv_Exact_Words({head_criterion, residual_criterion, damping}).c_str());
	std::fprintf(file, "%s %i\n", Gv_Exact_Text(relative_residual).c_str(), factorization_level);
}

int KTR_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	return Read_Keys(ini, "KTR PCGS", KTR_KEYS, *this);
}

void KTR_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	Write_Keys(ini, "KTR PCGS", KTR_KEYS, *this);
}

// ---------------------------------------------------------------- the engines that read them

namespace {

struct SOLVER_NAME
{
	int code;
	const char *name;
	int public_builds; // MODFLOW 96 and 88 read its package
};
const SOLVER_NAME SOLVERS[] = {{12101, "PCG2", 1}, {12102, "SIP", 1}, {12103, "SOR", 1}, {12108, "KTR", 0}};

} // namespace

int Solver_Read_By(int solver, int modflow_version)
{
	// KTR (12108) with version 1 gives 0, since neither side of the "or" holds, and with version
	// -1 gives 1; PCG2 gives 1 for any version. A code outside the table gives 0 whatever the
	// version.
	for (const SOLVER_NAME &known : SOLVERS)
		if (known.code == solver)
			return known.public_builds || (modflow_version != 0 && modflow_version != 1);
	return 0;
}

const char *Solver_Name(int solver)
{
	// The result points at a string literal, so it stays valid for the whole run and must not be
	// freed.
	for (const SOLVER_NAME &known : SOLVERS)
		if (known.code == solver)
			return known.name;
	return "";
}
