// The information requests the results module (POST_PROC_MODULE) answers: its readers,
// layers, calculators and output times. The result views, the cell inspector, the velocity
// and pathline layers and the calibration calculators ask them of their owner by these
// names; the observation lists themselves are OBSERVATION_LIST's requests.
#pragma once

#include "widgets/events.h"

class CN_BCALC;
class CNC_CONTOUR_LAYER;
class CONTOUR_LAYER;
class DRAWING_LAYER;
class MF_DATA;
class MT_DATA;
class OBSERVATION_CALCULATOR;
class OBSERVATION_LIST;
class WATER_TABLE;
class WATER_TABLE_LAYER;
template <class T> class DLLIST;
struct LAYER_TYPE_ENTRY;

// Output times: 1-based indexes the asker reads at once.
inline constexpr REQUEST<int> RET_OUTPUT_TIME_INDEX{10118}; // of the current mode's family
inline constexpr REQUEST<int> RET_HEAD_TIME_INDEX{10174};
inline constexpr REQUEST<int> RET_CONC_TIME_INDEX{10175};
inline constexpr REQUEST<int> RET_DDN_TIME_INDEX{14873};
inline constexpr REQUEST<int> RT3D_RET_CONTOUR_INDEX{10194};
// The flow output time the view shows: the drawdowns' in the drawdown view (the heads may
// not hold it), else the heads'; none without the readers.
inline constexpr REQUEST<const double> RET_SHOWN_FLOW_TIME{10186};

// The readers of the engines' result files.
inline constexpr REQUEST<MF_DATA> RET_HEAD_DATA{10119};
inline constexpr REQUEST<MF_DATA> RET_DRAWDOWN_DATA{10120};
inline constexpr REQUEST<MT_DATA> RET_CONC_DATA{10163};
inline constexpr REQUEST<MT_DATA> RT3D_RET_CURRENT_DATA{10190};
inline constexpr REQUEST<DLLIST<MT_DATA>> RT3D_DATA_LIST{10192};
// The reader a result view steps through: the flow engine's, else the transport engine's.
struct RESULT_READER_REQUEST
{
	REQUEST<MF_DATA> flow;
	REQUEST<MT_DATA> transport;
};

// The contour layers and their calculators.
inline constexpr REQUEST<CONTOUR_LAYER> RET_EQP_CONTOUR{10121};
inline constexpr REQUEST<CONTOUR_LAYER> RET_DDN_CONTOUR{10122};
inline constexpr REQUEST<CONTOUR_LAYER> RET_CNC_CONTOUR{10164};
inline constexpr REQUEST<CONTOUR_LAYER> RET_NR_CONTOUR{10176};
inline constexpr REQUEST<CONTOUR_LAYER> RET_HG_CONTOUR{10178};
inline constexpr REQUEST<CONTOUR_LAYER> RET_HF_CONTOUR{10180};
inline constexpr REQUEST<CONTOUR_LAYER> RET_WTBL_CONTOUR{10185};
inline constexpr REQUEST<CONTOUR_LAYER> RT3D_RET_CURRENT_LAYER{10191};
inline constexpr REQUEST<DLLIST<CNC_CONTOUR_LAYER>> SPECIES_LAYERS{10193};
// The head calculator is of the heads of the time the view shows: none where the view shows
// a time without heads (the drawdown view at a step whose heads were not saved).
inline constexpr REQUEST<CN_BCALC> RET_HEAD_CALCULATOR{10161};
inline constexpr REQUEST<CN_BCALC> RET_CONC_CALCULATOR{10165};

// The other result layers.
inline constexpr REQUEST<DRAWING_LAYER> RET_VELOCITY_LAYER{10123};
inline constexpr REQUEST<DRAWING_LAYER> RET_PATHLINE_LAYER{10125};
inline constexpr REQUEST<WATER_TABLE> RET_WATER_TABLE{14009};
inline constexpr REQUEST<WATER_TABLE_LAYER> RET_WATER_TABLE_LAYER{14010};

// Calibration: the flow observations as loaded, the residual layers and the calculators.
inline constexpr REQUEST<OBSERVATION_LIST> RET_FLOW_OVERLAY{10136};
inline constexpr REQUEST<DRAWING_LAYER> RET_FLOW_RESIDUALS{10139};
inline constexpr REQUEST<DRAWING_LAYER> RET_CONC_RESIDUALS{10170};
inline constexpr REQUEST<OBSERVATION_CALCULATOR> RET_HEAD_CALIBRATION{10137};
inline constexpr REQUEST<OBSERVATION_CALCULATOR> RET_DDN_CALIBRATION{10140};
inline constexpr REQUEST<OBSERVATION_CALCULATOR> RET_CONC_CALIBRATION{10166};
inline constexpr REQUEST<void> HEAD_CALIBRATION_REQUEST{10156}; // what was handed in, while there is a head calculator

// The model as run: per-layer horizontal anisotropy factors, top layer first (null: each
// zone's own Ky), the layer types and the run type.
inline constexpr REQUEST<const double> RET_ANISOTROPY{10155};
inline constexpr REQUEST<DLLIST<LAYER_TYPE_ENTRY>> RET_LAYER_TYPES{10157};
inline constexpr REQUEST<int> RET_RUN_TYPE{14872};
