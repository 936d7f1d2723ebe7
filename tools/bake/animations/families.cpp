/*
 * Holds the named motions and finds the one that a line asks for. An entry ties a name to a
 * channel and to default parameters, which TweenerReader parses like a line and consults for
 * whatever the real line leaves out.
 */
#include "bake/animations/families.h"

#include <fmt/format.h>

#include "bake/line.h"

namespace lh::bake {
namespace {

using enum Channel;

// Shakes and punches keep their strength in "to", and their count and looseness in "from".
constexpr AnimationFamily kFamilies[] = {
    {"move", Position, "time=0.3 ease=out-quad"},
    {"slide", Position, "from=0,-720 time=0.35 ease=out-back"},
    {"fly", Position, "kind=target time=0.5 ease=in-out-cubic"},
    {"arc", Position, "kind=target bend=0,160 time=0.6 ease=in-out-sine"},
    {"lob", Position, "kind=xy-target time=0.6 ease=linear easeY=in-back"},
    {"shake", Position, "kind=shake to=10,6 from=18,90 time=0.35"},
    {"nudge", Position, "kind=punch to=0,16 from=6,0.6 time=0.35"},
    {"bob", Position, "to=0,12 time=1.6 ease=\"0:0 0.5:1 1:0\" style=loop"},
    {"orbit", Position, "kind=circle from=60,0,1 to=1,0 time=1"},

    {"scale", Scale, "from=1 to=1 time=0.3 ease=out-quad"},
    {"pop", Scale, "from=0 to=1 time=0.3 ease=out-back"},
    {"shrink", Scale, "from=1 to=0 time=0.2 ease=in-back"},
    {"swell", Scale, "from=1 to=1.2 time=0.3 ease=\"0:0 0.35:1 1:0\""},
    {"pulse", Scale, "from=1 to=1.06 time=1.2 ease=\"0:0 0.5:1 1:0\" style=loop"},
    {"punch", Scale, "kind=punch to=0.2 from=6,0.5 time=0.35"},
    {"squash", Scale, "kind=punch to=0.18,-0.18 from=5,0.8 time=0.4"},
    {"resize", Scale, "kind=target time=0.5 ease=in-out-quad"},
    {"wait", Scale, "from=1 to=1 time=0.5"},

    {"rotate", Rotation, "time=0.3 ease=out-quad"},
    {"spin", Rotation, "to=-360 time=8 style=loop"},
    {"wobble", Rotation, "kind=punch to=12 from=7,0.8 time=0.5"},
    {"sway", Rotation, "to=5 time=2 ease=\"0:0 0.25:1 0.75:-1 1:0\" style=loop"},
    {"face", Rotation, "kind=face time=0.15 ease=out-quad"},

    {"fade-in", Alpha, "from=0 to=1 time=0.2 ease=out-quad"},
    {"fade-out", Alpha, "from=1 to=0 time=0.2 ease=in-quad"},
    {"blink", Alpha, "from=1 to=0.35 time=1 ease=\"0:0 0.5:1 1:0\" style=loop"},

    {"tint", Color, "time=0.3 ease=out-quad"},
    {"flash", Color, "from=#ffd98a glow=1.8 time=0.35 ease=out-quad"},
};

}  // namespace

// The result refers to a constant table that lives as long as the program, so a caller may keep
// the reference, as TweenerReader does. The first entry with the name wins, so a second one of
// that name would not be reached.
const AnimationFamily& AnimationFamilyOf(const Line& line) {
  // Collects the names passed over. When the search fails it holds the whole table, each name
  // after a space, and the message ends in "there are: move slide fly" and so on.
  std::string known;
  for (const AnimationFamily& family : kFamilies) {
    if (family.name == line.Family()) {
      return family;
    }
    known.append(" ").append(family.name);
  }
  // Has to throw, since there is no family to return here.
  line.Fail(fmt::format("unknown family \"{}\"; there are:{}", line.Family(), known));
}

}  // namespace lh::bake
