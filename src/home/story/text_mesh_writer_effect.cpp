#include "home/story/text_mesh_writer_effect.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/render/text/markup.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

/// "</b>" for "<b>", "</color>" for "<color=#fff>"; empty for a closing tag.
std::string ClosingTagOf(std::string_view tag) {
  if (tag.starts_with("</")) {
    return {};
  }
  const size_t nameEnd = tag.find_first_of("=>");
  return "</" + std::string(tag.substr(1, nameEnd - 1)) + ">";
}

/// Keeps the tags that are open, to close them again.
class TagStack {
 public:
  void Take(std::string_view tag) {
    const std::string closing = ClosingTagOf(tag);
    if (!closing.empty()) {
      m_closing.push_back(closing);
      return;
    }
    const std::string name = ToLower(tag);
    const auto open = std::find_if(m_closing.rbegin(), m_closing.rend(),
                                   [&](const std::string& other) { return ToLower(other) == name; });
    if (open != m_closing.rend()) {
      m_closing.erase(std::next(open).base());
    }
  }

  std::string Closing() const {
    std::string text;
    for (auto closing = m_closing.rbegin(); closing != m_closing.rend(); ++closing) {
      text += *closing;
    }
    return text;
  }

 private:
  std::vector<std::string> m_closing;
};

}  // namespace

void TextMeshWriterEffect::StartEffect() {
  timer = 0;
  isActive = true;
  myText = Label();
  fullText = myText ? myText->GetText() : "";
  stops.clear();
  TagStack open;
  for (size_t offset = 0; offset < fullText.size();) {
    const std::string_view rest = std::string_view(fullText).substr(offset);
    if (const size_t tag = MarkupTagLength(rest)) {
      open.Take(rest.substr(0, tag));
      offset += tag;
      continue;
    }
    NextCodePoint(fullText, offset);
    stops.push_back({offset, open.Closing()});
  }
  if (myText) {
    myText->SetText("");
  }
  currentPos = 0;
}

void TextMeshWriterEffect::Finish() {
  currentPos = 0;
  timer = 0;
  isActive = false;
  if (myText) {
    myText->SetText(fullText);
  }
  if (const Action finished = std::exchange(onFinished, nullptr)) {
    finished();
  }
}

void TextMeshWriterEffect::Reset() {
  stops.clear();
  currentPos = 0;
  timer = 0;
  isActive = false;
  if (myText) {
    myText->SetText("");
  }
}

void TextMeshWriterEffect::Configure(const Attributes& attributes) {
  attributes.Read("charsPerSecond", charsPerSecond);
  attributes.Read("delay", delay);
}

void TextMeshWriterEffect::Update() {
  OnStartWriter();
}

/// A period of 0 or less types the whole text in one frame.
void TextMeshWriterEffect::OnStartWriter() {
  if (!isActive || !myText || myText->GetColor().a != 1) {
    return;
  }
  timer += Time::Delta();
  while (isActive && timer - delay >= charsPerSecond) {
    timer = delay;
    Step();
  }
}

/// The text up to the last character shown, with its open tags closed; the whole text from the last visible one on,
/// so that tags after it, or a pair with nothing between, never leave the typing short of the end.
void TextMeshWriterEffect::Step() {
  ++currentPos;
  const size_t shown = currentPos + 1;
  if (shown >= stops.size()) {
    Finish();
    return;
  }
  const Stop& stop = stops[shown - 1];
  myText->SetText(fullText.substr(0, stop.end) + stop.closing);
}

Ref<Text> TextMeshWriterEffect::Label() {
  return GetNode()->Get<Text>();
}

}  // namespace lh
