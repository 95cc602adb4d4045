/*
 * Cuts a range of items into contiguous shares and runs them on short-lived threads, with the
 * calling thread taking share 0. A run that shareCount leaves in one piece is called directly,
 * without a thread.
 */
#include "core/parallel.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace tabrelix {

std::size_t shareCount(std::size_t count, std::size_t minimumShare) {
  const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, maxThreads);
  return std::clamp<std::size_t>(count / std::max<std::size_t>(minimumShare, 1), 1, cores);
}

void forEachShare(
    std::size_t count, std::size_t minimumShare,
    const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work) {
  const std::size_t shares = shareCount(count, minimumShare);
  if (shares == 1) {
    if (count > 0) work(0, 0, count);
    return;
  }
  std::vector<std::exception_ptr> faults(shares);
  const auto run = [&](std::size_t share) {
    try {
      // Neighbouring shares compute their common bound by the same formula, so no item is lost or
      // repeated: 10 items in 3 shares give [0, 3), [3, 6) and [6, 10).
      work(share, count * share / shares, count * (share + 1) / shares);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so each share stores its
      // own in its own slot, which needs no lock.
      faults[share] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(shares - 1);
  for (std::size_t share = 1; share < shares; ++share) threads.emplace_back(run, share);
  run(0);
  for (std::thread& thread : threads) thread.join();
  // When several shares fail, the lowest-numbered one's exception is the one thrown.
  for (const std::exception_ptr& fault : faults)
    if (fault) std::rethrow_exception(fault);
}

}  // namespace tabrelix
