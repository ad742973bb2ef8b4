// The cases every build of the rules library must answer alike: the 64-bit test and the
// 32-bit driver both run this one table.
#pragma once

#include <cstdint>
#include <limits>

namespace orv::rules::cases {

// One answer TasteZuText must give; the runner compares it with strcmp, so every byte must match.
struct NameCase {
    intptr_t code;
    // Bytes outside ASCII are written as \x escapes. Where a hex letter follows the escape, as in
    // the name that ends in "ck", the literal is split so that the escape stops after two digits.
    const char* name;  // Windows-1252
};

// Every code from -1 to 200, then codes that only a truncating lookup would name.
inline constexpr NameCase kNameCases[] = {
    {-1, "Fehler!"},
    {0, "Fehler!"},
    {1, "1"},
    {2, "2"},
    {3, "3"},
    {4, "4"},
    {5, "5"},
    {6, "6"},
    {7, "7"},
    {8, "8"},
    {9, "9"},
    {10, "0"},
    {11, "A"},
    {12, "B"},
    {13, "C"},
    {14, "D"},
    {15, "E"},
    {16, "F"},
    {17, "G"},
    {18, "H"},
    {19, "I"},
    {20, "J"},
    {21, "K"},
    {22, "L"},
    {23, "M"},
    {24, "N"},
    {25, "O"},
    {26, "P"},
    {27, "Q"},
    {28, "R"},
    {29, "S"},
    {30, "T"},
    {31, "U"},
    {32, "V"},
    {33, "W"},
    {34, "X"},
    {35, "Y"},
    {36, "Z"},
    {37, "Escape"},
    {38, "Minus"},
    {39, "Akzent (\xB4)"},
    {40, "L\xF6schen"},
    {41, "Tabulator"},
    {42, "Fehler!"},
    {43, "Fehler!"},
    {44, "Enter"},
    {45, "Strg Links"},
    {46, "Fehler!"},
    {47, "Fehler!"},
    {48, "Zirkumflex"},
    {49, "Shift Links"},
    {50, "Raute"},
    {51, "Komma"},
    {52, "Punkt"},
    {53, "Slash"},
    {54, "Shift Rechts"},
    {55, "Alt Links"},
    {56, "Leertaste"},
    {57, "Feststelltaste"},
    {58, "Strg Rechts"},
    {59, "Alt Rechts"},
    {60, "F1"},
    {61, "F2"},
    {62, "F3"},
    {63, "F4"},
    {64, "F5"},
    {65, "F6"},
    {66, "F7"},
    {67, "F8"},
    {68, "F9"},
    {69, "F10"},
    {70, "F11"},
    {71, "F12"},
    {72, "Fehler!"},
    {73, "Fehler!"},
    {74, "Fehler!"},
    {75, "Fehler!"},
    {76, "Fehler!"},
    {77, "Fehler!"},
    {78, "Fehler!"},
    {79, "Fehler!"},
    {80, "Fehler!"},
    {81, "Fehler!"},
    {82, "Fehler!"},
    {83, "Fehler!"},
    {84, "Fehler!"},
    {85, "Fehler!"},
    {86, "Fehler!"},
    {87, "Fehler!"},
    {88, "Fehler!"},
    {89, "Fehler!"},
    {90, "Fehler!"},
    {91, "Fehler!"},
    {92, "Fehler!"},
    {93, "Fehler!"},
    {94, "Fehler!"},
    {95, "Fehler!"},
    {96, "Fehler!"},
    {97, "Fehler!"},
    {98, "Fehler!"},
    {99, "Fehler!"},
    {100, "Fehler!"},
    {101, "Fehler!"},
    {102, "Linke Maustaste"},
    {103, "Mittlere Maustaste"},
    {104, "Rechte Maustaste"},
    {105, "Maus-X-Achse"},
    {106, "Maus-Y-Achse"},
    {107, "Mausrad vor"},
    {108, "Mausrad zur\xFC" "ck"},
    {109, "Button 1 (1)"},
    {110, "Button 2 (1)"},
    {111, "Button 3 (1)"},
    {112, "Button 4 (1)"},
    {113, "Button 5 (1)"},
    {114, "Button 6 (1)"},
    {115, "Button 7 (1)"},
    {116, "Button 8 (1)"},
    {117, "Button 9 (1)"},
    {118, "Button 10 (1)"},
    {119, "Button 11 (1)"},
    {120, "Button 12 (1)"},
    {121, "Linker Stick X (1)"},
    {122, "Linker Stick Y (1)"},
    {123, "Linker Stick Z (1)"},
    {124, "Rechter Stick X (1)"},
    {125, "Rechter Stick Y (1)"},
    {126, "Rechter Stick Z (1)"},
    {127, "Digipad X (1)"},
    {128, "Digipad Y (1)"},
    {129, "Digipad Z (1)"},
    {130, "Button 1 (2)"},
    {131, "Button 2 (2)"},
    {132, "Button 3 (2)"},
    {133, "Button 4 (2)"},
    {134, "Button 5 (2)"},
    {135, "Button 6 (2)"},
    {136, "Button 7 (2)"},
    {137, "Button 8 (2)"},
    {138, "Button 9 (2)"},
    {139, "Button 10 (2)"},
    {140, "Button 11 (2)"},
    {141, "Button 12 (2)"},
    {142, "Linker Stick X (2)"},
    {143, "Linker Stick Y (2)"},
    {144, "Linker Stick Z (2)"},
    {145, "Rechter Stick X (2)"},
    {146, "Rechter Stick Y (2)"},
    {147, "Rechter Stick Z (2)"},
    {148, "Digipad X (2)"},
    {149, "Digipad Y (2)"},
    {150, "Digipad Z (2)"},
    {151, "Button 1 (3)"},
    {152, "Button 2 (3)"},
    {153, "Button 3 (3)"},
    {154, "Button 4 (3)"},
    {155, "Button 5 (3)"},
    {156, "Button 6 (3)"},
    {157, "Button 7 (3)"},
    {158, "Button 8 (3)"},
    {159, "Button 9 (3)"},
    {160, "Button 10 (3)"},
    {161, "Button 11 (3)"},
    {162, "Button 12 (3)"},
    {163, "Linker Stick X (3)"},
    {164, "Linker Stick Y (3)"},
    {165, "Linker Stick Z (3)"},
    {166, "Rechter Stick X (3)"},
    {167, "Rechter Stick Y (3)"},
    {168, "Rechter Stick Z (3)"},
    {169, "Digipad X (3)"},
    {170, "Digipad Y (3)"},
    {171, "Digipad Z (3)"},
    {172, "Button 1 (4)"},
    {173, "Button 2 (4)"},
    {174, "Button 3 (4)"},
    {175, "Button 4 (4)"},
    {176, "Button 5 (4)"},
    {177, "Button 6 (4)"},
    {178, "Button 7 (4)"},
    {179, "Button 8 (4)"},
    {180, "Button 9 (4)"},
    {181, "Button 10 (4)"},
    {182, "Button 11 (4)"},
    {183, "Button 12 (4)"},
    {184, "Linker Stick X (4)"},
    {185, "Linker Stick Y (4)"},
    {186, "Linker Stick Z (4)"},
    {187, "Rechter Stick X (4)"},
    {188, "Rechter Stick Y (4)"},
    {189, "Rechter Stick Z (4)"},
    {190, "Digipad X (4)"},
    {191, "Digipad Y (4)"},
    {192, "Digipad Z (4)"},
    {193, "Fehler!"},
    {194, "Fehler!"},
    {195, "Fehler!"},
    {196, "Fehler!"},
    {197, "Fehler!"},
    {198, "Fehler!"},
    {199, "Fehler!"},
    {200, "Fehler!"},
    {41 + 256, "Fehler!"},
    {109 + 65536, "Fehler!"},
    {INTPTR_MAX, "Fehler!"},
    {INTPTR_MIN, "Fehler!"},
#if INTPTR_MAX > INT32_MAX
    {(intptr_t{1} << 32) + 41, "Fehler!"},
#endif
};

// Arguments to ReturnMeshID and the identifier expected back, where 0 means no mesh.
struct MeshIdCase {
    intptr_t treeType, part, branch;
    intptr_t identifier;
};

// Values plus 256 or 65536 catch a lookup that looks only at low bits. For example, tree type 260
// must not act as 4, and branch 257 must not act as branch 1. Branch 6 lies just past the six
// branches and part 4 just past the parts, so both yield 0.
inline constexpr MeshIdCase kMeshIdCases[] = {
    {4, 1, 0, 17001}, {4, 2, 0, 18001}, {4, 3, 0, 19001},
    {4, 1, 99, 17001},  // the branch counts only for part 0
    {4, 3, -1, 19001},
    {4, 0, 0, 20001}, {4, 0, 1, 21001}, {4, 0, 2, 22001},
    {4, 0, 3, 23001}, {4, 0, 4, 24001}, {4, 0, 5, 25001},
    {4, 0, 6, 0}, {4, 0, -1, 0}, {4, 4, 0, 0}, {4, -1, 0, 0},
    {3, 1, 0, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}, {-4, 1, 0, 0},
    {4 + 256, 1, 0, 0}, {4, 1 + 256, 0, 0}, {4, 0, 1 + 256, 0},
};

struct OffsetCase {
    intptr_t identifier;
    // int8_t matches GetUrPosition's parameter, so the cases 127 and -128 are the extremes a
    // caller can pass.
    int8_t axis;
    // The values are the same literals as in ObjectTables.cpp's kParts. Because the comparison is
    // bit for bit, a change to one literal needs the same change in the other.
    double offset;  // compared bit for bit
};

// The failing identifiers sit next to real ones (17000, 20000, 25002) or are their negation
// (-17001). Axes 3, -1, 127 and -128 lie outside 0 to 2, and each yields 0.0.
inline constexpr OffsetCase kOffsetCases[] = {
    {17001, 0, 0.000159}, {17001, 1, -0.01388}, {17001, 2, -0.000012},
    {18001, 0, -0.10681}, {18001, 1, 3.63666}, {18001, 2, 0.0686},
    {19001, 0, 0.0}, {19001, 1, 0.0}, {19001, 2, 0.0},
    {20001, 0, 0.55352}, {20001, 1, 4.02562}, {20001, 2, 0.08274},
    {21001, 0, -1.0404}, {21001, 1, 4.54782}, {21001, 2, 0.52051},
    {22001, 0, 0.03995}, {22001, 1, 4.7153}, {22001, 2, -1.10024},
    {23001, 0, -0.50988}, {23001, 1, 5.43787}, {23001, 2, 0.74945},
    {24001, 0, 0.65168}, {24001, 1, 6.28459}, {24001, 2, 0.43568},
    {25001, 0, -0.36331}, {25001, 1, 6.69309}, {25001, 2, -0.8261},
    {18001, 3, 0.0}, {18001, -1, 0.0}, {18001, 127, 0.0}, {18001, -128, 0.0},
    {20000, 0, 0.0}, {0, 1, 0.0}, {17000, 1, 0.0}, {25002, 1, 0.0}, {-17001, 1, 0.0},
    {18001 + 65536, 1, 0.0},
};

// Expected ObjektLebenMax for one identifier; 0 stands for an identifier the tables do not hold.
struct LifeCase {
    intptr_t identifier;
    intptr_t lifeMax;
};

// Identifier 0 yields 1 from its own branch, not from the part table. The value 4 is a tree type
// rather than an identifier, so here it yields 0.
inline constexpr LifeCase kObjectLifeCases[] = {
    {0, 1}, {17001, 48000}, {18001, 48000}, {19001, 20000},
    {20001, 10000}, {21001, 10000}, {22001, 10000}, {23001, 10000}, {24001, 10000}, {25001, 10000},
    {100, 0}, {1, 0}, {-1, 0}, {20000, 0}, {26001, 0}, {4, 0}, {17001 + 65536, 0},
};

// One tree type and both of its expected limits; the runner asks BaumLebenMax and BaumLebenZeitMax
// with the same type.
struct TreeCase {
    intptr_t treeType;
    intptr_t lifeMax, lifeTimeMax;
};

inline constexpr TreeCase kTreeCases[] = {
    {4, 82000, 1500}, {0, 0, 0}, {3, 0, 0}, {5, 0, 0}, {-4, 0, 0}, {4 + 256, 0, 0},
};

// The coordinate is a float, as TerrainTile takes it, so the border cases can name exact float
// values.
struct TileCase {
    float coordinate;
    intptr_t tileCount, tileSize;
    // The expected index lies in 0 to tileCount - 1, or is 0 when there is no grid.
    intptr_t tile;
};

// NaN compares false with everything, so only TerrainTile's negated test, !(c >= 0.0), sends it to
// 0.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// With 8 tiles of 512 the grid ends at 4096. 1023.5 / 512 = 1.999 truncates to 1, and 1024 gives
// 2. 4096, 1e30 and infinity clamp to 7. With 3 tiles of 100, 300 equals the end and clamps to 2.
// 65536 * 65536 = 2^32 does not fit 32 bits: 4.2e9 / 65536 = 64086.9 gives 64086, and 5e9 is past
// the end, so it clamps to 65535.
inline constexpr TileCase kTileCases[] = {
    {-0.5f, 8, 512, 0}, {-0.0f, 8, 512, 0}, {0.0f, 8, 512, 0}, {511.9f, 8, 512, 0},
    {0x1.fffffep+8f, 8, 512, 0},  // the float right below 512
    {512.0f, 8, 512, 1}, {1023.5f, 8, 512, 1}, {1024.0f, 8, 512, 2},
    {0x1.fffffep+11f, 8, 512, 7},  // the float right below 4096
    {4096.0f, 8, 512, 7}, {10000.0f, 8, 512, 7}, {1e30f, 8, 512, 7},
    {kInfinity, 8, 512, 7}, {-kInfinity, 8, 512, 0}, {kNaN, 8, 512, 0}, {-1e30f, 8, 512, 0},
    {300.0f, 1, 512, 0}, {600.0f, 1, 512, 0},
    {250.0f, 3, 100, 2}, {299.99f, 3, 100, 2}, {300.0f, 3, 100, 2}, {99.99f, 3, 100, 0},
    // count * size beyond 32 bits
    {1e6f, 65536, 65536, 15}, {4.2e9f, 65536, 65536, 64086}, {5e9f, 65536, 65536, 65535},
    // no grid: no tile but 0
    {100.0f, 0, 512, 0}, {100.0f, -3, 512, 0}, {100.0f, 8, 0, 0}, {100.0f, 8, -512, 0},
};

}  // namespace orv::rules::cases
