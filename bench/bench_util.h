// What the benchmarks share: wall-clock time, the peak memory of the process, and a
// step run in a child process so that its peak memory is its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// Wall-clock seconds since a moment.
inline double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Wall-clock seconds that f takes.
template <class F>
double timed(F&& f) {
  const Clock::time_point start = Clock::now();
  f();
  return seconds(start);
}

// Peak resident memory of the process so far (VmHWM), kB; -1 when it cannot be read.
inline long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Runs a step in a child process; the child then prints the step's name, padded to
// `width`, and its peak memory.
inline void runChild(const char* name, int width, const std::function<void()>& step) {
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    step();
    std::printf("%-*s peak memory %8ld kB\n", width, name, peakKilobytes());
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace bench
