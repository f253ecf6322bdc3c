/*
 * Pins down the three forms in which solver settings are kept: the package files, the sections of
 * the run settings file and the keys of the ini. Each test sets a few fields, leaves the rest at
 * their defaults and compares the whole text, so a shifted column or a reordered field fails. The
 * run settings test also reads its text back through one stream, where the order of the readers
 * matters.
 */
#include "tranfix.h"

#include "core/ini.h"
#include "translate/ktr_tran.h"
#include "translate/pcg_tran.h"
#include "translate/sip_tran.h"
#include "translate/slvset.h"
#include "translate/sor_tran.h"
#include "translate/str_tran.h"

#include <cstdio>

TEST_F(TranslateTest, SolverPackageFiles)
{
	PCG2_SETTINGS pcg;
	pcg.RELAX = 0.97;
	pcg.DAMP = 0.5;
	pcg.NBPOL = 2;
	pcg.MUTPCG = 0;
	pcg.HCLOSE = 0.001;
	PCG2_TRANSLATOR pcg_writer(pcg, Path("site.PCG"));
	EXPECT_EQ(Run(pcg_writer), "        25        10         1\n"
	                           "      .001       .01        1.         0        10         1        1.\n");
	SOR_SETTINGS sor;
	sor.HCLOSE = 0.0004;
	SOR_TRANSLATOR sor_writer(sor, Path("site.SOR"));
	EXPECT_EQ(Run(sor_writer), "        50\n     1.000     4.e-4        10\n");
	SIP_SETTINGS sip;
	sip.WSEED = 0.00123456;
	SIP_TRANSLATOR sip_writer(sip, Path("site.SIP"));
	// WSEED fills its ten columns: .00123456 takes nine without its leading zero, which leaves one
	// blank to part it from the field before.
	EXPECT_EQ(Run(sip_writer), "       200         5\n        1.       .01         1 .00123456        10\n");
	KTR_SETTINGS ktr;
	KTR_TRANSLATOR ktr_writer(ktr, Path("site.KTR"));
	EXPECT_EQ(Run(ktr_writer), "         1   Factorization level (0 or 1)\n"
	                           "        50         25   Maximum outer iterations, maximum inner iterations\n"
	                           "        1.        .01   Damping factor (from 0.0 to 1.0), head criterion\n"
	                           "      .001         0.   Criterion for linear iteration, relative residual\n");
	// The stream step writes nothing and needs no file.
	STR_TRANSLATOR stream(nullptr, Path("site.STR"), STEADY_STATE_RUN);
	EXPECT_EQ(stream.Translate(), 1);
	EXPECT_FALSE(std::filesystem::exists(Path("site.STR")));
}

TEST(SolverSettings, RunSettingsSectionsReadBackAndOlderFilesLackKTR)
{
	FILE *file = std::tmpfile();
	SIP_SETTINGS sip;
	sip.HCLOSE = 0.5;
	PCG2_SETTINGS pcg;
	pcg.RELAX = 0.97;
	pcg.DAMP = 0.5;
	sip.Write_Run_Settings(file);
	SOR_SETTINGS().Write_Run_Settings(file);
	pcg.Write_Run_Settings(file);
	// Another section stands where KTR's would follow PCG's, as in a file written without one.
	std::fputs("--- LT SECTION ---\n", file);
	std::rewind(file);
	std::string text = Rest_Of(file);
	EXPECT_EQ(text, "--- SIP SECTION ---\n200 5 1 0.5 1 0.01 10\n"
	                "--- SOR SECTION ---\n50 1 0.01 10\n"
	                "--- PCG SECTION ---\n25 10 1 0.01 0.01\n0.97 2 10 1 0\n"
	                "--- LT SECTION ---\n");
	// Rest_Of has read to the end, so the readers need the stream at its start again. They then
	// run in the order the sections were written.
	std::rewind(file);
	SIP_SETTINGS sip_read;
	SOR_SETTINGS sor_read;
	PCG2_SETTINGS pcg_read;
	KTR_SETTINGS ktr_read;
	// 7 differs from the default of 50, so the check below tells a field left alone from one
	// reset.
	ktr_read.outer_iterations = 7;
	sip_read.Read_Run_Settings(file);
	sor_read.Read_Run_Settings(file);
	pcg_read.Read_Run_Settings(file);
	ktr_read.Read_Run_Settings(file);
	EXPECT_EQ(sip_read.HCLOSE, 0.5);
	EXPECT_EQ(pcg_read.RELAX, 0.97);
	EXPECT_EQ(pcg_read.DAMP, 1.0); // kept in the ini only
	EXPECT_EQ(ktr_read.outer_iterations, 7);
	EXPECT_EQ(Rest_Of(file), ""); // the line that was not KTR's is consumed
	std::fclose(file);
}

TEST_F(TranslateTest, SolverIniSections)
{
	INI_FILE ini(Path("site.ini").c_str());
	KTR_SETTINGS ktr;
	EXPECT_EQ(ktr.Read_Ini(&ini), 0);
	PCG2_SETTINGS pcg;
	pcg.DAMP = 0.5;
	pcg.Write_Ini(&ini);
	// One key is enough for the section to be found: Read_Ini returned 0 before it and returns 1
	// after.
	ini.Set_Int("KTR PCGS", "Max Outer Iterations", 9);
	// Set away from the default of 1, to show that a missing key overwrites the field.
	ktr.factorization_level = 0;
	EXPECT_EQ(ktr.Read_Ini(&ini), 1);
	EXPECT_EQ(ktr.outer_iterations, 9);
	EXPECT_EQ(ktr.factorization_level, 1); // missing key: the default
	PCG2_SETTINGS read;
	EXPECT_EQ(read.Read_Ini(&ini), 1);
	EXPECT_EQ(read.DAMP, 0.5);
	ASSERT_EQ(ini.Save(), 1);
	// Reading adds no keys: KTR's section holds just the one set above, although its other
	// settings were read as defaults.
	EXPECT_EQ(Read(Path("site.ini")), "[PCG]\nMax Outer Iterations=25\nMax Inner Iterations=10\nPrecondtion Method=1\n"
	                                  "Head Change Convergence=0.01\nResidual Convergence=0.01\n"
	                                  "Relaxation Parameter=1\nEstimate Upper Bound=2\nPrintout Interval=10\n"
	                                  "Solver Printing=1\nMultiple Cholesky=0\nDamping Factor=0.5\n\n"
	                                  "[KTR PCGS]\nMax Outer Iterations=9\n\n");
}
