/*
 * Tarnholm: the rules the editor and the game share (tree and object tables, the tile of a
 * coordinate, the display names of input codes).
 *
 * Load the library at run time and look the seven functions up by these names, or link it
 * directly. "Tarnholm (x64).so" / "Tarnholm (x64).dll" is the 64-bit build, "Tarnholm.so" /
 * "Tarnholm.dll" the 32-bit one; integers are as wide as a pointer in each. All functions are
 * plain C (cdecl on 32-bit Windows), keep no state and may be called from any thread.
 *
 * TasteZuText returns 8-bit Windows-1252 text in a buffer of the calling thread; it stays
 * valid until that thread's next call to TasteZuText, so copy it at once.
 */
#ifndef TARNHOLM_H
#define TARNHOLM_H

#include <stdint.h>

#if defined(_WIN32)
#define TARNHOLM_CALL __cdecl
#if defined(TARNHOLM_BUILDING)
#define TARNHOLM_API __declspec(dllexport)
#else
#define TARNHOLM_API
#endif
#else
#define TARNHOLM_CALL
#if defined(TARNHOLM_BUILDING)
#define TARNHOLM_API __attribute__((visibility("default")))
#else
#define TARNHOLM_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Function types, for binding by name (dlsym / GetProcAddress). */
typedef const char *(TARNHOLM_CALL *TarnholmTasteZuText)(intptr_t code);
/* Only the low 8 bits of axis count, as a signed byte: 0 = x, 1 = y, 2 = z. */
typedef double (TARNHOLM_CALL *TarnholmGetUrPosition)(intptr_t identifier, int8_t axis);
typedef intptr_t (TARNHOLM_CALL *TarnholmObjektLebenMax)(intptr_t identifier);
typedef intptr_t (TARNHOLM_CALL *TarnholmReturnMeshID)(intptr_t treeType, intptr_t part, intptr_t branch);
typedef intptr_t (TARNHOLM_CALL *TarnholmTerrainTile)(float coordinate, intptr_t tileCount, intptr_t tileSize);
typedef intptr_t (TARNHOLM_CALL *TarnholmBaumLebenMax)(intptr_t treeType);
typedef intptr_t (TARNHOLM_CALL *TarnholmBaumLebenZeitMax)(intptr_t treeType);

/* German display name of an input code; "Fehler!" for a code without a name. */
TARNHOLM_API const char *TARNHOLM_CALL TasteZuText(intptr_t code);

/* Offset of a tree part's mesh from its node on one axis; 0.0 for an unknown part or axis. */
TARNHOLM_API double TARNHOLM_CALL GetUrPosition(intptr_t identifier, int8_t axis);

/* Maximum life of an object or tree part; 1 for the player stone (0), 0 if unknown. */
TARNHOLM_API intptr_t TARNHOLM_CALL ObjektLebenMax(intptr_t identifier);

/* Mesh identifier of a tree part: part 1 root, 2 trunk, 3 leaves, 0 the branch with index
   branch. 0 if the tree type, part or branch is unknown. */
TARNHOLM_API intptr_t TARNHOLM_CALL ReturnMeshID(intptr_t treeType, intptr_t part, intptr_t branch);

/* Index along one axis of the tile holding coordinate: tiles are [k * tileSize,
   (k + 1) * tileSize); coordinates before the grid (and NaN) give 0, at or beyond its far end
   tileCount - 1. A grid without tiles (count or size below 1) gives 0. */
TARNHOLM_API intptr_t TARNHOLM_CALL TerrainTile(float coordinate, intptr_t tileCount, intptr_t tileSize);

/* Maximum life and maximum life time of a tree type; 0 if unknown. */
TARNHOLM_API intptr_t TARNHOLM_CALL BaumLebenMax(intptr_t treeType);
TARNHOLM_API intptr_t TARNHOLM_CALL BaumLebenZeitMax(intptr_t treeType);

#ifdef __cplusplus
}
#endif

#endif
