// Exports return a failure value where the host's automation raises an error: nothing
// throws across a library's exported functions.
#pragma once

#include <exception>
#include <utility>

// Runs an export's body and returns what it returns; an exception becomes the export's
// failure value, after cleanUp() has undone what the body left half made.
template <typename R, typename Body, typename CleanUp>
R guardExport(R failure, Body&& body, CleanUp&& cleanUp) {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception&) {
    std::forward<CleanUp>(cleanUp)();
    return failure;
  }
}

template <typename R, typename Body>
R guardExport(R failure, Body&& body) {
  return guardExport(failure, std::forward<Body>(body), [] {});
}
