/*
 * Collects horses, tips and pictures from the asset library once, then returns a function that
 * turns a serial number into an advert. The serial alone decides the result: its remainder by 3
 * picks the kind (horse, care or tip), and the serial divided by 3 steps through that kind's list,
 * wrapping at the end. The collected content sits in one shared block that the returned function
 * keeps alive, so the library is not searched again for each advert.
 */
#include "scenes/ads/AdCreatives.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "game/core/LoadingScreensSO.h"
#include "game/racing/RacerDataSO.h"
#include "scenes/loading/HorsePortraits.h"
#include "scenes/loading/LoadingArt.h"

namespace scenes {
namespace {

using engine::Color;
using engine::ads::AdKind;
using engine::ads::Creative;

struct Care {
  const char* headline;
  const char* body;
  Color background;
};

const Care kCare[] = {
    {"Feeding time!", "Pour the oats just right and watch your horse's energy climb.", {0.55f, 0.35f, 0.15f, 1}},
    {"A bath and a brush", "Soap, shower and a good grooming: love goes up with every stroke.", {0.15f, 0.4f, 0.6f, 1}},
    {"Clean paddock, happy horse", "Clear the paddock and muck out the stall for a healthy stable.", {0.25f, 0.45f, 0.2f, 1}},
};

}  // namespace

engine::ads::CreativeSource MakeCreativeSource(const engine::AssetLibrary& library) {
  struct Horse {
    std::string name;
    int price;
    // The skin's colour, or a plain brown when the racer has no skin. It is scaled and shifted for
    // the background, so a white coat of 1, 1, 1 ends as 0.49, 0.53, 0.63.
    Color coat;
  };
  std::vector<Horse> horses;
  // A racer counts as a stable horse when its source file path contains "stable"; the others are
  // left out.
  for (Game::RacerDataSO* r : library.All<Game::RacerDataSO>())
    if (r->sourceFile().find("stable") != std::string::npos)
      horses.push_back({r->horseData.name, r->horseData.price,
                        r->horseData.skin ? r->horseData.skin->color : Color{0.5f, 0.3f, 0.15f, 1}});
  std::vector<std::string> tips;
  std::vector<engine::SpritePtr> art;
  if (const auto* screens = library.Find<LoadingScreensSO>("LoadingScreens")) {
    tips = screens->tips;
    for (std::size_t i = 0; i < screens->screens.size(); ++i) art.push_back(LoadingArt(screens->screens[i], int(i)));
  }
  struct Content {
    std::vector<Horse> horses;
    std::vector<std::string> tips;
    std::vector<engine::SpritePtr> art;
  };
  auto shared = std::make_shared<Content>(Content{std::move(horses), std::move(tips), std::move(art)});

  // The advert kind is ignored, so the same serial gives the same creative for any of them. The
  // index arithmetic expects a serial of zero or more.
  return [shared](AdKind, int serial) {
    Content& content = *shared;
    const auto& horses = content.horses;
    const auto& tips = content.tips;
    const auto& art = content.art;
    Creative c;
    if (!art.empty()) c.picture = art[std::size_t(serial) % art.size()];
    // Serial 7 gives remainder 1 and quotient 2, so it shows the third care entry; serial 6 shows
    // the third horse, if there are at least three.
    switch (serial % 3) {
      case 0:
        if (!horses.empty()) {
          std::size_t which = std::size_t(serial / 3) % horses.size();
          const Horse& h = horses[which];
          // A portrait with exactly the horse's name replaces the loading art chosen above;
          // without a match that art stays.
          for (const HorsePortrait& p : HorsePortraits())
            if (p.name == h.name) c.picture = p.picture;
          c.headline = fmt::format("Meet {}!", h.name);
          c.body = h.price > 0 ? fmt::format("{} is waiting in the stable. Yours for {} coins.", h.name, h.price)
                               : fmt::format("{} is saddled and ready. Ride to the finish!", h.name);
          c.callToAction = "Visit the stable";
          // The coat's colour, deepened towards the game's night blue so white words read on it.
          c.background = {h.coat.r * 0.45f + 0.04f, h.coat.g * 0.45f + 0.08f, h.coat.b * 0.45f + 0.18f, 1.0f};
          break;
        }
        // With no horses the slot goes to a care advert, using the same quotient, so serials 0 and
        // 1 then show the same words.
        [[fallthrough]];
      case 1: {
        const Care& care = kCare[std::size_t(serial / 3) % std::size(kCare)];
        c.headline = care.headline;
        c.body = care.body;
        c.callToAction = "Care for your horse";
        c.background = care.background;
        break;
      }
      default:
        c.headline = "Rider's tip";
        // The empty check also keeps the remainder from dividing by zero.
        c.body = tips.empty() ? "Spend your sprint when the gauge is full." : tips[std::size_t(serial / 3) % tips.size()];
        c.callToAction = "Race now";
        c.background = {0.12f, 0.2f, 0.35f, 1.0f};
        break;
    }
    return c;
  };
}

}  // namespace scenes
