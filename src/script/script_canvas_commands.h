#pragma once
// Session-script commands of the canvas window and the run: `client`, the
// pointer and key events, `paint`, the Options menu's `stabiliser` and
// `pressure`, `close`, `save`, `print` and `expect`.
#include <string>

#include "script/script_context.h"
#include "script/script_parser.h"

namespace tavik {

class ScriptCanvasCommands {
 public:
  explicit ScriptCanvasCommands(ScriptContext& context) : context_(context) {}

  // Answers the lines it knows (true); they come after start.
  bool Command(const ScriptLine& line);

 private:
  void Pointer(const ScriptLine& line);
  void Key(const ScriptLine& line);
  void Options(const ScriptLine& line);  // stabiliser and pressure
  void Close(const ScriptLine& line);
  void Save(const ScriptLine& line);
  void Print(const ScriptLine& line);
  void Expect(const ScriptLine& line);
  std::string Read(const ScriptLine& line, const std::string& name);

  ScriptContext& context_;
};

}  // namespace tavik
