// The stress periods of a run, derived from every time schedule of the model: each start
// or stop of a schedule period inside the run's span is a stress-period boundary, so that
// no schedule changes within a stress period. Also the transport stress periods the MT3D
// writers use in a steady flow run, and keeping the user's time steps and output control
// while the times stand.
#pragma once

#include "shell/prop_mod.h"
#include "translate/oc_tran.h"
#include "translate/runrec.h"

#include <string>
#include <vector>

class MODEL_DOMAIN;
class WELL_OVERLAY;

// The schedules the calculation reads. A missing source has no schedules.
struct STRESS_SOURCES
{
	MODEL_DOMAIN *domain = nullptr;
	WELL_OVERLAY *wells = nullptr;
	PROPERTY_LIST *recharge = nullptr;
	PROPERTY_LIST *evapotranspiration = nullptr;
	PROPERTY_LIST *constant_concentration = nullptr;
	// The transport engine chosen keeps stress periods of its own (MT3D96, MT3D 1.5).
	int transport_periods = 0;
	// The stress periods of the data set the model was imported from.
	const std::vector<STRESS_PERIOD> *imported = nullptr;
};

class STRESS_PERIOD_CALCULATION
{
public:
	explicit STRESS_PERIOD_CALCULATION(const STRESS_SOURCES &sources_) : sources(sources_) {}

	// Empties and refills the target and the transport stress periods. `simulation_time`
	// is the MT3D simulation time: the end of the transport periods, set to the last
	// period's stop when it is 0. Schedules whose first period has no stop are read as they
	// are meant (the model is not changed).
	void Calculate_Stress_Periods(int run_type, STRESS_PERIOD_LIST &target, STRESS_PERIOD_LIST &transport,
	                              double &simulation_time);
	// Recalculates; when the times changed, the stress periods and the output control are
	// replaced; the output control is made anew when it no longer has one record per time
	// step. Answers 1 when the stress periods were replaced.
	int Adjust_Stress_Periods(int run_type, STRESS_PERIOD_LIST &periods, OC_RECORD_LIST &output_control,
	                          STRESS_PERIOD_LIST &transport, double &simulation_time);

	// Schedules whose first period has no stop although more periods follow: each said once
	// per calculation, naming the property.
	const std::vector<std::string> &Warnings() const { return warnings; }

	// One output-control record per time step: save and print the budget on every tenth and
	// on each period's last step.
	static void Default_Output_Control(STRESS_PERIOD_LIST &periods, OC_RECORD_LIST &records);

private:
	STRESS_SOURCES sources;
	std::vector<std::string> warnings;
};
