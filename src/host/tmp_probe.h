/*
 * A timing probe. TmpProbe notes the wall time and the CPU time of this process and its parent
 * when made. Its destructor prints the differences to stderr, and only when TAVIK_GIMP_BENCH is
 * set. CPU time is utime plus stime from /proc/<pid>/stat, turned from clock ticks into
 * milliseconds.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
inline double TmpCpuMs(int pid) {
  char path[64]; std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
  FILE* f = std::fopen(path, "r"); if (!f) return -1;
  char buf[2048]; size_t n = std::fread(buf, 1, sizeof buf - 1, f); buf[n] = 0; std::fclose(f);
  /* Fields are read after the last ')' because the command name before it may itself hold spaces
     or parentheses. */
  char* p = std::strrchr(buf, ')'); if (!p) return -1;
  unsigned long ut = 0, st = 0;
  std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st);
  return (ut + st) * 1000.0 / sysconf(_SC_CLK_TCK);
}
struct TmpProbe {
  const char* what;
  std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
  double self0 = TmpCpuMs(getpid()), gimp0 = TmpCpuMs(getppid());
  explicit TmpProbe(const char* w) : what(w) {}
  ~TmpProbe() {
    if (!std::getenv("TAVIK_GIMP_BENCH")) return;
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "probe %s %.1f ms cpu self %.0f gimp %.0f @%.6f\n", what, us / 1000.0, TmpCpuMs(getpid()) - self0, TmpCpuMs(getppid()) - gimp0, std::chrono::duration<double>(t0.time_since_epoch()).count());
  }
};
#define PROBE(name) TmpProbe probe_##__LINE__(name)
