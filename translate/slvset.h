// The settings of the four MODFLOW solvers, with their sections of the run-settings file
// and of the engine-run ini.
#pragma once

#include <cstdio>
#include <string>

class INI_FILE;

// The solver of a new project: one that the public MODFLOW 96 and MODFLOW 88 builds read.
constexpr int DEFAULT_SOLVER = 12101; // PCG2

// Whether a MODFLOW build reads a solver's package. The public builds, MODFLOW 96 and 88
// (version 1 and 0 of the engine list), read PCG2, SIP and SOR; KTR is read only by a
// build that is neither (version -1), which may have it.
int Solver_Read_By(int solver, int modflow_version);
// "PCG2", "SIP", "SOR", "KTR"; "" for other codes.
const char *Solver_Name(int solver);

class SIP_SETTINGS
{
public:
	// The section header line (not compared), then the values; missing numbers read as 0.
	// A word that is no number gives 0 and is put at `refused`, the number of its line at
	// `refused_line`.
	void Read_Run_Settings(FILE *file, std::string *refused = nullptr, long *refused_line = nullptr);
	void Write_Run_Settings(FILE *file) const;
	// 0, the record unchanged, when the ini has no "SIP" section; a missing key gives its
	// default.
	int Read_Ini(const INI_FILE *ini);
	void Write_Ini(INI_FILE *ini) const;

	int MXITER = 200;
	int NPARM = 5;
	double ACCL = 1.0;
	double HCLOSE = 0.01;
	int IPCALC = 1;
	double WSEED = 0.01;
	int IPRSIP = 10;
};

class SOR_SETTINGS
{
public:
	// A word that is no number gives 0 and is put at `refused`.
	void Read_Run_Settings(FILE *file, std::string *refused = nullptr, long *refused_line = nullptr);
	void Write_Run_Settings(FILE *file) const;
	int Read_Ini(const INI_FILE *ini);
	void Write_Ini(INI_FILE *ini) const;

	int MXITER = 50;
	double ACCL = 1.0;
	double HCLOSE = 0.01;
	int IPRSOR = 10;
};

class PCG2_SETTINGS
{
public:
	// A word that is no number gives 0 and is put at `refused`.
	void Read_Run_Settings(FILE *file, std::string *refused = nullptr, long *refused_line = nullptr);
	void Write_Run_Settings(FILE *file) const;
	int Read_Ini(const INI_FILE *ini);
	void Write_Ini(INI_FILE *ini) const;

	int MXITER = 25;
	int ITER1 = 10;
	int NPCOND = 1;
	double HCLOSE = 0.01;
	double RCLOSE = 0.01;
	double RELAX = 1.0;
	int NBPOL = 2;
	int IPRPCG = 10;
	int MUTPCG = 1;
	int multiple_cholesky = 0; // kept in the run settings and the ini only
	double DAMP = 1.0;
};

class KTR_SETTINGS
{
public:
	// Reads one line; when it is not the KTR section header (files from before the KTR
	// solver) the record stays as it is and that line is consumed.
	// A word that is no number gives 0 and is put at `refused`.
	void Read_Run_Settings(FILE *file, std::string *refused = nullptr, long *refused_line = nullptr);
	void Write_Run_Settings(FILE *file) const;
	int Read_Ini(const INI_FILE *ini);
	void Write_Ini(INI_FILE *ini) const;

	int outer_iterations = 50;
	int inner_iterations = 25;
	double head_criterion = 0.01;
	double residual_criterion = 0.001;
	double damping = 1.0;
	double relative_residual = 0.0;
	int factorization_level = 1;
};
