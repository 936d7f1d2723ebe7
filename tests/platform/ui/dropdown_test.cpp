/*
 * Checks how a dropdown opens its list, takes a choice and puts the list away again. While open,
 * the list leaves the control's clipped strip for the window, where it can be seen and tapped.
 * Closing it by a choice, by a second tap or by hiding the control returns it to its place.
 * Listeners must hear of changed values only, and not of those set quietly.
 */
#include "platform/ui/dropdown.h"

#include <vector>

#include "controls_fixture.h"
#include "platform/scene/scene.h"
#include "platform/ui/clip_rect.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A window with a dropdown in a strip that clips everything below it, and a plate after the strip just where the list
/// opens, so that the list shows and takes taps only if it leaves the strip for the top of the window.
class DropdownTest : public ControlsTest {
 protected:
  DropdownTest() {
    m_strip->Add<ClipRect>();
    // The label, the list and its one item must exist before the dropdown is configured at the
    // end.
    const Ref<Node> control = AddPlate("Dropdown", m_strip, {300, 60});
    Node::Create("Label", control)->Add<Text>();
    // The list reaches from -40 down to -220, but the strip ends at -50 and the cover spans -30 to
    // -230.
    const Ref<Node> list = AddBox("List", control, {300, 180}, {0, -130});
    list->Add<Column>();
    Node::Create("Text", AddPlate("Item", list, {300, 60}))->Add<Text>();
    AddPlate("Cover", m_window, {400, 200}, {0, -130});
    m_dropdown = AddConfigured<Dropdown>(control, {{"options", "Local|Test|Release"}, {"value", "2"}});
    m_dropdown->OnValueChanged().Add([this](int value) { m_values.push_back(value); });
    RunFrames();
  }

  // Searches the whole scene, as an open list is no longer under its control. Null while no
  // numbered rows exist.
  Ref<Node> Row(int index) const { return Scene::Find("Item" + std::to_string(index)); }
  std::string Label() const { return m_dropdown->GetNode()->Find("Label")->Get<Text>()->GetText(); }

  Ref<Node> m_window = AddBox("Window", m_root, {1920, 1080});
  Ref<Node> m_strip = AddBox("Strip", m_window, {600, 100});
  Ref<Dropdown> m_dropdown;
  std::vector<int> m_values;
};

TEST_F(DropdownTest, AClickOpensTheEntriesOverWhatCoversThemAndAnEntryChosenClosesThem) {
  EXPECT_EQ(Label(), "Release");
  EXPECT_FALSE(Row(0));

  ASSERT_TRUE(Tap(m_dropdown->GetNode()));
  ASSERT_TRUE(m_dropdown->IsOpen());
  EXPECT_TRUE(Row(2)->IsWithin(m_window));
  EXPECT_EQ(Row(2)->Find("Text")->Get<Text>()->GetText(), "Release");
  // This succeeds only if the row is neither clipped by the strip nor hidden by the cover.
  ASSERT_TRUE(Tap(Row(1)));

  EXPECT_FALSE(m_dropdown->IsOpen());
  EXPECT_EQ(m_dropdown->Value(), 1);
  EXPECT_EQ(Label(), "Test");
  EXPECT_THAT(m_values, ElementsAre(1));
  // Closed, the list is back in its place below the control, and opens there again.
  const Ref<Node> list = m_dropdown->GetNode()->Find("List");
  EXPECT_FALSE(list->IsActive());
  EXPECT_EQ(list->Get<Box>()->AnchoredPosition(), Vec2(0, -130));
  // The second tap closes the list without a choice, so no value is added.
  ASSERT_TRUE(Tap(m_dropdown->GetNode()));
  ASSERT_TRUE(Tap(m_dropdown->GetNode()));
  EXPECT_FALSE(m_dropdown->IsOpen());
  EXPECT_THAT(m_values, ElementsAre(1));
}

TEST_F(DropdownTest, ValuesFromTheGameStayWithinTheEntriesAndOnlyPlayersAreHeard) {
  m_dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(Label(), "Local");
  m_dropdown->SetValue(7);
  m_dropdown->SetValue(-1);
  // Values are held to the entries 0 to 2, so 7 becomes 2 and -1 becomes 0. SetValue reports them;
  // SetValueWithoutNotify did not.
  EXPECT_THAT(m_values, ElementsAre(2, 0));

  m_dropdown->SetOptions({"English", "Other"});
  EXPECT_EQ(m_dropdown->Value(), 0);
  m_dropdown->SetValueWithoutNotify(5);
  EXPECT_EQ(Label(), "Other");

  m_dropdown->SetInteractable(false);
  // The disabled control still takes the touch, it just does not open.
  ASSERT_TRUE(Tap(m_dropdown->GetNode()));
  EXPECT_FALSE(m_dropdown->IsOpen());
}

TEST_F(DropdownTest, AnOpenListGoesWithItsControlWhenThatIsHiddenOrDestroyed) {
  m_dropdown->Open();
  RunFrames();
  m_strip->SetActive(false);
  EXPECT_FALSE(m_dropdown->IsOpen());
  ASSERT_TRUE(m_dropdown->GetNode()->Find("List"));
  // Asks for the list's own state, since under a hidden strip IsActive would be false in any case.
  EXPECT_FALSE(m_dropdown->GetNode()->Find("List")->IsActiveSelf());

  m_strip->SetActive(true);
  m_dropdown->Open();
  RunFrames();
  m_strip->Destroy();
  RunFrames();
  // Destroying the strip must also remove the list, though it was standing outside the strip.
  EXPECT_FALSE(Scene::Find("List"));
  EXPECT_FALSE(Row(0));
  EXPECT_THAT(m_values, IsEmpty());
}

}  // namespace
}  // namespace lh
