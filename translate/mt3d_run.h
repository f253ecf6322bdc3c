// The transport engine's packages in a translation: the transport subsystem installs the
// makers of their writers; the translation runs them in the engine's order (basic transport,
// advection, dispersion, source and sink mixing, chemical reaction).
#pragma once

#include <functional>
#include <string>

class PACKAGE_TRANSLATOR;
class UIW_WINDOW;
struct RUN_DATA;
class RUN_SETTINGS;

// Makes one package's writer for the project path without its extension (`base`) and the
// selected MT3D version; null when the model gives the package nothing to write.
typedef std::function<PACKAGE_TRANSLATOR *(RUN_SETTINGS &settings, RUN_DATA &data, const std::string &base,
	int mt3d_version)>
	MT3D_WRITER;

// The packages' writers; a package without one cannot be translated.
struct MT3D_WRITERS
{
	MT3D_WRITER basic;
	MT3D_WRITER advection;
	MT3D_WRITER dispersion;
	MT3D_WRITER source_sink;
	MT3D_WRITER reaction;

	int Complete() const { return basic && advection && dispersion && source_sink && reaction; }
};

struct MT3D_SERVICES
{
	// The writers for the project the owner window holds.
	MT3D_WRITERS (*writers)(UIW_WINDOW *owner) = nullptr;
	// 1 once the transport subsystem offers every package's writer; until then the engine
	// cannot be chosen to run.
	int complete = 0;
};
MT3D_SERVICES &MT3D_Services();
