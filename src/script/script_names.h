#pragma once
// The names that `print` and `expect` know.
#include <optional>
#include <string>

namespace tavik {

class Form1;
struct Run;

// Whether a name can be printed at all (checked before the script runs).
bool IsKnownName(const std::string& name);

// The value of a name as `print` shows it; nothing when the name is known but
// cannot be read now (e.g. a pixel outside the image).
std::optional<std::string> ReadName(const std::string& name, Run& run, Form1& form);

// Number formats of the printed values.
std::string FormatFloat(float value);
std::string FormatBool(bool value);

}  // namespace tavik
