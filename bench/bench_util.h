// What the benchmarks share: wall-clock time, the peak memory of the process, and a
// step run in a child process so that its peak memory is its own.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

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

// Starts the peak memory afresh from what the process holds now, so that a step's own
// peak can be told from what was there before it; false when the system cannot.
inline bool resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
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

// Runs a step in a child process and hands what it returns (plain data, no pointers)
// back to the parent; `failed` when the child cannot start or does not finish.
template <class T>
T fromChild(const std::function<T()>& step, const T& failed) {
  static_assert(std::is_trivially_copyable_v<T>);
  void* page = ::mmap(nullptr, sizeof(T) + sizeof(bool), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return failed;
  auto* out = new (page) T(failed);
  auto* done = new (static_cast<char*>(page) + sizeof(T)) bool(false);
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    *out = step();
    *done = true;
    std::fflush(stdout);
    ::_exit(0);
  }
  if (pid > 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  const T result = pid > 0 && *done ? *out : failed;
  ::munmap(page, sizeof(T) + sizeof(bool));
  return result;
}

// A step's time and the memory it added: its peak resident memory less what the
// process held when it began.
struct Measured {
  double seconds = __builtin_nan("");
  long addedKb = -1;
};

// Runs a step that returns its timed seconds in a child process; NaN seconds when the
// child fails.
inline Measured measuredInChild(const std::function<double()>& step) {
  return fromChild<Measured>(
      [&] {
        resetPeak();
        const long before = peakKilobytes();
        const double s = step();
        return Measured{s, peakKilobytes() - before};
      },
      Measured{});
}

// The least time and the least added memory of several runs.
inline Measured leastMeasured(int runs, const std::function<double()>& step) {
  Measured least{__builtin_inf(), -1};
  for (int i = 0; i < runs; ++i) {
    const Measured m = measuredInChild(step);
    if (m.seconds == m.seconds && m.seconds < least.seconds) least.seconds = m.seconds;
    if (m.addedKb >= 0 && (least.addedKb < 0 || m.addedKb < least.addedKb)) least.addedKb = m.addedKb;
  }
  return least;
}

// Runs a step that returns a number (seconds, say) in a child process and returns that
// number to the parent; NaN when the child fails.
inline double valueFromChild(const std::function<double()>& step) { return measuredInChild(step).seconds; }

// The least of several runs of valueFromChild: on a busy machine the least is the step's own.
inline double leastFromChildren(int runs, const std::function<double()>& step) {
  return leastMeasured(runs, step).seconds;
}

// A program run to its end: its wall time, its peak resident memory (kB) and how it ended.
struct ProcessRun {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;  // exit status 0
  bool timedOut = false;
};

// Runs a program (args[0] a path) in a folder, what it prints going to the file `log`
// there; killed when it runs longer than `timeout` seconds.
inline ProcessRun runProcess(const std::vector<std::string>& args, const std::string& folder, const std::string& log,
                             double timeout) {
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::close(out);
    }
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProcessRun run;
  if (pid < 0) return run;
  int status = 0;
  rusage usage{};
  for (;;) {
    if (::wait4(pid, &status, WNOHANG, &usage) == pid) break;
    if (seconds(start) > timeout) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  run.seconds = seconds(start);
  run.peakKb = usage.ru_maxrss;
  run.ok = !run.timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Prints one step timed at two sizes and how the time grew against the size: a growth
// near the size ratio is linear, near its square quadratic.
inline void printGrowth(const char* name, long small, double smallSeconds, long large, double largeSeconds) {
  std::printf("%-44s n=%-8ld %9.4f s   n=%-8ld %9.4f s   time x%.2f for n x%.2f\n", name, small, smallSeconds, large,
              largeSeconds, largeSeconds / smallSeconds, static_cast<double>(large) / static_cast<double>(small));
}

}  // namespace bench
