// The calibration package in a translation: the calibration subsystem installs the count of
// the flow observation points and the maker of their writer. A model with at least one flow
// observation point (valid or not) gets the package's slot in the unit table, the
// head- and drawdown-versus-time files in the name file, and the package file <base>.CLB,
// written after the block-centred-flow file.
#pragma once

#include <functional>
#include <string>

class PACKAGE_TRANSLATOR;
class UIW_WINDOW;
struct RUN_DATA;

// Makes the writer of <base>.CLB (base: the project path without its extension); null when
// the project has no flow observations. The writer shows the points it refuses itself; its
// refusal then carries no text of its own.
typedef std::function<PACKAGE_TRANSLATOR *(RUN_DATA &data, const std::string &base)> CALIBRATION_WRITER;

struct CALIBRATION_SERVICES
{
	// The number of flow observation points of the project the owner window holds.
	int (*observation_points)(UIW_WINDOW *owner) = nullptr;
	// The writer for that project.
	CALIBRATION_WRITER (*writer)(UIW_WINDOW *owner) = nullptr;
};
CALIBRATION_SERVICES &Calibration_Services();
