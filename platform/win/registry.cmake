# The host's read-only registry, read from the key file given to pwhost.
target_sources(pwwin PRIVATE registry.cpp)

velm_add_test(pwwin_registry_tests
  tests/registry_test.cpp
  LIBS pwwin)
