#pragma once

#include <stdexcept>

namespace boost::json {
class array;
class object;
class value;
}  // namespace boost::json

namespace lh {

using Json = boost::json::value;
using JsonObject = boost::json::object;
using JsonArray = boost::json::array;

/// Arrays and objects nest no deeper than this, in what is read and in what is written.
inline constexpr int kMaxJsonDepth = 64;

/// Text that is not JSON, or a value that does not fit its type. The message says where.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lh
