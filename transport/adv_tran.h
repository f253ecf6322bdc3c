// The transport engine's advection package input (".AD3"): the scheme and the Courant
// number always, then the particle-tracking records that the scheme uses. The same records
// serve every MT3D version.
#pragma once

#include "translate/tran_bas.h"

#include <string>

class ADVECTION_SETTINGS;

class MT3D_ADV_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	MT3D_ADV_TRANSLATOR(MODEL_DOMAIN *domain, const std::string &file_name, const ADVECTION_SETTINGS *settings);
	int Translate() override;

	// The planes of the fixed particle pattern as written (NPLANE and NLSINK): none for the
	// random pattern, else at least one.
	static int Planes(const ADVECTION_SETTINGS &settings);

private:
	const ADVECTION_SETTINGS *settings;
};
