# Shared settings for every target: warnings, precompiled Qt headers, tests.

function(vs_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VS_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# One precompiled header serves every library (and one every test, in tests/support): a copy
# per target cost some 300 MB of disk and half a minute of compiling each.
add_library(vs_pch OBJECT ${PROJECT_SOURCE_DIR}/src/platform/QtPch.cpp)
target_link_libraries(vs_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_precompile_headers(vs_pch PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/QtPch.h)
vs_warnings(vs_pch)

# vs_add_library(<name> SOURCES ... DEPS ...): one static library per subsystem folder.
function(vs_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM vs_pch)
    vs_warnings(${name})
endfunction()

# vs_add_test(<name> SOURCES ... DEPS ... [LOCK <resource>]): one GoogleTest executable, run
# headless; tests of executables naming the same resource never run at the same time.
function(vs_add_test name)
    cmake_parse_arguments(ARG "" "LOCK" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vs_testsupport GTest::gtest Qt6::Test)
    target_precompile_headers(${name} REUSE_FROM vs_test_pch)
    vs_warnings(${name})
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_LOCK)
        list(APPEND properties RESOURCE_LOCK ${ARG_LOCK})
    endif()
    gtest_discover_tests(${name} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
endfunction()
