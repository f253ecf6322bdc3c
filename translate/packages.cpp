/*
 * Keeps one table, ROWS, that ties a package's file to its unit, status lines, need test and
 * maker. The need tests read a RUN_CONTEXT and answer whether the model or the settings call for
 * the package; the makers pick from the same context what their writer takes and, the stream maker
 * apart, return a new writer. Package_Rows, Package_Row and Slot_Row hand out read-only pointers
 * into the table itself, so a maker put in by Set_Package_Maker is also seen through pointers
 * handed out earlier.
 */
#include "translate/packages.h"

#include "boundaries/well_ovr.h"
#include "core/trace.h"
#include "translate/bcf2tran.h"
#include "translate/ch_tran.h"
#include "translate/drn_tran.h"
#include "translate/evp_tran.h"
#include "translate/ghb_tran.h"
#include "translate/hfb_tran.h"
#include "translate/ktr_tran.h"
#include "translate/oc_tran.h"
#include "translate/pcg_tran.h"
#include "translate/rch_tran.h"
#include "translate/rundata.h"
#include "translate/runset.h"
#include "translate/rvr_tran.h"
#include "translate/sip_tran.h"
#include "translate/sor_tran.h"
#include "translate/str_tran.h"
#include "translate/wel_tran.h"
#include "translate/zonetran.h"

#include <cstdio>
#include <strings.h>

namespace {

// ---------------------------------------------------------------- makers

PACKAGE_TRANSLATOR *Constant_Heads(const RUN_CONTEXT &c)
{
	// The maker keeps no pointer to the writer it makes with new, and neither do the makers below,
	// so releasing it is left to the caller. The context's file must already hold this package's
	// name, since it is passed on as it stands.
	return new CHD_TRANSLATOR(c.model, c.file, c.run_type, c.periods);
}

PACKAGE_TRANSLATOR *Wells(const RUN_CONTEXT &c)
{
	// Wells take well_trpy, not the trpy that the flow package gets. It is null when the
	// anisotropy goes by zone, and is passed on without a test.
	return new WEL_TRANSLATOR(c.model, c.data.wells, c.file, c.run_type, c.periods, c.data.conductivity, c.units,
	                          c.modpath, c.budget, c.well_trpy);
}

PACKAGE_TRANSLATOR *Drains(const RUN_CONTEXT &c)
{
	return new DRN_TRANSLATOR(c.model, c.file, c.run_type, c.periods, c.modpath, c.budget);
}

PACKAGE_TRANSLATOR *Rivers(const RUN_CONTEXT &c)
{
	return new RIV_TRANSLATOR(c.model, c.file, c.run_type, c.periods, c.modpath, c.budget);
}

PACKAGE_TRANSLATOR *Output_Control(const RUN_CONTEXT &c)
{
	RUN_SETTINGS &s = c.settings;
	// The makers share print_options by fixed index: 0 basic, 1 flow, 2 recharge, 3
	// evapotranspiration, and both 4 and 5 here. Renumbering one means changing its maker too.
	return new OC_TRANSLATOR(c.file, c.run_type, &s.output_control, c.modpath, s.print_options[4], s.print_options[5]);
}

// The stream file is the user's own: its step writes nothing.
PACKAGE_TRANSLATOR *Streams(const RUN_CONTEXT &)
{
	// The maker writes both trace lines itself because its row has no label or done text. The null
	// it returns means there is nothing to write, not that it failed.
	CORE_TRACE("Translating stream package", "packages", 1);
	CORE_TRACE("Stream package complete", "packages", 1);
	return nullptr;
}

PACKAGE_TRANSLATOR *PCG2_Solver(const RUN_CONTEXT &c)
{
	return new PCG2_TRANSLATOR(c.settings.pcg, c.file);
}

PACKAGE_TRANSLATOR *SIP_Solver(const RUN_CONTEXT &c)
{
	return new SIP_TRANSLATOR(c.settings.sip, c.file);
}

PACKAGE_TRANSLATOR *SOR_Solver(const RUN_CONTEXT &c)
{
	return new SOR_TRANSLATOR(c.settings.sor, c.file);
}

PACKAGE_TRANSLATOR *KTR_Solver(const RUN_CONTEXT &c)
{
	return new KTR_TRANSLATOR(c.settings.ktr, c.file);
}

PACKAGE_TRANSLATOR *Recharge(const RUN_CONTEXT &c)
{
	RUN_SETTINGS &s = c.settings;
	// The recharge list is passed without a test; Any_Recharge is what makes sure that it exists
	// and has entries before the package counts as needed. Evapotranspiration works the same way.
	return new RCH_TRANSLATOR(c.model, c.file, c.run_type, c.periods, s.recharge_option, c.data.recharge, c.units,
	                          s.print_options[2], c.modpath, c.budget);
}

PACKAGE_TRANSLATOR *Evapotranspiration(const RUN_CONTEXT &c)
{
	return new EVT_TRANSLATOR(c.model, c.file, c.run_type, c.periods, c.data.evapotranspiration, c.units, c.modpath,
	                          c.settings.print_options[3], c.budget);
}

PACKAGE_TRANSLATOR *General_Heads(const RUN_CONTEXT &c)
{
	return new GHB_TRANSLATOR(c.model, c.file, c.run_type, c.periods, c.modpath, c.budget);
}

PACKAGE_TRANSLATOR *Walls(const RUN_CONTEXT &c)
{
	return new HFB_TRANSLATOR(c.model, c.file, &c.settings.layer_types, c.units);
}

PACKAGE_TRANSLATOR *Block_Centred_Flow(const RUN_CONTEXT &c)
{
	RUN_SETTINGS &s = c.settings;
	// The layer types and the rewetting settings go in by address. Basic gives the same two
	// objects to its writer, so the flow file and the basic file are made from one set of values.
	return new BCF2_TRANSLATOR(c.model, c.file, c.run_type, c.data.conductivity, c.data.storage, &s.layer_types,
	                           &s.rewetting, c.units, c.modpath, c.trpy, s.print_options[1], c.budget);
}

PACKAGE_TRANSLATOR *Basic(const RUN_CONTEXT &c)
{
	RUN_SETTINGS &s = c.settings;
	// Any head option other than HEADS_SURFER_GRIDS takes the ASCII list, even one that imports
	// nothing, so the writer always gets a valid list pointer.
	IMPORT_FILE_LIST *imports = s.head_option == HEADS_SURFER_GRIDS ? &s.grid_head_files : &s.ascii_head_files;
	BAS_TRANSLATOR *basic = new BAS_TRANSLATOR(c.model, c.units, c.file, c.run_type, c.periods, s.head_option, imports,
	                                           &s.layer_heads, c.iunit, &s.ch_bin, s.print_options[0], c.status,
	                                           c.data.head_sources, c.modflow_version);
	// The constructor does not take the wetting data. It is set before the writer leaves this
	// function, so no caller receives a basic writer without it.
	basic->Set_Wetting(&s.rewetting, &s.layer_types);
	return basic;
}

PACKAGE_TRANSLATOR *Zone_Budget_Zones(const RUN_CONTEXT &c)
{
	return new ZONE_TRANSLATOR(c.model, c.file);
}

// ---------------------------------------------------------------- when a package is needed

int Always(const RUN_CONTEXT &)
{
	return 1;
}
int Any_Well_Cell(const RUN_CONTEXT &c)
{
	// The survey is set only while the unit table is being filled. With a null survey this test
	// and the other survey tests answer 0, the same as for a model without such cells.
	return c.survey && c.survey->well_cells;
}
// A cell of the condition type.
template <int TYPE> int Any_Condition(const RUN_CONTEXT &c)
{
	// TYPE indexes condition directly, so it must lie in 0..3. As a template argument it leaves
	// each instance with the plain signature that the needed field of a row takes.
	return c.survey && c.survey->condition[TYPE];
}
// A constant head is part of the basic package's boundary array in a steady run.
int Any_Changing_Head(const RUN_CONTEXT &c)
{
	// A steady run whose survey found constant heads still gets 0 here, so no .CH file is asked
	// for; the same model run as transient gets 1.
	return c.survey && c.survey->condition[BC_CONSTANT_HEAD] && c.run_type == TRANSIENT_RUN;
}
int Any_Wall(const RUN_CONTEXT &c)
{
	return c.survey && c.survey->wall;
}
int Any_Recharge(const RUN_CONTEXT &c)
{
	// The && keeps Count from being called on a null list and turns the count into 1 or 0: five
	// entries answer 1.
	return c.data.recharge && c.data.recharge->Count();
}
int Any_Evapotranspiration(const RUN_CONTEXT &c)
{
	return c.data.evapotranspiration && c.data.evapotranspiration->Count();
}
template <int SOLVER> int Solver_Chosen(const RUN_CONTEXT &c)
{
	// The setting holds a single value, so choosing SOLVER_SIP makes the SIP row answer 1 and the
	// PCG, SOR and KTR rows 0.
	return c.settings.solver == SOLVER;
}
// MT3D reads the flow terms from the link file, whatever Save .FLO file says.
int Flow_Link(const RUN_CONTEXT &c)
{
	// With flow_link 0 and run_mt3d 1 the answer is still 1, so an MT3D run cannot lose its link
	// file through the user's setting.
	return c.settings.flow_link || c.settings.run_mt3d;
}
// The user's stream file beside the project.
int Stream_File(const RUN_CONTEXT &c)
{
	// Opening for reading tests that the file can be read, not just that it exists. A base of
	// /work/site looks for /work/site.STR, in capitals, which matters where file names are
	// case-sensitive.
	FILE *stream = std::fopen((c.base + ".STR").c_str(), "r");
	if (stream)
		std::fclose(stream);
	return stream != nullptr;
}
int Any_Observation_Point(const RUN_CONTEXT &c)
{
	return c.data.observation_points > 0;
}

// ---------------------------------------------------------------- the table

const int MT3D = PACKAGE_FOR_MT3D;

// A row without .engine is a MODFLOW package; the fields left out take PACKAGE_ROW's defaults.

PACKAGE_ROW ROWS[] = {
	{.slot = IUNIT_CHD, .type = "CHD ", .extension = ".CH", .unit = 30, .label = "Translating Constant Heads",
	 .done = "Constant Head package complete", .maker = Constant_Heads, .modpath = MODPATH_READS_UNIT,
	 .needed = Any_Changing_Head},
	{.slot = IUNIT_WEL, .type = "WEL ", .extension = ".WEL", .unit = 12, .label = "Translating well package",
	 .done = "Well package complete", .maker = Wells, .modpath = MODPATH_READS, .needed = Any_Well_Cell},
	{.slot = IUNIT_DRN, .type = "DRN ", .extension = ".DRN", .unit = 13, .label = "Translating drain package",
	 .done = "Drain package complete", .maker = Drains, .modpath = MODPATH_READS, .needed = Any_Condition<BC_DRAIN>},
	{.slot = IUNIT_RIV, .type = "RIV ", .extension = ".RIV", .unit = 14, .label = "Translating river package",
	 .done = "River package complete", .maker = Rivers, .modpath = MODPATH_READS, .needed = Any_Condition<BC_RIVER>},
	{.slot = IUNIT_OC, .type = "OC  ", .extension = ".OC", .unit = 22, .label = "Translating output control",
	 .done = "Output control complete", .maker = Output_Control, .needed = Always},
	{.slot = IUNIT_STR, .type = "STR ", .extension = ".STR", .unit = 28, .maker = Streams, .needed = Stream_File},
	{.slot = IUNIT_PCG, .type = "PCG ", .extension = ".PCG", .unit = 23, .label = "Translating PCG2 solver",
	 .done = "PCG2 solver complete", .maker = PCG2_Solver, .needed = Solver_Chosen<SOLVER_PCG2>},
	{.slot = IUNIT_SIP, .type = "SIP ", .extension = ".SIP", .unit = 19, .label = "Translating SIP solver",
	 .done = "SIP solver complete", .maker = SIP_Solver, .needed = Solver_Chosen<SOLVER_SIP>},
	{.slot = IUNIT_SOR, .type = "SOR ", .extension = ".SOR", .unit = 21, .label = "Translating SOR solver",
	 .done = "SOR solver complete", .maker = SOR_Solver, .needed = Solver_Chosen<SOLVER_SOR>},
	{.slot = IUNIT_KTR, .type = "KTR ", .extension = ".KTR", .unit = 31, .label = "Translating KTR solver",
	 .done = "KTR solver complete", .maker = KTR_Solver, .needed = Solver_Chosen<SOLVER_KTR>},
	{.slot = IUNIT_RCH, .type = "RCH ", .extension = ".RCH", .unit = 18, .label = "Translating recharge package",
	 .done = "Recharge complete", .maker = Recharge, .modpath = MODPATH_READS, .needed = Any_Recharge},
	{.slot = IUNIT_EVT, .type = "EVT ", .extension = ".EVP", .unit = 15,
	 .label = "Translating evapotranspiration package", .done = "Evapotranspiration complete",
	 .maker = Evapotranspiration, .modpath = MODPATH_READS, .needed = Any_Evapotranspiration},
	{.slot = IUNIT_GHB, .type = "GHB ", .extension = ".GHB", .unit = 17, .label = "Translating GHB Package",
	 .done = "GHB complete", .maker = General_Heads, .modpath = MODPATH_READS,
	 .needed = Any_Condition<BC_GENERAL_HEAD>},
	{.slot = IUNIT_HFB, .type = "HFB ", .extension = ".HFB", .unit = 26, .label = "Translating wall package",
	 .done = "Wall complete", .maker = Walls, .needed = Any_Wall},
	{.slot = IUNIT_BCF, .type = "BCF ", .extension = ".BCF", .unit = 11, .label = "Translating BCF2 package",
	 .done = "BCF2 complete", .maker = Block_Centred_Flow, .needed = Always},
	{.slot = IUNIT_CLB, .type = "CLB ", .extension = ".CLB", .unit = 32, .label = "Translating Calb package",
	 .done = "Calb package complete",
	 .unavailable = "Flow observations cannot be translated: the observation writer is not available",
	 .needed = Any_Observation_Point, .settled = 1},
	// The link file MODFLOW writes for MT3D; its own file is written with mt3d.in.
	{.slot = IUNIT_MT3, .type = "MT3 ", .extension = ".MT3", .unit = 25, .needed = Flow_Link},
	{.type = "BAS ", .extension = ".BAS", .unit = 1, .label = "Translating basic package",
	 .done = "Basic package complete", .maker = Basic},
	{.engine = PACKAGE_FOR_MODPATH, .type = "MAIN", .extension = ".MPT", .unit = 100,
	 .label = "Translating MODPATH package", .done = "MODPATH package complete",
	 .unavailable = "The MODPATH main data file cannot be written: particle tracking is not available",
	 .modpath = MODPATH_READS},
	{.engine = PACKAGE_FOR_ZONE_BUDGET, .type = "ZONE", .extension = ".ZBI", .label = "Translating Zone Budget",
	 .done = "Zone Budget Complete", .maker = Zone_Budget_Zones},
	// MT3D reads its files in the order mt3d.in lists them, without units.
	{.engine = MT3D, .type = "BTN ", .extension = ".BT3", .label = "Translating MT3D Basic Transport",
	 .done = "MT3D Basic Transport translation complete",
	 .unavailable = "MT3D cannot be translated: its basic transport writer is not available", .settled = 1},
	{.engine = MT3D, .slot = 0, .type = "ADV ", .extension = ".AD3", .label = "Translating MT3D Advection",
	 .done = "MT3D Advection translation complete",
	 .unavailable = "MT3D cannot be translated: its advection writer is not available"},
	{.engine = MT3D, .slot = 1, .type = "DSP ", .extension = ".DP3", .label = "Translating MT3D Dispersivity",
	 .done = "MT3D Dispersivity translation complete",
	 .unavailable = "MT3D cannot be translated: its dispersion writer is not available"},
	{.engine = MT3D, .slot = 2, .type = "SSM ", .extension = ".SS3", .label = "Translating MT3D Source/Sink Mixing",
	 .done = "MT3D Source/Sink Mixing translation complete",
	 .unavailable = "MT3D cannot be translated: its source and sink mixing writer is not available"},
	{.engine = MT3D, .slot = 3, .type = "RCT ", .extension = ".RC3", .label = "Translating MT3D Chemical Reactions",
	 .done = "MT3D Chemical Reactions translation complete",
	 .unavailable = "MT3D cannot be translated: its chemical reaction writer is not available"},
};

// Taken from the array itself, so a row can be added or removed without touching a count.
const int ROW_COUNT = static_cast<int>(sizeof ROWS / sizeof ROWS[0]);

// Looks a row up by engine and extension, not by type, and the two can differ: the EVT row is
// found by .EVP and the CHD row by .CH. Case does not matter, so .bas finds .BAS. A null extension
// finds nothing. The pointer is not const because Set_Package_Maker writes through it.
PACKAGE_ROW *Find_Row(int engine, const char *extension)
{
	for (PACKAGE_ROW &row : ROWS)
		if (row.engine == engine && extension && strcasecmp(row.extension, extension) == 0)
			return &row;
	return nullptr;
}

} // namespace

void *RUN_CONTEXT::Ask(int request) const
{
	// The template overload casts this pointer to its T without a check, so the function behind
	// data.ask must return an object of the type that belongs to the request code.
	return data.ask ? data.ask(request) : nullptr;
}

const PACKAGE_ROW *Package_Rows(int &count)
{
	// Whatever count held before is overwritten. The pointer stays good for the whole run of the
	// program, since ROWS is a static array that never grows.
	count = ROW_COUNT;
	return ROWS;
}

const PACKAGE_ROW *Package_Row(int engine, const char *extension)
{
	return Find_Row(engine, extension);
}

const PACKAGE_ROW *Slot_Row(int slot)
{
	// Both extra tests are needed. The basic package is a MODFLOW row with slot -1, so without
	// slot >= 0 a call with -1 would answer it. The MT3D rows reuse slots 0 to 3 for their own
	// switches, so the engine test keeps them out: slot 0 answers BCF, not ADV. Slot 5 has no row
	// and gives null.
	for (const PACKAGE_ROW &row : ROWS)
		if (row.engine == PACKAGE_FOR_MODFLOW && row.slot == slot && slot >= 0)
			return &row;
	return nullptr;
}

// A null answer has two meanings: no such row, or a row that had no maker until now. Installing
// the first .CLB maker answers null although it worked; Package_Row tells the two cases apart.
PACKAGE_MAKER Set_Package_Maker(int engine, const char *extension, PACKAGE_MAKER maker)
{
	PACKAGE_ROW *row = Find_Row(engine, extension);
	if (!row)
		return nullptr;
	// Read before it is overwritten, so a caller can put the old maker back by passing the answer
	// in again. A null maker is accepted and leaves the row as if none had been installed.
	PACKAGE_MAKER before = row->maker;
	row->maker = maker;
	return before;
}
