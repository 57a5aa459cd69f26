# Every library comes from Debian's packages (scripts/install-deps). See the README for the list.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(simdjson REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
if(NOT TARGET recast::Recast)
    add_library(recast::Recast UNKNOWN IMPORTED)
    set_target_properties(recast::Recast PROPERTIES IMPORTED_LOCATION ${RECAST_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
    add_library(recast::Detour UNKNOWN IMPORTED)
    set_target_properties(recast::Detour PROPERTIES IMPORTED_LOCATION ${DETOUR_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endif()

# The command line of the game and its tools.
find_package(CLI11 CONFIG REQUIRED)

# The desktop front end only; the headless build needs none of these.
find_package(SDL2 CONFIG)
find_package(OpenGL)
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)

if(BW_BUILD_TESTS)
    find_package(GTest REQUIRED CONFIG)
    include(GoogleTest)
endif()
if(BW_BUILD_BENCH)
    find_package(benchmark REQUIRED CONFIG)
endif()
