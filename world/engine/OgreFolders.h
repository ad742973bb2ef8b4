#pragma once

// Where the installed OGRE keeps its plugins and its media; the build takes both from OGRE's
// own CMake package.

namespace orv::world {

inline constexpr const char* kOgrePluginFolder = ORV_OGRE_PLUGIN_DIR "/";
inline constexpr const char* kOgreMediaFolder = ORV_OGRE_MEDIA_DIR "/";

}  // namespace orv::world
