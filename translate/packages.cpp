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
	return new CHD_TRANSLATOR(c.model, c.file, c.run_type, c.periods);
}

PACKAGE_TRANSLATOR *Wells(const RUN_CONTEXT &c)
{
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
	return new OC_TRANSLATOR(c.file, c.run_type, &s.output_control, c.modpath, s.print_options[4], s.print_options[5]);
}

// The stream file is the user's own: its step writes nothing.
PACKAGE_TRANSLATOR *Streams(const RUN_CONTEXT &)
{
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
	return new BCF2_TRANSLATOR(c.model, c.file, c.run_type, c.data.conductivity, c.data.storage, &s.layer_types,
	                           &s.rewetting, c.units, c.modpath, c.trpy, s.print_options[1], c.budget);
}

PACKAGE_TRANSLATOR *Basic(const RUN_CONTEXT &c)
{
	RUN_SETTINGS &s = c.settings;
	IMPORT_FILE_LIST *imports = s.head_option == HEADS_SURFER_GRIDS ? &s.grid_head_files : &s.ascii_head_files;
	BAS_TRANSLATOR *basic = new BAS_TRANSLATOR(c.model, c.units, c.file, c.run_type, c.periods, s.head_option, imports,
	                                           &s.layer_heads, c.iunit, &s.ch_bin, s.print_options[0], c.status,
	                                           c.data.head_sources, c.modflow_version);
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
	return c.survey && c.survey->well_cells;
}
// A cell of the condition type.
template <int TYPE> int Any_Condition(const RUN_CONTEXT &c)
{
	return c.survey && c.survey->condition[TYPE];
}
// A constant head is part of the basic package's boundary array in a steady run.
int Any_Changing_Head(const RUN_CONTEXT &c)
{
	return c.survey && c.survey->condition[BC_CONSTANT_HEAD] && c.run_type == TRANSIENT_RUN;
}
int Any_Wall(const RUN_CONTEXT &c)
{
	return c.survey && c.survey->wall;
}
int Any_Recharge(const RUN_CONTEXT &c)
{
	return c.data.recharge && c.data.recharge->Count();
}
int Any_Evapotranspiration(const RUN_CONTEXT &c)
{
	return c.data.evapotranspiration && c.data.evapotranspiration->Count();
}
template <int SOLVER> int Solver_Chosen(const RUN_CONTEXT &c)
{
	return c.settings.solver == SOLVER;
}
int Flow_Link(const RUN_CONTEXT &c)
{
	return c.settings.flow_link;
}
// The user's stream file beside the project.
int Stream_File(const RUN_CONTEXT &c)
{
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

const int MODFLOW = PACKAGE_FOR_MODFLOW, MT3D = PACKAGE_FOR_MT3D;

PACKAGE_ROW ROWS[] = {
	{MODFLOW, IUNIT_CHD, "CHD ", ".CH", 30, "Translating Constant Heads", "Constant Head package complete",
	 Constant_Heads, nullptr, MODPATH_READS_UNIT, Any_Changing_Head, 0},
	{MODFLOW, IUNIT_WEL, "WEL ", ".WEL", 12, "Translating well package", "Well package complete", Wells, nullptr,
	 MODPATH_READS, Any_Well_Cell, 0},
	{MODFLOW, IUNIT_DRN, "DRN ", ".DRN", 13, "Translating drain package", "Drain package complete", Drains, nullptr,
	 MODPATH_READS, Any_Condition<BC_DRAIN>, 0},
	{MODFLOW, IUNIT_RIV, "RIV ", ".RIV", 14, "Translating river package", "River package complete", Rivers, nullptr,
	 MODPATH_READS, Any_Condition<BC_RIVER>, 0},
	{MODFLOW, IUNIT_OC, "OC  ", ".OC", 22, "Translating output control", "Output control complete", Output_Control,
	 nullptr, MODPATH_NOT_READ, Always, 0},
	{MODFLOW, IUNIT_STR, "STR ", ".STR", 28, nullptr, nullptr, Streams, nullptr, MODPATH_NOT_READ, Stream_File, 0},
	{MODFLOW, IUNIT_PCG, "PCG ", ".PCG", 23, "Translating PCG2 solver", "PCG2 solver complete", PCG2_Solver, nullptr,
	 MODPATH_NOT_READ, Solver_Chosen<SOLVER_PCG2>, 0},
	{MODFLOW, IUNIT_SIP, "SIP ", ".SIP", 19, "Translating SIP solver", "SIP solver complete", SIP_Solver, nullptr,
	 MODPATH_NOT_READ, Solver_Chosen<SOLVER_SIP>, 0},
	{MODFLOW, IUNIT_SOR, "SOR ", ".SOR", 21, "Translating SOR solver", "SOR solver complete", SOR_Solver, nullptr,
	 MODPATH_NOT_READ, Solver_Chosen<SOLVER_SOR>, 0},
	{MODFLOW, IUNIT_KTR, "KTR ", ".KTR", 31, "Translating KTR solver", "KTR solver complete", KTR_Solver, nullptr,
	 MODPATH_NOT_READ, Solver_Chosen<SOLVER_KTR>, 0},
	{MODFLOW, IUNIT_RCH, "RCH ", ".RCH", 18, "Translating recharge package", "Recharge complete", Recharge, nullptr,
	 MODPATH_READS, Any_Recharge, 0},
	{MODFLOW, IUNIT_EVT, "EVT ", ".EVP", 15, "Translating evapotranspiration package", "Evapotranspiration complete",
	 Evapotranspiration, nullptr, MODPATH_READS, Any_Evapotranspiration, 0},
	{MODFLOW, IUNIT_GHB, "GHB ", ".GHB", 17, "Translating GHB Package", "GHB complete", General_Heads, nullptr,
	 MODPATH_READS, Any_Condition<BC_GENERAL_HEAD>, 0},
	{MODFLOW, IUNIT_HFB, "HFB ", ".HFB", 26, "Translating wall package", "Wall complete", Walls, nullptr,
	 MODPATH_NOT_READ, Any_Wall, 0},
	{MODFLOW, IUNIT_BCF, "BCF ", ".BCF", 11, "Translating BCF2 package", "BCF2 complete", Block_Centred_Flow, nullptr,
	 MODPATH_NOT_READ, Always, 0},
	{MODFLOW, IUNIT_CLB, "CLB ", ".CLB", 32, "Translating Calb package", "Calb package complete", nullptr,
	 "Flow observations cannot be translated: the observation writer is not available", MODPATH_NOT_READ,
	 Any_Observation_Point, 1},
	// The link file MODFLOW writes for MT3D; its own file is written with mt3d.in.
	{MODFLOW, IUNIT_MT3, "MT3 ", ".MT3", 25, nullptr, nullptr, nullptr, nullptr, MODPATH_NOT_READ, Flow_Link, 0},
	{MODFLOW, -1, "BAS ", ".BAS", 1, "Translating basic package", "Basic package complete", Basic, nullptr,
	 MODPATH_NOT_READ, nullptr, 0},
	{PACKAGE_FOR_MODPATH, -1, "MAIN", ".MPT", 100, "Translating MODPATH package", "MODPATH package complete",
	 nullptr, "The MODPATH main data file cannot be written: particle tracking is not available",
	 MODPATH_READS, nullptr, 0},
	{PACKAGE_FOR_ZONE_BUDGET, -1, "ZONE", ".ZBI", 0, "Translating Zone Budget", "Zone Budget Complete",
	 Zone_Budget_Zones, nullptr, MODPATH_NOT_READ, nullptr, 0},
	// MT3D reads its files in the order mt3d.in lists them, without units.
	{MT3D, -1, "BTN ", ".BT3", 0, "Translating MT3D Basic Transport", "MT3D Basic Transport translation complete",
	 nullptr, "MT3D cannot be translated: its basic transport writer is not available", MODPATH_NOT_READ, nullptr, 1},
	{MT3D, 0, "ADV ", ".AD3", 0, "Translating MT3D Advection", "MT3D Advection translation complete", nullptr,
	 "MT3D cannot be translated: its advection writer is not available", MODPATH_NOT_READ, nullptr, 0},
	{MT3D, 1, "DSP ", ".DP3", 0, "Translating MT3D Dispersivity", "MT3D Dispersivity translation complete", nullptr,
	 "MT3D cannot be translated: its dispersion writer is not available", MODPATH_NOT_READ, nullptr, 0},
	{MT3D, 2, "SSM ", ".SS3", 0, "Translating MT3D Source/Sink Mixing", "MT3D Source/Sink Mixing translation complete",
	 nullptr, "MT3D cannot be translated: its source and sink mixing writer is not available", MODPATH_NOT_READ,
	 nullptr, 0},
	{MT3D, 3, "RCT ", ".RC3", 0, "Translating MT3D Chemical Reactions", "MT3D Chemical Reactions translation complete",
	 nullptr, "MT3D cannot be translated: its chemical reaction writer is not available", MODPATH_NOT_READ, nullptr, 0},
};

const int ROW_COUNT = static_cast<int>(sizeof ROWS / sizeof ROWS[0]);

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
	return data.ask ? data.ask(request) : nullptr;
}

const PACKAGE_ROW *Package_Rows(int &count)
{
	count = ROW_COUNT;
	return ROWS;
}

const PACKAGE_ROW *Package_Row(int engine, const char *extension)
{
	return Find_Row(engine, extension);
}

const PACKAGE_ROW *Slot_Row(int slot)
{
	for (const PACKAGE_ROW &row : ROWS)
		if (row.engine == PACKAGE_FOR_MODFLOW && row.slot == slot && slot >= 0)
			return &row;
	return nullptr;
}

PACKAGE_MAKER Set_Package_Maker(int engine, const char *extension, PACKAGE_MAKER maker)
{
	PACKAGE_ROW *row = Find_Row(engine, extension);
	if (!row)
		return nullptr;
	PACKAGE_MAKER before = row->maker;
	row->maker = maker;
	return before;
}
