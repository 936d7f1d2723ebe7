#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/net/http_message.h"

namespace lh {

/// The most bytes that a request's body may hold, by what the request is for, so that a body far beyond any use is
/// refused before it is read, let alone parsed. `path` is the request's, decoded; `object_bytes` is the most JSON
/// text that the backend stores in one record or account, and `upload_bytes` the most that an object's body may hold.
///
/// | request | at most |
/// |---|---|
/// | a read or a deletion; a password login; any path that is not the cloud backend's | `kSmallBodyBytes` |
/// | the upload of an object's body (a picture, a text) | `upload_bytes` |
/// | a query or a count | `kQueryBodyBytes` |
/// | any other write (a registration, an account's or a record's change, server code) | twice `object_bytes` |
size_t BodyLimitOf(const std::vector<std::string>& path, HttpMethod method, size_t object_bytes, size_t upload_bytes);

/// Far above what a login or a read carries.
constexpr size_t kSmallBodyBytes = 16 << 10;
/// Room for a query's most terms, each with a value of a few hundred bytes: a longer one is refused before it is read
/// or parsed, which would cost more than answering it.
constexpr size_t kQueryBodyBytes = 64 << 10;

}  // namespace lh
