# The editor side of pwsdk: commands, modules and entry points, user input, selection,
# system variables, file search, output, progress meter, documents.
target_sources(pwsdk PRIVATE
  ed/cm_color.cpp
  ed/cmd_stack.cpp
  ed/docman.cpp
  ed/ed_failure.cpp
  ed/ed_host.cpp
  ed/ed_input.cpp
  ed/ed_jig.cpp
  ed/ed_lisp.cpp
  ed/ed_menu.cpp
  ed/ed_parse.cpp
  ed/ed_progress.cpp
  ed/ed_select.cpp
  ed/ed_sysvar.cpp
  ed/ed_view.cpp
  ed/rx_app.cpp
  ed/rx_entry.cpp
  ed/rx_registry.cpp
  ed/ut_printf.cpp)

velm_add_test(pwsdk_ed_tests
  tests/ed_color_test.cpp
  tests/ed_commands_test.cpp
  tests/ed_input_test.cpp
  tests/ed_jig_test.cpp
  tests/ed_lisp_test.cpp
  tests/ed_menu_test.cpp
  tests/ed_parse_test.cpp
  tests/ed_select_test.cpp
  tests/ed_view_test.cpp
  tests/ed_session_test.cpp
  LIBS pwsdk)
