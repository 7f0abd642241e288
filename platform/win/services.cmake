# Windows services: module loading and resources, bitmaps and fonts, system colours and
# metrics, message boxes, shell open and help, paths, local time, registry calls, the
# clipboard, the user's regional settings and the large blocks of record pools.
target_sources(pwwin PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/module.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resources.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gdi.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bmp_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/system_metrics.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/message_box.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/command_failure.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/paths.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/file_read.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/file_replace.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/memory_blocks.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/environment.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/files.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/local_time.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reg_api.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/clipboard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/locale.cpp)

# Libraries the tests load by name: one with resources, one without that depends on it.
add_library(svc_test_resources SHARED tests/svc_test_resources.cpp)
target_include_directories(svc_test_resources PRIVATE ${CMAKE_SOURCE_DIR}/platform)
add_library(svc_test_plain MODULE tests/svc_test_plain.cpp)
target_link_libraries(svc_test_plain PRIVATE svc_test_resources)

velm_add_test(pwwin_services_tests
  tests/svc_module_test.cpp
  tests/svc_registry_api_test.cpp
  tests/svc_services_test.cpp
  tests/file_read_test.cpp
  tests/file_replace_test.cpp
  tests/memory_blocks_test.cpp
  tests/command_failure_test.cpp
  tests/svc_clipboard_test.cpp
  tests/svc_gdi_pixels_test.cpp
  LIBS pwwin)
add_dependencies(pwwin_services_tests svc_test_resources svc_test_plain)
