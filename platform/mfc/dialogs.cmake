# pwmfcui: dialogs and controls, driven by the input stream of pwwin.
add_library(pwmfcui SHARED
  ${CMAKE_CURRENT_SOURCE_DIR}/window_system.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/wnd.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/window_calls.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gdi_objects.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/control_factory.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/button.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/static_ctrl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/edit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/combo_box.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/list_box.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tooltip_ctrl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tab_ctrl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialog_script.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialog_transcript.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ddx.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/afx_message_box.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/file_dialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resource_module.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recording_dc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/image_list.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/keyboard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/menu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/list_view.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/list_ctrl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/rich_edit_ctrl.cpp)
target_include_directories(pwmfcui PUBLIC ${CMAKE_SOURCE_DIR}/platform)
target_link_libraries(pwmfcui PUBLIC pwmfc pwwin)

# The test program carries its dialog templates as resources, so it exports them.
velm_add_test(pwmfcui_tests
  tests/dlg_templates.cpp
  tests/dlg_script_test.cpp
  tests/dlg_layout_test.cpp
  tests/dlg_controls_test.cpp
  tests/dlg_boxes_test.cpp
  tests/dlg_resources_test.cpp
  tests/table_dialog.cpp
  tests/dlg_list_test.cpp
  tests/dlg_keys_test.cpp
  tests/dlg_rich_edit_test.cpp
  tests/dlg_host_test.cpp
  LIBS pwmfcui)
set_target_properties(pwmfcui_tests PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(pwmfcui_tests svc_test_resources)

# A module pwhost loads in the tests: the table dialog behind a command.
add_library(mfc_table_module MODULE
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/table_module.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/table_dialog.cpp)
set_target_properties(mfc_table_module PROPERTIES PREFIX "" SUFFIX ".pwx")
target_link_libraries(mfc_table_module PRIVATE pwmfcui pwsdk)
add_dependencies(pwmfcui_tests pwhost mfc_table_module)

# A stand-in for the system's visual-styles library, which this platform lacks, for the
# tests of what draws with it. In a folder of its own, so that no program finds it by
# itself.
add_library(visual_styles_standin MODULE ${CMAKE_CURRENT_SOURCE_DIR}/visual_styles_standin.cpp)
set_target_properties(visual_styles_standin PROPERTIES
  OUTPUT_NAME UxTheme PREFIX "" SUFFIX ".so"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/standin-theme
  CXX_VISIBILITY_PRESET hidden)
target_link_libraries(visual_styles_standin PRIVATE pwmfcui)
set(VELM_STANDIN_THEME "${CMAKE_BINARY_DIR}/standin-theme/UxTheme.so" CACHE INTERNAL "The stand-in visual-styles library")
