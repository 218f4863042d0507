// gallop_fuzz: feeds damaged save files and damaged data files to the game's readers in this
// process, millions of times, and stops at the first input that crashes, hangs, eats memory or
// escapes the readers' own error. Such an input is written to the output folder, to be kept as
// a regression test.
//
//   gallop_fuzz save   [--runs N] [--seed S] [--out DIR]
//   gallop_fuzz assets [--runs N] [--seed S] [--out DIR] [--assets DIR]
//   gallop_fuzz replay save|assets FILE...

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/SaveFile.h"
#include "game/GameAssets.h"
#include "game/core/BrixSaveSystem.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/GenericSaveableObject.h"
#include "game/core/SaveFileAccess.h"
#include "game/core/SaveableEntity.h"
#include "game/core/SerializableVector3.h"
#include "tools/fuzz/Mutator.h"

namespace fs = std::filesystem;
using fuzz::Bytes;
using namespace BRIXTOOLS::DataManagement::SaveSystem;

namespace {

constexpr unsigned kHangSeconds = 10;        // one read taking longer than this is a hang
constexpr long kMemoryLimitKb = 1024 * 1024;  // peak resident memory allowed, 1 GiB

// The input being read now, for the crash and hang handlers (which may only write).
const Bytes* gCurrent = nullptr;
char gCrashFile[4096] = "fuzz-crash.bin";

void WriteCurrent(const char* file) {
  if (!gCurrent) return;
  int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const std::uint8_t* p = gCurrent->data();
  std::size_t left = gCurrent->size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= std::size_t(n);
  }
  ::close(fd);
}

void OnFatal(int sig) {
  WriteCurrent(gCrashFile);
  const char msg[] = "gallop_fuzz: the reader died on an input; it is in the crash file\n";
  ssize_t ignored = ::write(2, msg, sizeof msg - 1);
  (void)ignored;
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void InstallHandlers() {
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGALRM}) ::signal(sig, OnFatal);
}

long PeakMemoryKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- the save reader -----------------------------------------------------------------------

// A world with the saveable pieces the game ships: the toolkit's data manager and a movable
// object. Decoded files are restored into it, so the whole road from bytes to state is covered.
struct SaveTarget {
  engine::World world;
  GameData data;
  std::vector<SaveableEntity*> entities;
  std::vector<Bytes> seeds;

  SaveTarget() {
    data.minMaxCoins = {0, 100000};
    engine::SceneObject& toolkit = world.CreateObject("toolkit");
    toolkit.AddComponent<SaveableEntity>().uniqueIdentifier = "toolkit";
    toolkit.AddComponent<BRIXTOOLS::Core::GameDataManager>().gameData = &data;
    engine::SceneObject& crate = world.CreateObject("crate");
    crate.AddComponent<SaveableEntity>().uniqueIdentifier = "crate";
    crate.AddComponent<GenericSaveableObject>();
    for (engine::SceneObject* o : world.AllObjects(true))
      if (auto* e = o->GetComponent<SaveableEntity>()) entities.push_back(e);

    // Seeds: what the game writes, from one entity to many.
    engine::SaveDict state;
    for (SaveableEntity* e : entities) state.insert_or_assign(e->uniqueIdentifier, e->CaptureState());
    seeds.push_back(engine::EncodeSave(state));
    state.insert_or_assign("currentSceneBuildIndex", std::int32_t(4));
    for (int i = 0; i < 12; ++i)
      state.insert_or_assign("decoration" + std::to_string(i),
                             engine::SaveDict{{"BRIXTOOLS.DataManagement.SaveSystem.GenericSaveableObject",
                                               engine::SaveDict{{"position", SerializableVector3({float(i), 0.5f, -3.25f}).ToSave()},
                                                                {"rotation", SerializableVector3({0, 45.0f * float(i), 0}).ToSave()}}}});
    seeds.push_back(engine::EncodeSave(state));
    seeds.push_back(engine::EncodeSave({{"name", "x"}, {"list", engine::SaveRecord{"T", {{"a", 1.0f}}}}}));
  }

  // Returns an empty string when the input was handled as it should be.
  std::string Run(const Bytes& input) {
    std::string reason;
    std::optional<engine::SaveDict> dict = engine::DecodeSave(input, &reason);
    if (!dict) return reason.empty() ? "refused without a reason" : "";
    // What reads must write and read back to the same bytes.
    Bytes once = engine::EncodeSave(*dict);
    std::optional<engine::SaveDict> again = engine::DecodeSave(once, &reason);
    if (!again) return "a decoded graph did not read back: " + reason;
    if (engine::EncodeSave(*again) != once) return "a decoded graph read back different";
    RestoreEntities(entities, *dict, "fuzz");
    return "";
  }
};

// --- the data-asset reader -----------------------------------------------------------------

struct AssetTarget {
  std::map<std::string, std::string> files;  // every shipped data file, by name
  std::vector<std::string> names;
  std::vector<Bytes> seeds;
  std::size_t mutated = 0;  // the file standing in for the input this run

  explicit AssetTarget(const fs::path& folder) {
    for (auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file() && e.path().extension() == ".json") {
        std::string name = fs::relative(e.path(), folder).string();
        Bytes b = ReadFile(e.path());
        files[name] = std::string(b.begin(), b.end());
        names.push_back(name);
        seeds.push_back(std::move(b));
      }
  }

  // The whole start-up load with one file replaced by the input.
  std::string Run(const Bytes& input) {
    engine::AssetLibrary library;
    game::RegisterAssetTypes(library);
    try {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == mutated) library.LoadText(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), names[i]);
        else library.LoadText(files[names[i]], names[i]);
      }
      library.ResolveAll();
      library.EnableAll();
      library.DisableAll();
    } catch (const engine::AssetError& e) {
      if (e.file().empty() || std::string(e.reason()).empty()) return std::string("an error without a file or reason: ") + e.what();
    } catch (const std::exception& e) {
      return std::string("escaped as a bare exception: ") + e.what();
    }
    return "";
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage: gallop_fuzz save|assets [--runs N] [--seed S] [--out DIR] [--assets DIR]\n"
               "       gallop_fuzz replay save|assets FILE...\n");
  return 2;
}

template <class Target>
int Fuzz(Target& target, std::uint64_t runs, std::uint64_t seed, const fs::path& out, bool text, const char* what) {
  fuzz::Mutator mutator(seed);
  std::snprintf(gCrashFile, sizeof gCrashFile, "%s", (out / (std::string(what) + "-crash.bin")).c_str());
  auto start = std::chrono::steady_clock::now();
  std::uint64_t refused = 0;
  for (std::uint64_t run = 0; run < runs; ++run) {
    std::size_t pick = std::size_t(run % target.seeds.size());
    if constexpr (requires { target.mutated; }) target.mutated = pick;
    const Bytes& other = target.seeds[std::size_t((run / 7) % target.seeds.size())];
    Bytes input = mutator.Mutate(target.seeds[pick], other, text);
    gCurrent = &input;
    ::alarm(kHangSeconds);
    std::string fault = target.Run(input);
    ::alarm(0);
    gCurrent = nullptr;
    if (!fault.empty()) {
      fs::path file = out / (std::string(what) + "-finding.bin");
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
      std::printf("run %llu: %s (input kept in %s)\n", (unsigned long long)run, fault.c_str(), file.c_str());
      return 1;
    }
    (void)refused;
    if (PeakMemoryKb() > kMemoryLimitKb) {
      std::printf("run %llu: peak memory %ld KiB passed the limit\n", (unsigned long long)run, PeakMemoryKb());
      return 1;
    }
    if ((run + 1) % 250000 == 0) {
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("%s: %llu runs, %.0f runs/s, peak memory %ld KiB\n", what, (unsigned long long)(run + 1), double(run + 1) / s,
                  PeakMemoryKb());
      std::fflush(stdout);
    }
  }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %llu runs in %.1f s, no finding; peak memory %ld KiB\n", what, (unsigned long long)runs, s, PeakMemoryKb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string mode = argv[1];
  std::uint64_t runs = 1000000, seed = 1;
  fs::path out = ".", assets = engine::AssetLibrary::DefaultFolder();
  std::vector<fs::path> replay;
  std::string replayKind;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--runs") runs = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--seed") seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (a == "--out") out = next();
    else if (a == "--assets") assets = next();
    else if (mode == "replay" && replayKind.empty()) replayKind = a;
    else if (mode == "replay") replay.push_back(a);
    else return Usage();
  }
  engine::Log::SetEnabled(false);  // a damaged file is logged on every run otherwise
  InstallHandlers();

  if (mode == "replay") {
    int bad = 0;
    for (const fs::path& p : replay) {
      Bytes input = ReadFile(p);
      gCurrent = &input;
      std::string fault;
      if (replayKind == "save") {
        SaveTarget t;
        fault = t.Run(input);
      } else {
        AssetTarget t(assets);
        for (t.mutated = 0; t.mutated < t.names.size() && fault.empty(); ++t.mutated) fault = t.Run(input);
      }
      std::printf("%s: %s\n", p.c_str(), fault.empty() ? "handled" : fault.c_str());
      bad += !fault.empty();
    }
    return bad ? 1 : 0;
  }
  if (mode == "save") {
    SaveTarget target;
    return Fuzz(target, runs, seed, out, false, "save");
  }
  if (mode == "assets") {
    AssetTarget target(assets);
    if (target.seeds.empty()) {
      std::fprintf(stderr, "gallop_fuzz: no data files under %s\n", assets.c_str());
      return 2;
    }
    return Fuzz(target, runs, seed, out, true, "assets");
  }
  return Usage();
}
