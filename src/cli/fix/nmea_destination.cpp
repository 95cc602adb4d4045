/*
 * Reads the value of --nmea-feed into a FeedDestination and writes one back as text for messages.
 * Reading goes from the prefix to the last colon, then the host, then the port, and the first
 * fault found ends it with a Failure quoting the whole value. The host is stored without brackets,
 * and destinationText puts them back.
 */
#include "cli/fix/nmea_destination.h"

#include <charconv>

namespace tabrelix::cli::fix {

namespace {

constexpr std::string_view expected =
    "tcp:PORT, tcp:HOST:PORT, udp:HOST:PORT or - for standard output";

// A port, 0 to 65535 (0 only where `zeroAllowed`), digits only.
bool readPort(std::string_view text, bool zeroAllowed, std::uint16_t& port) {
  // At most five digits keeps the value far within an unsigned, and the range test below then
  // turns away the likes of 70000. Reading must also end at the last character, so "80x" is
  // refused.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value > 65535) return false;
  if (value == 0 && !zeroAllowed) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

Result<FeedDestination> readFeedDestination(std::string_view text) {
  const auto fault = [&](std::string_view why) {
    return Failure{"invalid --nmea-feed '" + std::string(text) + "': " + std::string(why) +
                   ", expected " + std::string(expected)};
  };
  FeedDestination d;
  // A new FeedDestination already stands for standard output, so "-" needs nothing set.
  if (text == "-") return d;
  const bool tcp = text.starts_with("tcp:"), udp = text.starts_with("udp:");
  if (!tcp && !udp) return fault("no tcp: or udp:");
  d.kind = tcp ? FeedDestination::Kind::tcp : FeedDestination::Kind::udp;
  std::string_view rest = text.substr(4);
  // The last colon parts host from port, since an IPv6 address has colons of its own:
  // "[::1]:10110" gives "[::1]" and "10110".
  const std::size_t colon = rest.rfind(':');
  std::string_view port = rest;
  if (colon != std::string_view::npos) {
    std::string_view host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    // This also catches a bracketed address without a port: "[::1]" splits at its last colon into
    // "[:" and "1]", and that host opens a bracket without closing it.
    if (host.starts_with('[') != host.ends_with(']') || (host.size() == 1 && host[0] == '['))
      return fault("a host in brackets half closed");
    if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
    // Tested after the brackets are off, so "[]" fails as well; for tcp, listening on every
    // address is asked for by leaving out the host and its colon.
    if (host.empty()) return fault("an empty host");
    for (const char c : host)
      if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
        return fault("a host with a blank or a character outside ASCII");
    d.host = std::string(host);
  } else if (udp) {
    return fault("no host to send to");
  }
  // Port 0 passes for tcp only, where it asks for any free port; a datagram needs a real port to
  // go to.
  if (!readPort(port, tcp, d.port)) return fault(tcp ? "no port 0 to 65535" : "no port 1 to 65535");
  return d;
}

std::string destinationText(const FeedDestination& d) {
  switch (d.kind) {
    case FeedDestination::Kind::standardOutput:
      return "standard output";
    case FeedDestination::Kind::tcp:
    case FeedDestination::Kind::udp:
      break;
  }
  // A colon in the host marks an IPv6 address, bracketed again so that the port stays distinct; an
  // empty host shows as "*", as in "tcp *:10110".
  const std::string host = d.host.find(':') != std::string::npos ? "[" + d.host + "]" : d.host;
  return std::string(d.kind == FeedDestination::Kind::tcp ? "tcp " : "udp ") +
         (host.empty() ? "*" : host) + ":" + std::to_string(d.port);
}

}  // namespace tabrelix::cli::fix
