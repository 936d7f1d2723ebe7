#pragma once

#include <string>

namespace lh {
class Bundle;
}

namespace lh::bake {

/// A PNG file that shows every sprite of a baked bundle with its name and size, half on the night of the board and half
/// on the cream of a panel, so that art is judged by eye in bulk. Throws `std::runtime_error` if it has no sprites.
std::string DrawContactSheet(const Bundle& bundle);

}  // namespace lh::bake
