#pragma once

#include <cstddef>
#include <functional>

// Work on many independent items shared among the processor's cores: each
// share is worked exactly as it would be alone, so the result is the same,
// bit for bit, however many threads there are. For the work of a fix of a
// million sights, where each sight is reduced on its own.
namespace tabrelix {

// Calls work(begin, end) on shares of [0, count) that together cover it
// once, on up to maxThreads threads (the calling one among them), each share
// at least minimumShare items; returns when every share is done. An
// exception from a share is thrown again here, once all have ended.
void forEachShare(std::size_t count, std::size_t minimumShare,
                  const std::function<void(std::size_t begin, std::size_t end)>& work);

// At most this many threads work at once: beyond it the shares are too
// small to be worth a thread on the machines the program runs on.
inline constexpr unsigned maxThreads = 8;

}  // namespace tabrelix
