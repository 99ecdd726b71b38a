/*
 * Keeps the state shared by the script command groups and times their commands. Timed runs an
 * action, measures it on the steady clock and appends the microseconds under its kind. BenchLines
 * later turns each kind's list into one summary line.
 */
#include "script/script_context.h"

#include <chrono>
#include <cstdio>

#include "core/percentile.h"
#include "window/form1.h"

namespace tavik {

ScriptContext::ScriptContext(std::ostream& out) : out(out) {}

ScriptContext::~ScriptContext() = default;

void ScriptContext::Timed(const std::string& kind, const std::function<void()>& action) {
  const auto begin = std::chrono::steady_clock::now();
  action();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
  timings[kind].push_back(spent.count());
}

std::vector<std::string> ScriptContext::BenchLines() const {
  std::vector<std::string> lines;
  for (const auto& [kind, values] : timings) {
    char text[200];
    // Percentile at 1.0 is printed as the max. The lines come out in kind name order because
    // timings is a std::map.
    std::snprintf(text, sizeof text, "bench %s count=%zu median_us=%.1f p99_us=%.1f max_us=%.1f",
                  kind.c_str(), values.size(), Percentile(values, 0.5), Percentile(values, 0.99),
                  Percentile(values, 1.0));
    lines.push_back(text);
  }
  return lines;
}

}  // namespace tavik
