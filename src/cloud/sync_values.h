#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/json_fwd.h"

namespace lh {

class CloudUser;

/// A value of the cloud save that is of the wrong kind, or does not read as the record it stands for. The message
/// names the key and what is wrong, never the value.
class SyncValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the merges read and write the cloud's values. An absent or null value reads as 0 or the empty text; a value of
// another kind throws `SyncValueError`. Numbers read as texts and texts of whole numbers as numbers.

int ReadSyncInt(const CloudUser& user, const std::string& key);
std::string ReadSyncString(const CloudUser& user, const std::string& key);

/// Writes the value unless the record holds the same text already, so that 5 over "5", or "" over null, changes
/// nothing that an upload would send.
void WriteSyncValue(CloudUser& user, const std::string& key, const Json& value);

}  // namespace lh
