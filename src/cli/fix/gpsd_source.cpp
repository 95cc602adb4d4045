/*
 * Reads the address given to --dr-from and fetches a DR from gpsd over TCP. readDrFromGpsd
 * connects, asks for JSON reports, gathers the received bytes into lines and hands each line to
 * the report reader, until a TPV yields a DR, the connection ends or the time is up. The reason
 * for the last refused TPV is kept along the way to explain a failure.
 */
#include "cli/fix/gpsd_source.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include "terminal/input_wait.h"

namespace tabrelix::cli::fix {

namespace {

// The longest line of gpsd's taken whole; a longer one is passed over.
constexpr std::size_t longestReport = 64 * 1024;

// A connected socket, closed when it goes.
struct Connection {
  // -1 stands for no socket. The destructor closes the descriptor on every way out, an exception
  // included; pass the struct by reference, as a copy would close the same descriptor again.
  int fd = -1;
  ~Connection() {
    if (fd >= 0) ::close(fd);
  }
};

// An IPv6 host gets its brackets back, so ::1 with port 2947 reads "gpsd at [::1]:2947".
std::string where(const GpsdAddress& a) {
  return "gpsd at " + (a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host) + ":" +
         std::to_string(a.port);
}

// Connects to gpsd, each address of its host in turn; the fault or "".
std::string connectTo(const GpsdAddress& a, Connection& c) {
  addrinfo hints{};
  // Both IPv4 and IPv6 addresses are wanted; a name such as localhost may have either or both, and
  // gpsd may listen on one of them only.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(a.port);
  if (const int error = getaddrinfo(a.host.c_str(), port.c_str(), &hints, &found); error != 0)
    return gai_strerror(error);
  // Gives the message a reason even if the loop below were to try no address.
  int lastErrno = ECONNREFUSED;
  for (const addrinfo* p = found; p != nullptr; p = p->ai_next) {
    const int fd = socket(p->ai_family, p->ai_socktype | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      lastErrno = errno;
      continue;
    }
    if (connect(fd, p->ai_addr, p->ai_addrlen) == 0) {
      c.fd = fd;
      break;
    }
    // Saved before the close, which may itself change errno.
    lastErrno = errno;
    ::close(fd);
  }
  freeaddrinfo(found);
  return c.fd >= 0 ? std::string() : std::strerror(lastErrno);
}

}  // namespace

Result<GpsdAddress> readGpsdAddress(std::string_view text) {
  const auto fault = [&](std::string_view why) {
    return Failure{"invalid --dr-from '" + std::string(text) + "': " + std::string(why) +
                   ", expected gpsd or gpsd:HOST:PORT"};
  };
  GpsdAddress a;
  if (text == "gpsd") return a;
  if (!text.starts_with("gpsd:")) return fault("no gpsd");
  const std::string_view rest = text.substr(5);
  // The last colon divides host from port, since an IPv6 host has colons of its own: "[::1]:2947"
  // gives "[::1]" and "2947".
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos) return fault("no port");
  std::string_view host = rest.substr(0, colon);
  const std::string_view port = rest.substr(colon + 1);
  if (host.starts_with('[') != host.ends_with(']') || host == "[")
    return fault("a host in brackets half closed");
  // The brackets are known to be paired here, so there are at least two characters to take off;
  // "[]" becomes empty and is refused next.
  if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
  if (host.empty()) return fault("an empty host");
  for (const char c : host)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      return fault("a host with a blank or a character outside ASCII");
  unsigned value = 0;
  // from_chars stops at the first character that is no digit, so the end must be compared too:
  // "2947x" reads 2947 but is refused. 70000 fits in unsigned and falls to the 65535 limit, which
  // also makes the narrowing below exact.
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || error != std::errc{} || end != port.data() + port.size() || value == 0 ||
      value > 65535)
    return fault("no port 1 to 65535");
  a.host = std::string(host);
  a.port = static_cast<std::uint16_t>(value);
  return a;
}

Result<tabrelix::nmea::GpsdDr> readDrFromGpsd(const GpsdAddress& address) {
  Connection c;
  if (const std::string fault = connectTo(address, c); !fault.empty())
    return Failure{"cannot reach " + where(address) + ": " + fault};
  static constexpr std::string_view watch = "?WATCH={\"enable\":true,\"json\":true};\n";
  // MSG_NOSIGNAL turns a connection already closed by gpsd into an error to report, instead of a
  // SIGPIPE that would end the program.
  if (::send(c.fd, watch.data(), watch.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(watch.size()))
    return Failure{where(address) + ": " + std::strerror(errno)};
  using Clock = std::chrono::steady_clock;
  // Counted from after the request, on a steady clock that a change of the system time does not
  // move.
  const auto deadline = Clock::now() + std::chrono::duration<double>(gpsdWaitSec);
  std::string pending, refusal;
  bool overlong = false;
  for (;;) {
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{c.fd, POLLIN, 0};
    // Nothing to read yet: back to the top, where the deadline is checked again.
    if (waitForAny({&p, 1}, left) == 0) continue;
    char buffer[4096];
    const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
      return Failure{where(address) + " closed the connection" +
                     (refusal.empty() ? std::string(" before any position")
                                      : ": its last TPV was " + refusal)};
    if (n < 0) continue;
    pending.append(buffer, static_cast<std::size_t>(n));
    // A read may end in the middle of a line or bring several, so only lines already ended by a
    // newline are taken out and the remainder waits for the next read.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (overlong) {  // the rest of a line too long to be gpsd's
        overlong = false;
        continue;
      }
      const auto report = tabrelix::nmea::readGpsdReport(line);
      // A line that cannot be read, or that holds no report of use here, is passed over without
      // ending the wait.
      if (!report || !*report) continue;
      const auto dr = tabrelix::nmea::drOfTpv(**report);
      if (dr) return dr;
      refusal = dr.reason();
    }
    // Only an unfinished line is left here. Past 65536 bytes it is dropped, and the flag makes the
    // loop above discard its remainder up to the next newline, so that a tail is not taken for a
    // whole report.
    if (pending.size() > longestReport) {
      pending.clear();
      overlong = true;
    }
  }
  return Failure{where(address) + " gave no position to take as the DR in " +
                 std::to_string(static_cast<int>(gpsdWaitSec)) + " s" +
                 (refusal.empty() ? std::string() : ": its last TPV was " + refusal)};
}

}  // namespace tabrelix::cli::fix
