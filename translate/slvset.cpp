#include "translate/slvset.h"

#include "core/textio.h"
#include "core/textline.h"
#include "core/ini.h"

#include <string>

namespace {

// The next line, converted number by number.
struct LINE_SCAN
{
	std::string line;
	NUMBER_SCAN scan;
	explicit LINE_SCAN(FILE *file) : line(Read(file)), scan(line.c_str()) {}
	static std::string Read(FILE *file)
	{
		std::string text;
		Gv_Read_Line(file, text);
		return text;
	}
	int Int() { return static_cast<int>(scan.Integer()); }
	double Real() { return scan.Real(); }
};

void Skip_Line(FILE *file)
{
	std::string header;
	Gv_Read_Line(file, header);
}

} // namespace

void SIP_SETTINGS::Read_Run_Settings(FILE *file)
{
	Skip_Line(file);
	LINE_SCAN values(file);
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
	std::fprintf(file, "--- SIP SECTION ---\n");
	std::fprintf(file, "%i %i %f %f %i %f %i\n", MXITER, NPARM, ACCL, HCLOSE, IPCALC, WSEED, IPRSIP);
}

int SIP_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	const SECTION *section = ini->Find_Section("SIP");
	if (!section)
		return 0;
	SIP_SETTINGS defaults;
	MXITER = section->Get_Int_Or("Max Iterations", defaults.MXITER);
	NPARM = section->Get_Int_Or("Nparams", defaults.NPARM);
	ACCL = section->Get_Double_Or("Solver Accelerator", defaults.ACCL);
	HCLOSE = section->Get_Double_Or("Head Change Convergence", defaults.HCLOSE);
	IPCALC = section->Get_Int_Or("Calc Seed Flag", defaults.IPCALC);
	WSEED = section->Get_Double_Or("Calc Seed", defaults.WSEED);
	IPRSIP = section->Get_Int_Or("Output Interval", defaults.IPRSIP);
	return 1;
}

void SIP_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	ini->Set_Int("SIP", "Max Iterations", MXITER);
	ini->Set_Int("SIP", "Nparams", NPARM);
	ini->Set_Double("SIP", "Solver Accelerator", ACCL);
	ini->Set_Double("SIP", "Head Change Convergence", HCLOSE);
	ini->Set_Int("SIP", "Calc Seed Flag", IPCALC);
	ini->Set_Double("SIP", "Calc Seed", WSEED);
	ini->Set_Int("SIP", "Output Interval", IPRSIP);
}

void SOR_SETTINGS::Read_Run_Settings(FILE *file)
{
	Skip_Line(file);
	LINE_SCAN values(file);
	MXITER = values.Int();
	ACCL = values.Real();
	HCLOSE = values.Real();
	IPRSOR = values.Int();
}

void SOR_SETTINGS::Write_Run_Settings(FILE *file) const
{
	std::fprintf(file, "--- SOR SECTION ---\n");
	std::fprintf(file, "%i %f %f %i\n", MXITER, ACCL, HCLOSE, IPRSOR);
}

int SOR_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	const SECTION *section = ini->Find_Section("SOR");
	if (!section)
		return 0;
	SOR_SETTINGS defaults;
	MXITER = section->Get_Int_Or("Max Iterations", defaults.MXITER);
	ACCL = section->Get_Double_Or("Solver Accelerator", defaults.ACCL);
	HCLOSE = section->Get_Double_Or("Head Change Convergence", defaults.HCLOSE);
	IPRSOR = section->Get_Int_Or("Output Interval", defaults.IPRSOR);
	return 1;
}

void SOR_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	ini->Set_Int("SOR", "Max Iterations", MXITER);
	ini->Set_Double("SOR", "Solver Accelerator", ACCL);
	ini->Set_Double("SOR", "Head Change Convergence", HCLOSE);
	ini->Set_Int("SOR", "Output Interval", IPRSOR);
}

void PCG2_SETTINGS::Read_Run_Settings(FILE *file)
{
	Skip_Line(file);
	LINE_SCAN first(file);
	MXITER = first.Int();
	ITER1 = first.Int();
	NPCOND = first.Int();
	HCLOSE = first.Real();
	RCLOSE = first.Real();
	LINE_SCAN second(file);
	RELAX = second.Real();
	NBPOL = second.Int();
	IPRPCG = second.Int();
	MUTPCG = second.Int();
	multiple_cholesky = second.Int();
}

void PCG2_SETTINGS::Write_Run_Settings(FILE *file) const
{
	std::fprintf(file, "--- PCG SECTION ---\n");
	std::fprintf(file, "%i %i %i %f %f\n", MXITER, ITER1, NPCOND, HCLOSE, RCLOSE);
	std::fprintf(file, "%f %i %i %i %i\n", RELAX, NBPOL, IPRPCG, MUTPCG, multiple_cholesky);
}

int PCG2_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	const SECTION *section = ini->Find_Section("PCG");
	if (!section)
		return 0;
	PCG2_SETTINGS defaults;
	MXITER = section->Get_Int_Or("Max Outer Iterations", defaults.MXITER);
	ITER1 = section->Get_Int_Or("Max Inner Iterations", defaults.ITER1);
	NPCOND = section->Get_Int_Or("Precondtion Method", defaults.NPCOND);
	HCLOSE = section->Get_Double_Or("Head Change Convergence", defaults.HCLOSE);
	RCLOSE = section->Get_Double_Or("Residual Convergence", defaults.RCLOSE);
	RELAX = section->Get_Double_Or("Relaxation Parameter", defaults.RELAX);
	NBPOL = section->Get_Int_Or("Estimate Upper Bound", defaults.NBPOL);
	IPRPCG = section->Get_Int_Or("Printout Interval", defaults.IPRPCG);
	MUTPCG = section->Get_Int_Or("Solver Printing", defaults.MUTPCG);
	multiple_cholesky = section->Get_Int_Or("Multiple Cholesky", defaults.multiple_cholesky);
	DAMP = section->Get_Double_Or("Damping Factor", defaults.DAMP);
	return 1;
}

void PCG2_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	ini->Set_Int("PCG", "Max Outer Iterations", MXITER);
	ini->Set_Int("PCG", "Max Inner Iterations", ITER1);
	ini->Set_Int("PCG", "Precondtion Method", NPCOND);
	ini->Set_Double("PCG", "Head Change Convergence", HCLOSE);
	ini->Set_Double("PCG", "Residual Convergence", RCLOSE);
	ini->Set_Double("PCG", "Relaxation Parameter", RELAX);
	ini->Set_Int("PCG", "Estimate Upper Bound", NBPOL);
	ini->Set_Int("PCG", "Printout Interval", IPRPCG);
	ini->Set_Int("PCG", "Solver Printing", MUTPCG);
	ini->Set_Int("PCG", "Multiple Cholesky", multiple_cholesky);
	ini->Set_Double("PCG", "Damping Factor", DAMP);
}

void KTR_SETTINGS::Read_Run_Settings(FILE *file)
{
	std::string header;
	Gv_Read_Line(file, header);
	if (header != "--- KTR PCGS SECTION ---")
		return;
	LINE_SCAN first(file);
	outer_iterations = first.Int();
	inner_iterations = first.Int();
	head_criterion = first.Real();
	residual_criterion = first.Real();
	damping = first.Real();
	LINE_SCAN second(file);
	relative_residual = second.Real();
	factorization_level = second.Int();
}

void KTR_SETTINGS::Write_Run_Settings(FILE *file) const
{
	std::fprintf(file, "--- KTR PCGS SECTION ---\n");
	std::fprintf(file, "%i %i %f %f %f\n", outer_iterations, inner_iterations, head_criterion, residual_criterion,
	             damping);
	std::fprintf(file, "%f %i\n", relative_residual, factorization_level);
}

int KTR_SETTINGS::Read_Ini(const INI_FILE *ini)
{
	const SECTION *section = ini->Find_Section("KTR PCGS");
	if (!section)
		return 0;
	KTR_SETTINGS defaults;
	factorization_level = section->Get_Int_Or("Factorization Level", defaults.factorization_level);
	outer_iterations = section->Get_Int_Or("Max Outer Iterations", defaults.outer_iterations);
	inner_iterations = section->Get_Int_Or("Max Inner Iterations", defaults.inner_iterations);
	damping = section->Get_Double_Or("Damping Factor", defaults.damping);
	head_criterion = section->Get_Double_Or("Head Change Convergence", defaults.head_criterion);
	residual_criterion = section->Get_Double_Or("Residual Convergence", defaults.residual_criterion);
	relative_residual = section->Get_Double_Or("Relative Residual Criterion", defaults.relative_residual);
	return 1;
}

void KTR_SETTINGS::Write_Ini(INI_FILE *ini) const
{
	ini->Set_Int("KTR PCGS", "Factorization Level", factorization_level);
	ini->Set_Int("KTR PCGS", "Max Outer Iterations", outer_iterations);
	ini->Set_Int("KTR PCGS", "Max Inner Iterations", inner_iterations);
	ini->Set_Double("KTR PCGS", "Damping Factor", damping);
	ini->Set_Double("KTR PCGS", "Head Change Convergence", head_criterion);
	ini->Set_Double("KTR PCGS", "Residual Convergence", residual_criterion);
	ini->Set_Double("KTR PCGS", "Relative Residual Criterion", relative_residual);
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
	for (const SOLVER_NAME &known : SOLVERS)
		if (known.code == solver)
			return known.public_builds || (modflow_version != 0 && modflow_version != 1);
	return 0;
}

const char *Solver_Name(int solver)
{
	for (const SOLVER_NAME &known : SOLVERS)
		if (known.code == solver)
			return known.name;
	return "";
}
