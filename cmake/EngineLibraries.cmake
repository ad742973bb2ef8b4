# OGRE and Bullet, found once for the whole tree. Each is one target that our libraries link:
# orv_ogre (the engine with its terrain, overlay and runtime shader components) and orv_bullet.
# Their headers come in as system headers, so our warnings do not reach them.

find_package(OGRE 1.12 REQUIRED CONFIG)
add_library(orv_ogre INTERFACE)
target_link_libraries(orv_ogre INTERFACE OgreMain OgreTerrain OgreOverlay OgreRTShaderSystem)

# Bullet's own CMake package gives relative include paths; its pkg-config file is sound.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
add_library(orv_bullet INTERFACE)
target_link_libraries(orv_bullet INTERFACE PkgConfig::BULLET)
