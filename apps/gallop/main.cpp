// gallop: parses the command line and runs the game.

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "game/GameAssets.h"
#include "game/core/SceneType.h"
#include "scenes/Scenes.h"
#include "scenes/gameplay/RunReport.h"
#include "scenes/gameplay/StartLevel.h"

int main(int argc, char** argv) {
  engine::CommandLine cli = engine::ParseCommandLine(argc, argv);
  if (cli.exitCode) {
    std::fputs(cli.output.c_str(), cli.toStderr ? stderr : stdout);
    return *cli.exitCode;
  }
  engine::Application app(cli.options);
  app.registerAssetTypes = game::RegisterAssetTypes;
  app.registerScenes = scenes::RegisterScenes;
  app.firstScene = SceneName(SceneType::MainMenu);
  app.beforeFirstScene = [&app] { return scenes::ApplyStartLevel(app.options()); };
  bool reportFailed = false;
  if (!cli.options.report.empty())
    app.onShutdown.Add([&] { reportFailed = !scenes::WriteReport(app, cli.options.report); });
  int code = app.Run();
  if (reportFailed && code == 0) code = 1;  // the log has said why, once
  return code;
}
