/*
 * Keeps a fixed table of effect families as text and looks one up by its exact name. The table is
 * built on the first lookup and kept for the rest of the program, so callers may hold on to the
 * reference they get. An unknown name ends in an exception that carries the source location and
 * the known names.
 */
#include "bake/effects/families.h"

#include <fmt/format.h>

namespace lh::bake {
namespace {

// Shared by the families burst and flash, so a change here alters both.
constexpr std::string_view kFlash =
    "flash sprite=particle_glow blend=additive color=honey count=1 life=0.28 size=240 grow=0.5,1,1.1 alpha=1,0.7,0";
// Shared by burst, where it lies between the flash and the streaks, and ring, where it is the only
// emitter and therefore the main one.
constexpr std::string_view kRing =
    "ring sprite=particle_ring color=honey.light count=1 life=0.4 size=230 grow=0.15,0.62,0.84,0.95,1 "
    "alpha=1,1,0.7,0.3,0";

const std::vector<EffectFamily>& Families() {
  // Built once, at the first call. The views inside point at string literals, which last as long
  // as the program; text put together at run time would leave them dangling.
  static const std::vector<EffectFamily> kFamilies = {
      {"burst",
       {kFlash, kRing,
        "streaks sprite=particle_streak color=honey.light count=9 life=0.22,0.36 size=50,80 speed=600,950 drag=6 "
        "aligned=true grow=0.6,1,0.7,0",
        "particles sprite=particle_star color=yellow,honey.light count=12 life=0.45,0.75 size=22,44 area=40 "
        "outward=true speed=300,720 drag=4.5 gravity=500 angle=0,360 spin=-300,300 grow=0.6,1,1,0.7,0"}},
      {"sparkle",
       {"particles sprite=particle_sparkle color=white,honey.light,yellow count=3 rate=14 duration=0.6 life=0.5,0.9 "
        "size=26,60 area=150 speed=10,45 direction=60,120 spin=-50,50 grow=0,1,0.8,0.45,0"}},
      {"ring", {kRing}},
      {"flash", {kFlash}},
      // Fading copies overlap, so that the light breathes without ever going out. The rays turn by one ray a round.
      {"glow",
       {"rays sprite=particle_rays color=honey.light loop=true count=1 duration=1.5 life=3 size=400 "
        "spin=20 grow=0.85,1,1.05 alpha=0,0.7,0.7,0.7,0.7,0.7,0",
        "glows sprite=particle_glow color=honey.light loop=true count=1 duration=1 life=2 size=300 grow=0.9,1.05,1 "
        "alpha=0,0.7,0.8,0.6,0"}},
      {"confetti",
       {"particles sprite=particle_confetti color=red,yellow,green,blue,purple,pink count=70 life=1.6,2.6 size=20,34 "
        "area=60 speed=500,1900 direction=45,135 drag=2.6 gravity=800 angle=0,360 spin=-260,260 flutter=1.8 "
        "alpha=1,1,1,1,1,0"}},
      {"trail",
       {"glows sprite=particle_glow blend=additive color=honey loop=true trailing=true rate=110 life=0.3 size=80 "
        "grow=1,0.2 alpha=0.6,0",
        "particles sprite=particle_sparkle color=white,honey.light loop=true trailing=true rate=40 life=0.3,0.6 "
        "size=18,40 area=36 speed=10,70 gravity=120 spin=-120,120 grow=1,0.8,0"}},
      {"shards",
       {"dust sprite=particle_puff color=cream count=5 life=0.3,0.45 size=50,80 area=60 outward=true speed=80,200 "
        "drag=5 angle=0,360 grow=0.6,1,1.1 alpha=0.7,0.45,0",
        "particles sprite=particle_shard color=wood count=9 life=0.55,0.8 size=24,46 area=60 speed=260,620 "
        "direction=25,155 gravity=2300 angle=0,360 spin=-520,520 grow=1,1,1,0.9,0.2"}},
      {"smoke",
       {"particles sprite=particle_puff color=cream,white count=10 life=0.5,0.8 size=60,110 area=70 outward=true "
        "speed=140,340 drag=4 gravity=-160 angle=0,360 spin=-60,60 grow=0.4,1,1,0.8,0.3 alpha=1,1,0.9,0"}},
  };
  return kFamilies;
}

}  // namespace

const EffectFamily& FindEffectFamily(std::string_view name, const Location& where) {
  std::string known;
  for (const EffectFamily& family : Families()) {
    if (family.name == name) {
      return family;
    }
    // Names gather while the search goes on, so the list is complete only when nothing matched.
    // Each brings its own leading space, which is why the message has none after its colon: "there
    // are: burst sparkle ring" and so on.
    known.append(" ").append(family.name);
  }
  throw SourceError(where, fmt::format("unknown effect family \"{}\"; there are:{}", name, known));
}

}  // namespace lh::bake
