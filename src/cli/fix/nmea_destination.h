#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"

// Where `tabrelix fix --nmea-feed DEST` sends its sentences: a TCP server
// chart plotters connect to, UDP datagrams to one address (a plotter's
// port, or a network's broadcast address), or standard output.
namespace tabrelix::cli::fix {

struct FeedDestination {
  enum class Kind { tcp, udp, standardOutput };
  Kind kind = Kind::standardOutput;
  std::string host;        // tcp: the address to listen on, empty for every one; udp: the target
  std::uint16_t port = 0;  // tcp: 0 for any free port (said when the feed starts)
};

// "tcp:PORT", "tcp:HOST:PORT", "udp:HOST:PORT" (a host a name or an address,
// an IPv6 one in brackets: "udp:[::1]:10110"), or "-"; the fault in the
// words of a bad option value otherwise.
Result<FeedDestination> readFeedDestination(std::string_view text);

// The destination as the messages name it: "tcp 127.0.0.1:10110",
// "udp 192.168.1.255:10110", "standard output".
std::string destinationText(const FeedDestination& destination);

}  // namespace tabrelix::cli::fix
