#include "RulesOffsets.h"

#include "rules/client/RulesApi.h"

#include <stdexcept>
#include <string>

namespace orv::assetgen {
namespace {

constexpr std::intptr_t LindenTreeType = 4;
// The library's part numbers: branches are part 0 with their index.
constexpr std::intptr_t BranchPart = 0;
constexpr std::intptr_t RootPart = 1;
constexpr std::intptr_t TrunkPart = 2;
constexpr std::intptr_t LeavesPart = 3;

}  // namespace

LindenOffsets ReadLindenOffsets(const std::filesystem::path& rulesLibrary) {
    rules::RulesApi api;
    std::string error;
    // A path with a folder in it bypasses the library search: the build names the file it made.
    const std::string file = rulesLibrary.has_parent_path() ? rulesLibrary.string() : "./" + rulesLibrary.string();
    if (!rules::LoadRulesLibrary(file.c_str(), api, &error))
        throw std::runtime_error("cannot load the rules library " + rulesLibrary.string() + ": " + error);

    std::intptr_t ids[LindenPartCount] = {api.ReturnMeshID(LindenTreeType, RootPart, 0),
                                          api.ReturnMeshID(LindenTreeType, TrunkPart, 0),
                                          api.ReturnMeshID(LindenTreeType, LeavesPart, 0)};
    for (int k = 0; k < 6; ++k) ids[3 + k] = api.ReturnMeshID(LindenTreeType, BranchPart, k);
    LindenOffsets offsets;
    for (int i = 0; i < LindenPartCount; ++i) {
        if (ids[i] == 0) throw std::runtime_error("the rules library knows no linden part " + std::to_string(i));
        offsets[static_cast<std::size_t>(i)] = {api.GetUrPosition(ids[i], 0), api.GetUrPosition(ids[i], 1),
                                                api.GetUrPosition(ids[i], 2)};
    }
    return offsets;
}

}  // namespace orv::assetgen
