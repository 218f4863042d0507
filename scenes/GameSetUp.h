#pragma once
// What makes an application the game: its data types, its scenes, the first scene, the start
// level and the pieces every scene shares. The program's main and tests that run the whole game
// in-process set it up the same way.

namespace engine {
class Application;
}

namespace scenes {
void SetUpGame(engine::Application& app);  // before app.Start() / app.Run()
}
