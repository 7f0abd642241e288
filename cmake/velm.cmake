# Small helpers shared by every folder's CMakeLists.txt.

# velm_add_test(NAME source... LIBS lib...)
# One GoogleTest executable; its cases are registered with CTest one by one.
# Tests run in the build folder with VELM_SOURCE_ROOT, VELM_TESTDATA (the shared
# files written by other programs) and VELM_SUPPORT (support/) in the environment.
function(velm_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VELM_SOURCE_ROOT="${CMAKE_SOURCE_DIR}"
    VELM_TESTDATA="${CMAKE_SOURCE_DIR}/testdata"
    VELM_SUPPORT="${CMAKE_SOURCE_DIR}/support"
    VELM_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VELM_SOURCE_ROOT=${CMAKE_SOURCE_DIR};VELM_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
