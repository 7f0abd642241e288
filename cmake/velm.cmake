# Small helpers shared by every folder's CMakeLists.txt.

# The real files written by other programs that some tests and benchmarks read. They are
# not part of the repository; tests that need them skip when the folder is missing.
get_filename_component(_velm_testdata "${CMAKE_SOURCE_DIR}/../shared/testdata" ABSOLUTE)
set(VELM_TESTDATA_DIR "${_velm_testdata}" CACHE PATH "Folder of the reference files written by other programs")

# velm_add_test(NAME source... LIBS lib...)
# One GoogleTest executable; its cases are registered with CTest one by one.
# Tests run in the build folder with VELM_SOURCE_ROOT, VELM_TESTDATA (the shared
# files written by other programs) and VELM_SUPPORT (support/) in the environment.
function(velm_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform)
  target_compile_definitions(${name} PRIVATE
    VELM_SOURCE_ROOT="${CMAKE_SOURCE_DIR}"
    VELM_TESTDATA="${VELM_TESTDATA_DIR}"
    VELM_SUPPORT="${CMAKE_SOURCE_DIR}/support"
    VELM_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VELM_SOURCE_ROOT=${CMAKE_SOURCE_DIR};VELM_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# velm_add_module(NAME source... LIBS lib...)
# A plug-in module that pwhost loads by name: NAME.pwx beside the programs. Only what
# the module's own sources mark for export (PWRX_EXPORT, PWIN_RESOURCE_MODULE) is
# visible; the static libraries it links keep their symbols inside it, so every module
# has its own copy of their state (and exports nothing from them).
function(velm_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES} ${M_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".pwx"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
endfunction()
