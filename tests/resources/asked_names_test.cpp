#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/bundle.h"
#include "platform/assets/template.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "stage/game_uitil.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

// Every sound, effect, clip and animation that the code asks for by name must be in the baked content, so that a name
// without its content fails here and not in front of a player. One set of content serves every edition, so a name that
// any edition asks for is looked for in all of it.

namespace fs = std::filesystem;

const fs::path kSources = fs::path(LUMENHALL_CONTENT_SOURCES).parent_path() / "src";
const fs::path kBaked = LUMENHALL_BAKED_CONTENT;

enum class Kind { Sound, Template, Clip, Animation };

std::string_view KindName(Kind kind) {
  constexpr std::string_view kNames[] = {"sound", "template", "clip", "animation"};
  return kNames[static_cast<int>(kind)];
}

/// A name that the code asks for, and where.
struct Asked {
  std::set<Kind> kinds;  ///< Any of these will do.
  std::string name;
  std::string where;
  bool isPrefix = false;  ///< The code adds a suffix to it.
};

// ---- What the code asks for

/// Literals that name their own kind, wherever they stand.
constexpr struct {
  std::string_view prefix;
  Kind kind;
} kNamedByPrefix[] = {{"sound_", Kind::Sound}, {"Effect_", Kind::Template}, {"EatEffect_", Kind::Template}};

/// Calls whose first argument is the name of an animation or a clip. `Play` is either's.
const std::map<std::string, std::set<Kind>, std::less<>> kAskingCalls = [] {
  std::map<std::string, std::set<Kind>, std::less<>> calls;
  for (const char* call :
       {"Mode1",      "Mode2",         "PlayOn",          "PlayTween",       "ShowTween",        "PlayHide",
        "HideGroup",  "ShowGroup",     "ShowBottomGroup", "PlayThen",        "PlayThenActivate", "PlayIfActive",
        "PlayOnTile", "PlayMergeInto", "AnimationLength", "StartLevelTween", "PlayTips",         "FlyPicture",
        "FlyMarker",  "FlyCollect",    "RewardAgile"}) {
    calls[call] = {Kind::Animation};
  }
  for (const char* call :
       {"PlayAnimation", "Animate", "PlayBoardAnimation", "PlayClip", "PlayCameraEffect", "SetClip"}) {
    calls[call] = {Kind::Clip};
  }
  calls["Play"] = {Kind::Clip, Kind::Animation};
  return calls;
}();

/// Calls in which such a literal asks for nothing: it names a node of a template, or a sound that may be playing.
const std::set<std::string, std::less<>> kNotAsking = {"Find",  "FindTransform", "FindOrLog",
                                                       "Child", "Part",          "StopSound"};

/// A C++ source read as tokens, as far as finding its string literals and the calls that hold them needs: comments,
/// character literals, digit separators and raw strings are passed over.
class LiteralScanner {
 public:
  struct Found {
    std::string text;
    int line;
    std::string call;             ///< The call whose parentheses hold it, or empty.
    bool firstArgument = false;   ///< The first token inside those parentheses.
    bool followedByPlus = false;  ///< Something is added to it.
  };

  explicit LiteralScanner(std::string_view text) : m_text(text) {}

  std::vector<Found> Literals() {
    std::vector<Found> found;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (StartsWithAt("//")) {
        SkipPast("\n");
      } else if (StartsWithAt("/*")) {
        SkipPast("*/");
      } else if (c == '\'' && m_at > 0 && std::isdigit(static_cast<unsigned char>(m_text[m_at - 1]))) {
        Advance(m_at + 1);  // 1'000
      } else if (c == '\'') {
        SkipQuoted('\'');
        NoteToken("'");
      } else if (c == 'R' && StartsWithAt("R\"")) {
        SkipRawString();
        NoteToken("\"");
      } else if (c == '"') {
        found.push_back(ReadLiteral());
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        NoteToken(ReadIdentifier());
      } else {
        ReadPunctuation(c);
      }
    }
    return found;
  }

 private:
  struct Open {
    std::string call;
    int tokens = 0;
  };

  bool StartsWithAt(std::string_view what) const { return m_text.substr(m_at).starts_with(what); }

  void SkipPast(std::string_view end) {
    const size_t found = m_text.find(end, m_at);
    Advance(found == std::string_view::npos ? m_text.size() : found + end.size());
  }

  void Advance(size_t to) {
    for (; m_at < to; ++m_at) {
      m_line += m_text[m_at] == '\n' ? 1 : 0;
    }
  }

  void SkipQuoted(char quote) {
    size_t end = m_at + 1;
    while (end < m_text.size() && m_text[end] != quote) {
      end += m_text[end] == '\\' ? 2 : 1;
    }
    Advance(std::min(end + 1, m_text.size()));
  }

  void SkipRawString() {
    const size_t open = m_text.find('(', m_at);
    const std::string end = ")" + std::string(m_text.substr(m_at + 2, open - m_at - 2)) + "\"";
    Advance(open);
    SkipPast(end);
  }

  Found ReadLiteral() {
    const size_t start = m_at;
    const int line = m_line;
    SkipQuoted('"');
    Found literal{.text = std::string(m_text.substr(start + 1, m_at - start - 2)), .line = line};
    if (!m_open.empty()) {
      literal.call = EnclosingCall();
      literal.firstArgument = m_open.back().tokens == 0;
    }
    size_t next = m_at;
    while (next < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[next]))) {
      ++next;
    }
    literal.followedByPlus = next < m_text.size() && m_text[next] == '+';
    NoteToken("\"");
    return literal;
  }

  /// A literal wrapped in `std::string(...)` belongs to the call around that.
  std::string EnclosingCall() const {
    for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
      if (open->call != "string" && open->call != "string_view") {
        return open->call;
      }
    }
    return {};
  }

  std::string ReadIdentifier() {
    const size_t start = m_at;
    while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_')) {
      ++m_at;
    }
    return std::string(m_text.substr(start, m_at - start));
  }

  void ReadPunctuation(char c) {
    Advance(m_at + 1);
    if (std::isspace(static_cast<unsigned char>(c))) {
      return;
    }
    if (c == '(') {
      m_open.push_back({CallBeforeParenthesis()});
      m_recent.clear();
      return;
    }
    if (c == ')') {
      if (!m_open.empty()) {
        m_open.pop_back();
      }
      m_recent.clear();
      m_recent.push_back(")");
      return;
    }
    NoteToken(std::string(1, c));
  }

  /// `Find(`, `Find<Node>(`, `a.Find(`; nothing for a parenthesis that only groups.
  std::string CallBeforeParenthesis() const {
    int at = static_cast<int>(m_recent.size()) - 1;
    if (at >= 0 && m_recent[at] == ">") {
      for (int depth = 0; at >= 0; --at) {
        depth += m_recent[at] == ">" ? 1 : m_recent[at] == "<" ? -1 : 0;
        if (depth == 0) {
          break;
        }
      }
      --at;
    }
    const bool isName =
        at >= 0 && (std::isalpha(static_cast<unsigned char>(m_recent[at][0])) || m_recent[at][0] == '_');
    return isName ? m_recent[at] : std::string();
  }

  void NoteToken(std::string token) {
    if (!m_open.empty()) {
      ++m_open.back().tokens;
    }
    m_recent.push_back(std::move(token));
  }

  std::string_view m_text;
  size_t m_at = 0;
  int m_line = 1;
  std::vector<Open> m_open;
  std::vector<std::string> m_recent;  ///< The tokens since the last parenthesis.
};

bool IsPlainName(std::string_view text) {
  return !text.empty() &&
         std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

/// What a literal asks for, if anything.
std::set<Kind> KindsAskedBy(const LiteralScanner::Found& literal) {
  if (!IsPlainName(literal.text) || kNotAsking.contains(literal.call)) {
    return {};
  }
  for (const auto& [prefix, kind] : kNamedByPrefix) {
    // A bare prefix is a mark that names look for, and names nothing.
    if (literal.text.starts_with(prefix) && literal.text.size() > prefix.size()) {
      return {kind};
    }
  }
  const auto call = kAskingCalls.find(literal.call);
  return call != kAskingCalls.end() && literal.firstArgument ? call->second : std::set<Kind>{};
}

std::vector<Asked> NamesAskedFor(const fs::path& sources) {
  std::vector<Asked> asked;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") {
      continue;
    }
    const std::string text = ReadFile(entry.path()).value();
    for (const LiteralScanner::Found& literal : LiteralScanner(text).Literals()) {
      if (std::set<Kind> kinds = KindsAskedBy(literal); !kinds.empty()) {
        const std::string where = fs::relative(entry.path(), sources).string() + ":" + std::to_string(literal.line);
        asked.push_back({std::move(kinds), literal.text, where, literal.followedByPlus});
      }
    }
  }
  return asked;
}

// ---- The suffixes that the code adds

std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int number = first; number <= last; ++number) {
    numbers.push_back(std::to_string(number));
  }
  return numbers;
}

constexpr TBlockColor kPieceColours[] = {TBlockColor::Purple, TBlockColor::Green, TBlockColor::Pink,
                                         TBlockColor::Yellow, TBlockColor::Red,   TBlockColor::Blue};

/// A colour by its number, or by its word in the second art set.
std::vector<std::string> ColourCodes() {
  std::vector<std::string> codes;
  for (const TBlockColor colour : kPieceColours) {
    codes.push_back(std::to_string(static_cast<int>(colour)));
    codes.push_back(GameUitil::GetBlockBUserColorStr(colour));
  }
  return codes;
}

std::vector<std::string> ColourWords() {
  std::vector<std::string> words;
  for (const TBlockColor colour : kPieceColours) {
    words.push_back(GameUitil::GetTBlockColorStr(colour));
  }
  return words;
}

/// Each name that the code makes from a literal and what it adds, with everything it can add there.
const std::map<std::string, std::function<std::vector<std::string>()>, std::less<>> kSuffixes = {
    // A rope that holds against a swipe, by its strength (one that is stronger shows nothing), seen from either side.
    {"Effect_RopeRight",
     [] {
       return std::vector<std::string>{"1", "2", "1_Flip", "2_Flip"};
     }},
    // The robot's charge, at most 3.
    {"sound_robotmove", [] { return Numbers(1, 3); }},
    // The rings of a curtain, left to right.
    {"Effect_CurtainRing", [] { return Numbers(1, 3); }},
    // The lamps of a socket and the bulbs of a colour machine, in the lamp's colour.
    {"Effect_Lamp_On", ColourCodes},
    {"Effect_Lamp_Break", ColourCodes},
    {"Effect_Colormachine", ColourCodes},
    // An ice box bursts as it comes down to 3 and to 2 hits, and plays the animation of the hits that it had.
    {"Effect_IceBox", [] { return Numbers(3, 4); }},
    {"IceBox_", [] { return Numbers(1, 5); }},
    // A piece takes the colour of the bottle's paint; the paint flies in it.
    {"Effect_ItemChange", ColourWords},
    {"Effect_BottleChange", ColourWords},
    {"ColorBottle_Fly_", ColourWords},
    // The big chocolate's hits, the frame's sides, the machine's turns and a refused piece's bounce towards each side.
    {"ChocolateBig_", [] { return Numbers(1, 4); }},
    {"PaintingShow", [] { return Numbers(0, 3); }},
    {"Machine", [] { return Numbers(1, 3); }},
    {"Fankui_",
     [] {
       return std::vector<std::string>{"Top", "Right", "Down", "Left"};
     }},
};

// ---- What the content has

/// The lower-case names of each kind in the baked bundles.
class BakedNames {
 public:
  explicit BakedNames(const fs::path& baked) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(baked)) {
      if (const std::shared_ptr<Bundle> bundle = entry.is_regular_file() ? Bundle::FromFile(entry.path()) : nullptr) {
        Read(*bundle);
      }
    }
  }

  bool Has(const std::set<Kind>& kinds, const std::string& name) const {
    return std::ranges::any_of(kinds, [&](Kind kind) { return Has(kind, name); });
  }

  bool Has(Kind kind, const std::string& name) const {
    const auto names = m_names.find(kind);
    return names != m_names.end() && names->second.contains(ToLower(name));
  }

 private:
  void Read(Bundle& bundle) {
    for (const std::string& path : bundle.ExactAssetPaths()) {
      const std::string name = ToLower(Bundle::AssetNameOf(path));
      if (path.ends_with(".wav")) {
        m_names[Kind::Sound].insert(name);
      } else if (path.ends_with(".clip")) {
        m_names[Kind::Clip].insert(name);
      } else if (path.ends_with(".template")) {
        m_names[Kind::Template].insert(name);
        if (const auto read = std::dynamic_pointer_cast<Template>(bundle.LoadEntry(path))) {
          ReadClipsRenamed(read->Root());
        }
      } else if (path == "Agile.json") {
        ReadAnimations(bundle.ReadEntry(path).value());
      }
    }
  }

  /// A clip player plays a clip under another name where its template says `NAME=CLIP`.
  void ReadClipsRenamed(const TemplateNode& node) {
    for (const TemplateComponent& component : node.components) {
      for (const auto& [attribute, value] : component.attributes) {
        if (component.type == "ClipPlayer" && attribute == "clips") {
          for (const std::string& entry : Split(value, ' ')) {
            if (const size_t renamed = entry.find('='); renamed != std::string::npos) {
              m_names[Kind::Clip].insert(ToLower(entry.substr(0, renamed)));
            }
          }
        }
      }
    }
    for (const TemplateNode& child : node.children) {
      ReadClipsRenamed(child);
    }
  }

  void ReadAnimations(const std::string& table) {
    const Json rows = ParseJson(table);
    for (const Json& animation : rows.at("values").as_array()) {
      if (const Json* name = FindMember(animation, "Name"); name && name->is_string()) {
        m_names[Kind::Animation].insert(ToLower(std::string(name->as_string())));
      }
    }
  }

  std::map<Kind, std::set<std::string>> m_names;
};

const BakedNames& Baked() {
  static const BakedNames names(kBaked);
  return names;
}

std::string Listed(const std::set<Kind>& kinds) {
  std::string listed;
  for (const Kind kind : kinds) {
    listed += (listed.empty() ? "" : " or ") + std::string(KindName(kind));
  }
  return listed;
}

// ---- The tests

TEST(AskedNamesTest, EveryNameThatTheCodeAsksForIsInTheContent) {
  const std::vector<Asked> asked = NamesAskedFor(kSources);
  ASSERT_GT(asked.size(), 100u) << "the scan of " << kSources << " found too little";
  for (const Asked& name : asked) {
    if (!name.isPrefix) {
      EXPECT_TRUE(Baked().Has(name.kinds, name.name))
          << name.where << " asks for the " << Listed(name.kinds) << " " << name.name << ", which the content lacks";
      continue;
    }
    const auto suffixes = kSuffixes.find(name.name);
    if (suffixes == kSuffixes.end()) {
      ADD_FAILURE() << name.where << " makes names from " << name.name
                    << ": name what it adds in this test's table of suffixes";
      continue;
    }
    for (const std::string& suffix : suffixes->second()) {
      EXPECT_TRUE(Baked().Has(name.kinds, name.name + suffix))
          << name.where << " asks for the " << Listed(name.kinds) << " " << name.name + suffix
          << ", which the content lacks";
    }
  }
}

TEST(AskedNamesTest, TheScanFindsWhatTheCodeAsksForAndPassesOverWhatItDoesNot) {
  const TempFolder folder;
  WriteFileAtomically(folder.Path() / "a.cpp", R"cpp(
    GameAudioManager::PlaySound("sound_ding");  // "sound_in_a_comment"
    const char* kMark = "Effect_";
    PlayEffect(logic, "Effect_Ring" + std::to_string(n), at);
    Find<Node>("Effect_Glow");
    Find(std::string("Effect_Halo"), root);
    GameAudioManager::StopSound("sound_old", 0);
    /* "sound_in_a_block" */ AgileManager::Mode2("Pop", part).Play();
    view->PlayAnimation(kIdle);
    Log(Format("{0} Pop", "Mode2"), 1'000);
    piece->Play("Wobble");
    Lookup(R"(sound_raw)", 'x');
  )cpp");
  std::vector<std::string> found;
  for (const Asked& name : NamesAskedFor(folder.Path())) {
    found.push_back(Listed(name.kinds) + " " + name.name + (name.isPrefix ? "+" : "") + " " + name.where);
  }
  EXPECT_THAT(found, testing::ElementsAre("sound sound_ding a.cpp:2", "template Effect_Ring+ a.cpp:4",
                                          "animation Pop a.cpp:8", "clip or animation Wobble a.cpp:11"));
}

}  // namespace
}  // namespace lh
