// gallop: parses the command line and runs the game.

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "scenes/GameSetUp.h"
#include "scenes/gameplay/RunReport.h"

int main(int argc, char** argv) {
  engine::CommandLine cli = engine::ParseCommandLine(argc, argv);
  if (cli.exitCode) {
    std::fputs(cli.output.c_str(), cli.toStderr ? stderr : stdout);
    return *cli.exitCode;
  }
  engine::Application app(cli.options);
  scenes::SetUpGame(app);
  bool reportFailed = false;
  if (!cli.options.report.empty())
    app.onShutdown.Add([&] { reportFailed = !scenes::WriteReport(app, cli.options.report); });
  int code = app.Run();
  if (reportFailed && code == 0) code = 1;  // the log has said why, once
  return code;
}
