#pragma once

#include <cstddef>
#include <functional>

// Work on many independent items shared among the processor's cores: each
// share is worked exactly as it would be alone, so the result is the same,
// bit for bit, however many threads there are. For the work of a fix of a
// million sights, where each sight is reduced on its own.
namespace tabrelix {

// How many shares forEachShare cuts `count` items into: 1 to maxThreads,
// each share at least minimumShare items (one share for fewer).
std::size_t shareCount(std::size_t count, std::size_t minimumShare);

// Calls work(share, begin, end) for share 0 to shareCount - 1, whose items
// [begin, end) together cover [0, count) once and in order, on as many
// threads (the calling one among them); returns when every share is done.
// An exception from a share is thrown again here, once all have ended.
void forEachShare(
    std::size_t count, std::size_t minimumShare,
    const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work);

// At most this many threads work at once: beyond it the shares are too
// small to be worth a thread on the machines the program runs on.
inline constexpr unsigned maxThreads = 8;

}  // namespace tabrelix
