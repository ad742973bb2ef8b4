// A library that looks like the rules library but lacks TasteZuText, the last function the
// binding looks up.
#include "Tarnholm.h"

extern "C" {
TARNHOLM_API intptr_t ObjektLebenMax(intptr_t) { return 0; }
TARNHOLM_API intptr_t BaumLebenMax(intptr_t) { return 0; }
TARNHOLM_API intptr_t BaumLebenZeitMax(intptr_t) { return 0; }
TARNHOLM_API intptr_t ReturnMeshID(intptr_t, intptr_t, intptr_t) { return 0; }
TARNHOLM_API double GetUrPosition(intptr_t, int8_t) { return 0.0; }
TARNHOLM_API intptr_t TerrainTile(float, intptr_t, intptr_t) { return 0; }
}
