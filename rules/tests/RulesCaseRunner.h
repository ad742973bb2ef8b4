// Runs the case table against a bound library and reports each case as passed or failed with
// a description, so a gtest and a plain driver can share it.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "rules/client/RulesApi.h"
#include "RulesCases.h"

namespace orv::rules::cases {

// The format attribute lets the compiler check each Describe call's arguments against its format
// string, so an argument that does not match its conversion is reported when the file is compiled.
inline std::string Describe(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline std::string Describe(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a description longer than 255 characters and still ends it with a terminator,
    // so an overlong description is shortened and never overflows text.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// intptr_t is a different type in the 64-bit and the 32-bit builds; widening every integer to long
// long lets one %lld conversion serve both builds.
inline long long Wide(intptr_t value) { return static_cast<long long>(value); }

inline uint64_t Bits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// report(bool passed, const std::string& description) is called once per case.
template <class Report>
void RunRulesCases(const RulesApi& api, Report&& report) {
    for (const NameCase& c : kNameCases) {
        const char* name = api.TasteZuText(c.code);
        // A null name is a failure and is printed as "(null)", because handing null to %s is
        // undefined.
        const bool ok = name != nullptr && std::strcmp(name, c.name) == 0;
        report(ok, Describe("TasteZuText(%lld) = \"%s\", expected \"%s\"", Wide(c.code),
                            name != nullptr ? name : "(null)", c.name));
    }
    for (const MeshIdCase& c : kMeshIdCases) {
        const intptr_t id = api.ReturnMeshID(c.treeType, c.part, c.branch);
        report(id == c.identifier, Describe("ReturnMeshID(%lld, %lld, %lld) = %lld, expected %lld",
                                            Wide(c.treeType), Wide(c.part), Wide(c.branch), Wide(id),
                                            Wide(c.identifier)));
    }
    for (const OffsetCase& c : kOffsetCases) {
        const double offset = api.GetUrPosition(c.identifier, c.axis);
        // For example, a library answering -0.0 for 19001 on axis 1 fails here, although -0.0 ==
        // 0.0 is true.
        report(Bits(offset) == Bits(c.offset),
               Describe("GetUrPosition(%lld, %d) = %.17g, expected %.17g", Wide(c.identifier), c.axis,
                        offset, c.offset));
    }
    for (const LifeCase& c : kObjectLifeCases) {
        const intptr_t life = api.ObjektLebenMax(c.identifier);
        report(life == c.lifeMax, Describe("ObjektLebenMax(%lld) = %lld, expected %lld", Wide(c.identifier),
                                           Wide(life), Wide(c.lifeMax)));
    }
    // Each tree case gives two reports, one per function, which is why the gtest counts kTreeCases
    // twice.
    for (const TreeCase& c : kTreeCases) {
        const intptr_t life = api.BaumLebenMax(c.treeType);
        report(life == c.lifeMax, Describe("BaumLebenMax(%lld) = %lld, expected %lld", Wide(c.treeType),
                                           Wide(life), Wide(c.lifeMax)));
        const intptr_t time = api.BaumLebenZeitMax(c.treeType);
        report(time == c.lifeTimeMax, Describe("BaumLebenZeitMax(%lld) = %lld, expected %lld",
                                               Wide(c.treeType), Wide(time), Wide(c.lifeTimeMax)));
    }
    for (const TileCase& c : kTileCases) {
        const intptr_t tile = api.TerrainTile(c.coordinate, c.tileCount, c.tileSize);
        // The float is widened to double for printing; nine significant digits are enough to print
        // any float so that it reads back as the same value.
        report(tile == c.tile, Describe("TerrainTile(%.9g, %lld, %lld) = %lld, expected %lld",
                                        static_cast<double>(c.coordinate), Wide(c.tileCount),
                                        Wide(c.tileSize), Wide(tile), Wide(c.tile)));
    }
}

}  // namespace orv::rules::cases
