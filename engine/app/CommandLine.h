#pragma once
// The command line of gallop. A bad argument gives a one-line reason, the usage and exit code 2.

#include <optional>
#include <string>

#include "engine/app/Options.h"

namespace engine {

struct CommandLine {
  Options options;
  std::optional<int> exitCode;  // set when the run should stop now (help, version, bad argument)
  std::string output;           // what to print before stopping
  bool toStderr = false;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace engine
