#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "drive/commands.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen.h"
#include "platform/scene/time.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/control.h"
#include "platform/ui/pointers.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace lh::drive {
namespace {

void Touch(Run& run, Vec2 from, Vec2 to, int moves) {
  Input::Press(from);
  run.Frame();
  for (int move = 1; move <= moves; ++move) {
    Input::Move(Lerp(from, to, static_cast<float>(move) / static_cast<float>(moves)));
    run.Frame();
  }
  Input::Release(to);
  run.Frame();
}

constexpr int kSlideMoves = 8;
/// Pixels past a slider's end, on its handle.
constexpr float kSliderEndOvershoot = 3;

void TapAt(Run& run, Vec2 point) {
  Touch(run, point, point, 0);
}

/// A screen that the monkey could not leave.
class StuckScreen : public CommandError {
 public:
  using CommandError::CommandError;
};

/// Plays like someone who does not look. It has a random stream of its own, so that it does not disturb the game's.
/// A screen that it cannot leave, however long it taps and presses back, fails the run.
class Monkey {
 public:
  explicit Monkey(Run& run) : m_run(run), m_random(static_cast<uint32_t>(Random::GetSeed() + Time::FrameCount())) {}

  void Act() {
    WatchTheScreen();
    const float choice = Chance();
    if (Input::IsTyping() && choice < kTypeShare) {
      TypeAWord();
    } else if (choice < kBackShare) {
      Remember("back");
      PressBack(m_run);
    } else if (choice < kBackShare + kSwipeShare) {
      Swipe();
    } else {
      Tap(choice < kBackShare + kSwipeShare + kAimedShare ? PointOnAControl() : AnyPoint());
    }
    m_run.For(Chance() * kLongestRest);
  }

  /// The last actions, oldest first, one a line, each with the game second and the screen it was done on.
  std::string Trail() const { return Listed("the monkey's last {0} actions:", m_trail); }

  /// Every window the monkey saw shown, by name: what a run reached.
  Json WindowsMet() const { return ToJson(std::vector<std::string>(m_windows_met.begin(), m_windows_met.end())); }

  /// A screen that could not be left is read from the actions that led to it; those on it tell nothing more.
  std::string TrailToTheScreen() const {
    return Listed("the monkey's last {0} actions up to that screen:", m_trail_to_screen) +
           Format("\nand then {0} actions on it", m_actions_on_screen);
  }

 private:
  /// A field being edited gets a word now and then: some windows are left only with an accepted entry.
  static constexpr float kTypeShare = 0.3f;
  static constexpr float kBackShare = 0.05f;
  static constexpr float kSwipeShare = 0.4f;
  static constexpr float kAimedShare = 0.3f;
  static constexpr float kLongestRest = 0.4f;
  static constexpr float kSwipeOfHeight = 0.15f;
  static constexpr int kSwipeMoves = 4;
  static constexpr Vec2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  /// Back alone leaves most screens in seconds; a level played by swipes ends within a few minutes.
  static constexpr double kLongestOnOneScreen = 300;
  static constexpr size_t kTrailLength = 30;
  static constexpr std::string_view kToast = "UIGameTips";

  /// The state and the windows shown, but for the toast: it comes and goes by itself on a screen that stays.
  std::string ShownScreen() {
    const Json windows = *Perform(m_run, "get windows");
    std::string screen = WriteJson(*Perform(m_run, "get state"));
    for (const Json& window : windows.as_array()) {
      std::string name(window.as_string());
      if (name != kToast) {
        screen += " " + name;
      }
      m_windows_met.insert(std::move(name));
    }
    return screen;
  }

  void WatchTheScreen() {
    std::string screen = ShownScreen();
    if (screen != m_screen) {
      m_screen = std::move(screen);
      m_shown_since = Time::PreciseReal();
      m_actions_on_screen = 0;
    } else if (Time::PreciseReal() - m_shown_since > kLongestOnOneScreen) {
      throw StuckScreen(Format("the screen {0} could not be left in {1} s", m_screen, kLongestOnOneScreen));
    }
  }

  static std::string Listed(std::string_view heading, const std::deque<std::string>& actions) {
    std::string text = Format(heading, actions.size());
    for (const std::string& action : actions) {
      text += "\n  " + action;
    }
    return text;
  }

  /// Keeps the action with the screen it met, so that a failure can be read from its last steps.
  void Remember(const std::string& action) {
    m_trail.push_back(Format("{0} s: {1} on {2}", FormatSeconds(Time::PreciseReal()), action, m_screen));
    if (m_trail.size() > kTrailLength) {
      m_trail.pop_front();
    }
    if (m_actions_on_screen++ == 0) {
      m_trail_to_screen = m_trail;
    }
  }

  static std::string FormatSeconds(double seconds) { return Format("{0:F1}", seconds); }

  static std::string PointText(Vec2 point) { return Format("({0:F0}, {1:F0})", point.x, point.y); }

  void Tap(Vec2 point) {
    const Ref<Node> touched = Pointers::NodeAt(point);
    Remember("tap " + PointText(point) + (touched ? " " + touched->Path() : std::string(" nothing")));
    TapAt(m_run, point);
  }

  float Chance() { return static_cast<float>(m_random()) / static_cast<float>(std::mt19937::max()); }
  Vec2 AnyPoint() { return Vec2{Chance(), Chance()} * Vec2(Screen::Size()); }

  /// A point on one of the controls that a tap reaches, each as likely as another. The controls are tried in a random
  /// order up to the first reachable: a screen under a window has many covered ones, each a search to refute.
  Vec2 PointOnAControl() {
    std::vector<Ref<Control>> controls = Scene::Each<Control>();
    std::ranges::shuffle(controls, m_random);
    for (const Ref<Control>& control : controls) {
      if (const std::optional<Vec2> point = Pointers::FindTapPoint(control->GetNode(), TapSearch::Quick).position) {
        return *point;
      }
    }
    return AnyPoint();
  }

  /// A few lower-case letters, which the name and search fields accept. Half the time they replace what the field
  /// holds, as a player whose entry was refused types it again: a window left only with an accepted name is left.
  void TypeAWord() {
    if (m_random() % 2 == 0) {
      EraseTheField();
    }
    constexpr int kShortest = 3;
    constexpr int kLongest = 10;
    const int length = kShortest + static_cast<int>(m_random() % (kLongest - kShortest + 1));
    std::string word;
    for (int letter = 0; letter < length; ++letter) {
      word += static_cast<char>('a' + m_random() % 26);
    }
    Remember("type " + word);
    Input::Type(word);
    m_run.Frame();
  }

  void EraseTheField() {
    constexpr int kErasedLetters = 40;
    Remember("erase");
    Input::PressKey(Key::End);
    m_run.Frame();
    for (int letter = 0; letter < kErasedLetters && Input::IsTyping(); ++letter) {
      Input::PressKey(Key::Backspace);
      m_run.Frame();
    }
  }

  void Swipe() {
    const Vec2 from = AnyPoint();
    const Vec2 direction = kDirections[m_random() % std::size(kDirections)];
    const Vec2 to = from + direction * kSwipeOfHeight * static_cast<float>(Screen::Height());
    Remember("swipe " + PointText(from) + " to " + PointText(to));
    Touch(m_run, from, to, kSwipeMoves);
  }

  Run& m_run;
  std::mt19937 m_random;
  std::string m_screen;
  double m_shown_since = 0;
  std::deque<std::string> m_trail;
  std::deque<std::string> m_trail_to_screen;
  std::set<std::string> m_windows_met;
  int m_actions_on_screen = 0;
};

/// The node's box on the screen; empty for one that is not on the interface.
Rect ScreenRect(const Node& node) {
  const std::optional<std::array<Vec2, 4>> corners = ScreenCorners(node);
  if (!corners) {
    return {};
  }
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const Vec2& point : *corners) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

/// The nearest scrolled list that holds the node.
Ref<ScrollView> ScrollViewAbove(const Ref<Node>& node) {
  for (Ref<Node> above = node->Parent(); above; above = above->Parent()) {
    if (const Ref<ScrollView> view = above->Get<ScrollView>()) {
      return view;
    }
  }
  return {};
}

/// How far, along each axis, the list's window must move the target to hold it whole, its leading edge first.
Vec2 ShiftIntoView(const Rect& target, const Rect& window) {
  Vec2 shift(0);
  for (int axis = 0; axis < 2; ++axis) {
    if (target.Min()[axis] < window.Min()[axis]) {
      shift[axis] = window.Min()[axis] - target.Min()[axis];
    } else if (target.Max()[axis] > window.Max()[axis]) {
      shift[axis] = std::max(window.Max()[axis] - target.Max()[axis], window.Min()[axis] - target.Min()[axis]);
    }
  }
  return shift;
}

// A drag scrolls at most this share of the window, from as far in from its edge, and is held still before the finger
// lifts so that the list stops where it was put instead of coasting on.
constexpr float kLongestDragOfWindow = 0.8f;
constexpr float kDragMargin = (1 - kLongestDragOfWindow) / 2;
constexpr int kDragMoves = 12;
constexpr int kHeldFrames = 30;
constexpr int kSettleFrames = 30;
constexpr int kMostDrags = 40;
constexpr int kMostListDrags = 20;

void RunFrames(Run& run, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    run.Frame();
  }
}

/// Presses at `from`, moves slowly to `to` and holds still before lifting. A way no longer than the drag threshold
/// would be taken for a tap, so the finger first goes out past the threshold, the other way, and comes back.
void DragFinger(Run& run, Vec2 from, Vec2 to) {
  constexpr int kDetourMoves = 4;
  Input::Press(from);
  run.Frame();
  const float threshold = Input::DragThreshold();
  if (glm::distance(from, to) <= threshold * 2) {
    const Vec2 back = to == from ? Vec2(0, 1) : glm::normalize(from - to);
    const Vec2 detour = from + back * threshold * 3.0f;
    for (int move = 1; move <= kDetourMoves; ++move) {
      Input::Move(Lerp(from, detour, static_cast<float>(move) / kDetourMoves));
      run.Frame();
    }
    from = detour;
  }
  for (int move = 1; move <= kDragMoves; ++move) {
    Input::Move(Lerp(from, to, static_cast<float>(move) / kDragMoves));
    run.Frame();
  }
  RunFrames(run, kHeldFrames);
  Input::Release(to);
}

/// One drag of the finger across the list's window, by at most a window's length.
void DragList(Run& run, const Rect& window, Vec2 shift) {
  const Vec2 longest = window.Size() * kLongestDragOfWindow;
  const Vec2 way = glm::clamp(shift, -longest, longest);
  Vec2 from = window.Center();
  for (int axis = 0; axis < 2; ++axis) {
    if (way[axis] != 0) {
      const float edge = window.Size()[axis] * kDragMargin;
      from[axis] = way[axis] < 0 ? window.Max()[axis] - edge : window.Min()[axis] + edge;
    }
  }
  DragFinger(run, from, from + way);
  RunFrames(run, kSettleFrames);
}

/// Drags the lists that hold the node, as a player would, until it shows whole in their windows or they go no
/// further.
void ScrollIntoView(Run& run, const Ref<Node>& target) {
  for (Ref<ScrollView> view = ScrollViewAbove(target); view; view = ScrollViewAbove(view->GetNode())) {
    if (!view->Content() || !view->Content()->Parent()) {
      continue;
    }
    for (int drag = 0; drag < kMostDrags; ++drag) {
      const Rect window =
          ScreenRect(*view->Content()->Parent()).Intersection(Rect::FromCorners(Vec2(0), Vec2(Screen::Size())));
      const Vec2 shift = ShiftIntoView(ScreenRect(*target), window);
      if (window.IsEmpty() || shift == Vec2(0)) {
        break;
      }
      const float offset = view->Offset();
      DragList(run, window, shift);
      if (view->Offset() == offset) {
        break;
      }
    }
  }
}

Reply Tap(Run& run, Arguments& arguments) {
  const Ref<Node> target = FindTarget(arguments.RestAsText("PATH"));
  if (target->IsActive() && !Pointers::FindTapPoint(target).position) {
    ScrollIntoView(run, target);
  }
  const TapPoint point = Pointers::FindTapPoint(target);
  if (!point.position) {
    throw CommandError(target->Path() + " is " + point.obstacle);
  }
  TapAt(run, *point.position);
  return {};
}

/// Whether a finger at that point would touch the slider, and not something drawn over it.
bool ReachesSlider(Vec2 point, const Ref<Slider>& slider) {
  for (Ref<Node> node = Pointers::NodeAt(point); node; node = node->Parent()) {
    if (node == slider->GetNode()) {
      return true;
    }
  }
  return false;
}

/// The screen point on the middle line of the slider's track that means that value. The ends lie just past the
/// track, where a dragged finger gives exactly 0 and 1, and the handle takes a tap.
Vec2 SliderPoint(const Ref<Slider>& slider, float value) {
  const Ref<Box> box = slider->GetNode()->Get<Box>();
  const Ref<Canvas> canvas = Canvas::Of(*slider->GetNode());
  if (!box || !canvas || !canvas->GetCamera()) {
    throw CommandError(slider->GetNode()->Path() + " is not on the interface");
  }
  const std::array<DVec3, 4> corners = box->WorldCorners();
  const Vec2 left(canvas->GetCamera()->WorldToScreen((corners[0] + corners[1]) / 2.0));
  const Vec2 right(canvas->GetCamera()->WorldToScreen((corners[2] + corners[3]) / 2.0));
  const Vec2 outward = glm::normalize(right - left) * kSliderEndOvershoot;
  const Vec2 point = Lerp(left, right, value);
  if (value <= 0) {
    return point - outward;
  }
  return value >= 1 ? point + outward : point;
}

/// Drags a vertical scroll view's content until it stands at that position, 1 at the top end and 0 at the bottom,
/// a part of the view's height at a time.
Reply ScrollList(Run& run, const Ref<Node>& target, const Ref<ScrollView>& list, float value) {
  constexpr float kShareOfView = 0.7f;
  const Ref<Box> box = target->Get<Box>();
  const Ref<Canvas> canvas = Canvas::Of(*target);
  if (!box || !canvas || !canvas->GetCamera()) {
    throw CommandError(target->Path() + " is not on the interface");
  }
  for (int drag = 0; drag < kMostListDrags; ++drag) {
    const std::array<DVec3, 4> corners = box->WorldCorners();
    const Vec2 bottom(canvas->GetCamera()->WorldToScreen((corners[0] + corners[3]) / 2.0));
    const Vec2 top(canvas->GetCamera()->WorldToScreen((corners[1] + corners[2]) / 2.0));
    const float height = glm::distance(top, bottom);
    const float perUnit = height / std::max(box->Size().y, 1.0f);
    const float wanted = list->MaxOffset() * (1 - value);
    const float move = std::clamp((wanted - list->Offset()) * perUnit, -height * kShareOfView, height * kShareOfView);
    if (std::abs(move) < 1) {
      return {};
    }
    const Vec2 up = glm::normalize(top - bottom);
    const Vec2 centre = (top + bottom) / 2.0f;
    DragFinger(run, centre - up * (move / 2), centre + up * (move / 2));
    RunFrames(run, kSettleFrames);
  }
  return {};
}

/// Drags the handle from its value to the new one, or taps the track where the way is too short for a drag. A
/// scroll view is dragged to that position instead.
Reply Slide(Run& run, Arguments& arguments) {
  const Ref<Node> target = FindTarget(arguments.Word("PATH"));
  const float value = static_cast<float>(arguments.Number("VALUE"));
  if (value < 0 || value > 1) {
    throw CommandError("a slider or a list goes from 0 to 1");
  }
  if (const TapPoint point = Pointers::FindTapPoint(target); !point.position) {
    throw CommandError(target->Path() + " is " + point.obstacle);
  }
  if (const Ref<ScrollView> list = target->Get<ScrollView>()) {
    return ScrollList(run, target, list, value);
  }
  const Ref<Slider> slider = target->Get<Slider>();
  if (!slider) {
    throw CommandError(target->Path() + " is no slider and no list");
  }
  const Vec2 from = SliderPoint(slider, slider->Value());
  const Vec2 to = SliderPoint(slider, value);
  const bool drags = glm::distance(from, to) > Input::DragThreshold() * 2;
  const Vec2 press = drags ? from : to;
  if (!ReachesSlider(press, slider)) {
    throw CommandError(target->Path() + " is covered where the finger would go down");
  }
  Touch(run, press, to, drags ? kSlideMoves : 0);
  return {};
}

Reply Type(Run& run, Arguments& arguments) {
  if (!Input::IsTyping()) {
    throw CommandError("no field is being edited");
  }
  Input::Type(arguments.RestAsText("TEXT"));
  run.Frame();
  return {};
}

struct NamedKey {
  std::string_view name;
  Key key;
};

/// Back, those that edit a field, and the developers' Q.
constexpr NamedKey kKeys[] = {{"back", Key::Back},     {"enter", Key::Enter}, {"backspace", Key::Backspace},
                              {"delete", Key::Delete}, {"left", Key::Left},   {"right", Key::Right},
                              {"home", Key::Home},     {"end", Key::End},     {"q", Key::Q}};

/// `key NAME [TIMES]`.
Reply PressKey(Run& run, Arguments& arguments) {
  const std::string name = arguments.Word("the key");
  const auto found = std::ranges::find(kKeys, name, &NamedKey::name);
  if (found == std::end(kKeys)) {
    throw CommandError("the keys are back, enter, backspace, delete, left, right, home, end and q");
  }
  const int times = arguments.AtEnd() ? 1 : static_cast<int>(arguments.Number("TIMES"));
  for (int press = 0; press < times; ++press) {
    if (found->key == Key::Back) {
      PressBack(run);
    } else {
      Input::PressKey(found->key);
      run.Frame();
    }
  }
  return {};
}

Reply LetMonkeyPlay(Run& run, Arguments& arguments) {
  const double end = Time::PreciseReal() + arguments.Seconds();
  Monkey monkey(run);
  try {
    while (Time::PreciseReal() < end) {
      monkey.Act();
    }
  } catch (const StuckScreen& error) {
    throw CommandError(std::string(error.what()) + "\n" + monkey.TrailToTheScreen());
  } catch (const std::exception& error) {
    throw CommandError(std::string(error.what()) + "\n" + monkey.Trail());
  }
  return monkey.WindowsMet();
}

/// Whether some of the active node lies inside every clipping box around it.
bool IsInView(const Node& node) {
  const Rect rect = ScreenRect(node);
  for (Ref<Node> clip = node.Parent(); clip; clip = clip->Parent()) {
    if (clip->Get<ClipRect>() && rect.Intersection(ScreenRect(*clip)).IsEmpty()) {
      return false;
    }
  }
  return true;
}

constexpr Command kCommands[] = {
    {"tap", Tap}, {"slide", Slide}, {"type", Type}, {"key", PressKey}, {"monkey", LetMonkeyPlay}};

}  // namespace

std::vector<Ref<Node>> FindShown(std::string_view path) {
  std::vector<Ref<Node>> shown = FindAll(path);
  std::erase_if(shown, [](const Ref<Node>& node) { return !node->IsActive() || !IsInView(*node); });
  // Screen points count upwards from the bottom edge: the highest top comes first.
  std::ranges::stable_sort(shown, {}, [](const Ref<Node>& node) { return -ScreenRect(*node).Max().y; });
  return shown;
}

// Windows hear of the key in the frame after it went down.
void PressBack(Run& run) {
  Input::PressKey(Key::Back);
  run.Frame();
  run.Frame();
}

std::span<const Command> InputCommands() {
  return kCommands;
}

}  // namespace lh::drive
