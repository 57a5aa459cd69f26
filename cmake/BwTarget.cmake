# bw_target(<target>) gives every target of the project the same language standard, warnings and sanitizers.
function(bw_target target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra -pedantic -Wshadow -Wnon-virtual-dtor)
    if(BW_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(BW_UNITY)
        # A batch compiles eight sources as one: their shared headers are read and their templates built once,
        # which roughly thirds the compile time. gcc takes the coroutine frames of the batch's later sources for
        # types of a header and warns that they use file-local types; they are still one source's own.
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    if(BW_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# bw_unity_alone(<source>...): sources of the current folder that a unity build compiles on their own, because they
# define a file-local name (in an unnamed namespace, or static) that another source of the folder defines too.
function(bw_unity_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Precompiled headers (BW_PCH): the standard library and glm for every library, plus GoogleTest for every test. One
# header is compiled per kind and shared: libraries reuse bw_core's, tests reuse bw_test_support's. Every target of
# the project has the same flags (bw_target), which sharing needs.
set(BW_LIBRARY_PCH <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(BW_TEST_PCH ${BW_LIBRARY_PCH} <filesystem> <map> <gtest/gtest.h> <gmock/gmock.h>)

# bw_library(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...]): one static library per source folder.
# Sources are given relative to the folder; headers are included as "platform/core/Log.h" etc. from src/.
function(bw_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    bw_target(${name})
    if(BW_PCH)
        if(name STREQUAL "bw_core")
            target_precompile_headers(bw_core PRIVATE ${BW_LIBRARY_PCH})
        elseif(TARGET bw_core)
            target_precompile_headers(${name} REUSE_FROM bw_core)
        endif()
    endif()
endfunction()

# bw_test_flags(<target>): BW_TEST_FLAGS on a target made of test code. Tests run little code of their own, so they
# are compiled for speed of compiling; the libraries under test keep the build type's optimisation.
function(bw_test_flags target)
    if(BW_TEST_FLAGS)
        separate_arguments(flags UNIX_COMMAND "${BW_TEST_FLAGS}")
        target_compile_options(${target} PRIVATE ${flags})
    endif()
endfunction()

# bw_test(<name> SOURCES ... DEPS ...): one GoogleTest executable, its tests discovered into ctest.
function(bw_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} bw_test_support GTest::gtest_main GTest::gmock)
    bw_target(${name})
    bw_test_flags(${name})
    if(BW_PCH)
        target_precompile_headers(${name} REUSE_FROM bw_test_support)
    endif()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "BW_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content;SDL_AUDIODRIVER=dummy;BW_ROOM_LOCAL_PORT=0"
                         DISCOVERY_TIMEOUT 60)
endfunction()

# bw_bench(<name> SOURCES ... DEPS ...): one Google Benchmark program; ctest runs it once at a tiny size.
function(bw_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} bw_bench_support)
    bw_target(${name})
    if(BW_BUILD_TESTS)
        add_test(NAME ${name}.Smoke COMMAND ${name} --benchmark_min_time=0.001 --bw_tiny)
        set_tests_properties(${name}.Smoke PROPERTIES
            ENVIRONMENT "BW_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content;BW_BENCH_TINY=1" LABELS bench)
    endif()
endfunction()
