# zstd, for the undo history's packed copies of heights and blend values. Found through
# pkg-config, as one target our libraries link: orv_zstd.

find_package(PkgConfig REQUIRED)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET GLOBAL libzstd)
add_library(orv_zstd INTERFACE)
target_link_libraries(orv_zstd INTERFACE PkgConfig::ZSTD)
