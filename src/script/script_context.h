#pragma once
// What every group of script commands works on: the run, its canvas window
// once `start` has made it, where `print` writes, and the times of the
// timed commands.
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/run.h"

namespace tavik {

class Form1;

// Raised by a line that cannot be carried out (status 2) or a failed
// expect (status 3).
struct ScriptStop {
  int status;
  std::string message;
};

struct ScriptContext {
  explicit ScriptContext(std::ostream& out);
  ~ScriptContext();

  // Runs action and keeps its time under kind.
  void Timed(const std::string& kind, const std::function<void()>& action);
  // "bench COMMAND count=N median_us=X p99_us=Y max_us=Z" lines.
  std::vector<std::string> BenchLines() const;

  std::ostream& out;  // takes what `print` prints
  Run run;
  std::unique_ptr<Form1> form;                         // none before `start`
  std::map<std::string, std::vector<double>> timings;  // microseconds by kind
};

}  // namespace tavik
