#pragma once
// `--level N`: makes level N of the championship current before the first scene, as a level
// button would. The reason it cannot, or empty.

#include <string>

namespace engine {
struct Options;
}

namespace scenes {

std::string ApplyStartLevel(const engine::Options& options);

}  // namespace scenes
