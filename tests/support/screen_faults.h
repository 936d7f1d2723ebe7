#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/bitmap.h"

namespace lh {

class Node;

/// What a player would see wrong in a window or board as it is drawn now, each fault a line that names the nodes:
/// - a control, or a particle of an effect drawn after them, over words; a control over a picture of its own window,
///   or words over words;
/// - words across the edge of a board or a picture that is not theirs (a pointer that runs into a name), or partly off
///   the board, the control or the frame of a picture that they are drawn on;
/// - words of a control that its box shrinks well below those of the controls beside it in a row;
/// - a row of a list set apart from the others by its picture, such as the player's own, cut by the list's edge;
/// - words, a control or a board partly off the screen;
/// - words set too small to read, or that leave one character of Chinese or Japanese alone on their last line;
/// - words, a control or a board under one of the controls of `over`, which are drawn above it (the home's counters).
///
/// It looks at what is shown: a hidden or transparent node counts for nothing, and a part that a scrolling view clips
/// only for what of it shows. Masks and backdrops that cover most of the screen are left out.
std::vector<std::string> ScreenFaultsOf(const Node& root, const std::vector<Ref<Node>>& over = {});

/// Words of a card, such as an offer beside a window, that their box shrinks below 80% of their size to fit, or that
/// come within 9% of the card's width of its sides, where its rim is.
std::vector<std::string> CardFaultsOf(const Node& card);

/// Where something shown over a window, such as a toast, covers one of that window's controls, each fault a line that
/// names the two.
std::vector<std::string> CoverFaultsOf(const Node& top, const Node& below);

/// Where one of a row of items, named alike but for their number ("RoomObj0", "RoomObj1"), draws a picture, a board or
/// a control over one of its neighbour's, each fault a line that names the two: a card over the badge at the next
/// card's edge.
std::vector<std::string> CrowdedItemFaultsOf(const Node& root);

/// Words on a board or a control that something else comes closer to than three tenths of their letters' size, as they
/// are drawn now: the rim or the frame of their ground (its lip below them half as close), a control or a picture
/// beside them. Each fault a line that names the two: a tip sitting on the buttons below it, an icon touching a
/// button's word, a note against the frame. Of words that a scrolling view cuts, only what the view shows beside them
/// counts.
std::vector<std::string> CrowdedWordsFaultsOf(const Node& root);

/// Words of a window below that show within the bounds of what is drawn over it, such as a pop-up, where nothing of it
/// covers them and its parts stand on either side: a title of the window beneath read between the pop-up's title and
/// its picture. Words that go under the edge of its panel, below a close button that juts from the corner, or that two
/// of its parts hide together, do not show through it. Each fault a line that names the words.
std::vector<std::string> ShowThroughFaultsOf(const Node& top, const Node& below);

/// Words, pictures and controls of a window, such as a pop-up over a board, that stand on no ground of the window's
/// own: neither part of another of its parts, as a button's words or a dialog's close button are, nor drawn over one of
/// its boards, so that what lies below shows between them. Its boards, panels and plates, are grounds themselves. Each
/// fault a line that names the part.
std::vector<std::string> GroundlessFaultsOf(const Node& root);

/// Where the particles in the air of an effect that marks a part, such as the burst of a rising level over its cell,
/// stand off that part: their middle beside its box, or the point they fly from outside it. Each fault a line that
/// names the two; none while nothing of the effect is in the air.
std::vector<std::string> AsideFaultsOf(const Node& effect, const Node& part);

/// The screen as it is drawn now with every text left out: what lies behind the words.
Bitmap FrameWithoutWords();

/// Words of a window or board that stand out by less than 3:1 from what lies behind them in `behind`, a frame from
/// `FrameWithoutWords`, each a line that names them. Words with an outline are read by it.
std::vector<std::string> ContrastFaultsOf(const Node& root, const Bitmap& behind);

/// The same for words read by their fill alone, their outline left out: small words whose thin outline cannot carry
/// them.
std::vector<std::string> FillContrastFaultsOf(const Node& root, const Bitmap& behind);

/// Small words read by their fill alone that stand out by less than 4.5:1 from the darker or the lighter half of what
/// lies behind them: a tag on a shaded row must read on either half.
std::vector<std::string> SmallWordsContrastFaultsOf(const Node& root, const Bitmap& behind);

}  // namespace lh
