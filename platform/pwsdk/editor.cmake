# The editor side of pwsdk: commands, modules and entry points, user input, selection,
# system variables, file search, output, progress meter, documents.
target_sources(pwsdk PRIVATE
  cm_color.cpp
  cmd_stack.cpp
  docman.cpp
  ed_failure.cpp
  ed_host.cpp
  ed_input.cpp
  ed_jig.cpp
  ed_lisp.cpp
  ed_menu.cpp
  ed_parse.cpp
  ed_progress.cpp
  ed_select.cpp
  ed_sysvar.cpp
  ed_view.cpp
  rx_app.cpp
  rx_entry.cpp
  rx_registry.cpp
  ut_printf.cpp)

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
