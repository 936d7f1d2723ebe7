#pragma once

#include <cstddef>

namespace lh {

/// The bytes that this process's allocations hold now. Not its resident pages: the allocator keeps freed blocks of
/// many threads for later, and the address sanitizer's quarantine keeps them resident, so those grow with the machine's
/// load rather than with what the process holds.
size_t AllocatedBytes();

}  // namespace lh
