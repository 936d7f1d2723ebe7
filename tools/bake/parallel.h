#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace lh::bake {

/// Calls `work(index)` for each index below `count`, on all cores. What `work` throws is thrown here.
template <class Work>
void InParallel(size_t count, const Work& work) {
  std::atomic<size_t> next = 0;
  const auto takeTurns = [&] {
    for (size_t index = next++; index < count; index = next++) {
      work(index);
    }
  };
  std::vector<std::future<void>> workers(std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency())));
  for (std::future<void>& worker : workers) {
    worker = std::async(std::launch::async, takeTurns);
  }
  for (std::future<void>& worker : workers) {
    worker.get();
  }
}

}  // namespace lh::bake
