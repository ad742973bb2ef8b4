// The editor's binding to the rules library: the seven functions looked up by name in the
// library file. Everything else reaches the library through a const RulesApi&.
#pragma once

#include <string>

#include "Tarnholm.h"

namespace orv::rules {

#if defined(_WIN32)
inline constexpr const char* kRulesLibraryFile = INTPTR_MAX > INT32_MAX ? "Tarnholm (x64).dll" : "Tarnholm.dll";
#else
inline constexpr const char* kRulesLibraryFile = INTPTR_MAX > INT32_MAX ? "Tarnholm (x64).so" : "Tarnholm.so";
#endif

struct RulesApi {
    TarnholmObjektLebenMax ObjektLebenMax = nullptr;
    TarnholmBaumLebenMax BaumLebenMax = nullptr;
    TarnholmBaumLebenZeitMax BaumLebenZeitMax = nullptr;
    TarnholmReturnMeshID ReturnMeshID = nullptr;
    TarnholmGetUrPosition GetUrPosition = nullptr;
    TarnholmTerrainTile TerrainTile = nullptr;
    TarnholmTasteZuText TasteZuText = nullptr;
};

// Loads the library (a bare file name goes through the platform's library search, which
// includes the program's own folder) and binds all seven functions. On failure returns false,
// leaves api all-null and, if error is given, says what was missing. A loaded library stays
// loaded until the process ends.
bool LoadRulesLibrary(const char* fileName, RulesApi& api, std::string* error);

}  // namespace orv::rules
