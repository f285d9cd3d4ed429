# Shared settings for every target: warnings, precompiled Qt headers, tests.

function(vs_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VS_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The Qt modules a library below the window floor links: PrintSupport brings Gui with it, for
# QPainter and QPrinter, but no widget. Qt Network may join them where a library needs it.
set(VS_BELOW_WINDOWS_QT Qt6::Core Qt6::Gui Qt6::Sql Qt6::PrintSupport)

# Two precompiled headers serve every library (and one every test, in tests/support): a copy per
# target cost some 300 MB of disk and half a minute of compiling each. The window libraries and
# the subsystems not yet split into engine and windows share the one with QtWidgets; the
# libraries below the window floor share one without it.
add_library(vs_pch OBJECT ${PROJECT_SOURCE_DIR}/src/platform/QtPch.cpp)
target_link_libraries(vs_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_precompile_headers(vs_pch PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/QtPch.h)
vs_warnings(vs_pch)

add_library(vs_engine_pch OBJECT ${PROJECT_SOURCE_DIR}/src/platform/QtEnginePch.cpp)
target_link_libraries(vs_engine_pch PRIVATE ${VS_BELOW_WINDOWS_QT})
target_precompile_headers(vs_engine_pch PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/QtEnginePch.h)
vs_warnings(vs_engine_pch)

# vs_add_library(<name> [BELOW_WINDOWS] SOURCES ... DEPS ...): one static library per subsystem
# folder. BELOW_WINDOWS puts it below the window floor: it compiles with the precompiled header
# without QtWidgets, and the floor check (scripts/check-window-floor, run by the tests) fails
# when one of its objects includes a Widgets header or needs a symbol of Qt Widgets or of any
# library not declared below the floor.
function(vs_add_library name)
    cmake_parse_arguments(ARG "BELOW_WINDOWS" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_BELOW_WINDOWS)
        target_precompile_headers(${name} REUSE_FROM vs_engine_pch)
        set_property(GLOBAL APPEND PROPERTY VS_BELOW_WINDOWS_LIBRARIES ${name})
    else()
        target_precompile_headers(${name} REUSE_FROM vs_pch)
        set_property(GLOBAL APPEND PROPERTY VS_ABOVE_FLOOR_LIBRARIES ${name})
    endif()
    vs_warnings(${name})
endfunction()

# Writes the list the floor check reads: each library below the window floor with its archive
# and objects, each library above it with its archive, and Qt Widgets itself. Called once every
# library is defined.
function(vs_write_window_floor_list file)
    get_property(below GLOBAL PROPERTY VS_BELOW_WINDOWS_LIBRARIES)
    get_property(above GLOBAL PROPERTY VS_ABOVE_FLOOR_LIBRARIES)
    set(lines "widgets $<TARGET_FILE:Qt6::Widgets>\n")
    foreach(library IN LISTS above)
        string(APPEND lines "above ${library} $<TARGET_FILE:${library}>\n")
    endforeach()
    foreach(library IN LISTS below)
        string(APPEND lines "below ${library} $<TARGET_FILE:${library}>\n")
        string(APPEND lines "objects ${library} $<JOIN:$<TARGET_OBJECTS:${library}>, >\n")
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${lines}")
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
