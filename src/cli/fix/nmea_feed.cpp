#include "cli/fix/nmea_feed.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "cli/companion.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/checked_write.h"
#include "terminal/input_wait.h"
#include "terminal/signals.h"
#include "terminal/terminal.h"

namespace tabrelix::cli::fix {

namespace {

using tabrelix::nmea::FeedAs;

// The POSIX clock's seconds from 1970 to 2000-01-01 00:00 UTC.
constexpr double from1970To2000 = 946684800;

// The clock's time of day, UTC seconds from 2000 (a clock's count, without
// leap seconds, as the sentences' times are).
double clockNow() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) - from1970To2000 + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A line on standard error, in the user's locale; a closed standard error
// is no reason to stop the feed.
void say(const std::string& text) {
  const std::string line = forTheUsersLocale("tabrelix fix: " + text + "\n");
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// "127.0.0.1:40123" or "[::1]:40123" of a socket address.
std::string addressText(const sockaddr* address, socklen_t length) {
  char host[NI_MAXHOST], port[NI_MAXSERV];
  if (getnameinfo(address, length, host, sizeof host, port, sizeof port,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return "?";
  const std::string h = std::strchr(host, ':') != nullptr ? "[" + std::string(host) + "]" : host;
  return h + ":" + port;
}

// The addresses of `d`'s host and port for a socket of `type`, or the
// resolver's words.
struct Addresses {
  addrinfo* list = nullptr;
  std::string fault;
  ~Addresses() {
    if (list != nullptr) freeaddrinfo(list);
  }
};
void resolve(const FeedDestination& d, int type, Addresses& out) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = type;
  hints.ai_flags = AI_NUMERICSERV | (type == SOCK_STREAM ? AI_PASSIVE : 0);
  const std::string port = std::to_string(d.port);
  const int error =
      getaddrinfo(d.host.empty() ? nullptr : d.host.c_str(), port.c_str(), &hints, &out.list);
  if (error != 0) out.fault = gai_strerror(error);
}

struct Client {
  Descriptor fd;
  std::string name;
};

// The feed's end: where it sends and to whom.
class FeedOutlet {
 public:
  // Opens the destination; the fault in the system's words, or "".
  std::string open(const FeedDestination& d) {
    kind_ = d.kind;
    if (d.kind == FeedDestination::Kind::standardOutput) return {};
    Addresses found;
    resolve(d, d.kind == FeedDestination::Kind::tcp ? SOCK_STREAM : SOCK_DGRAM, found);
    if (!found.fault.empty()) return found.fault;
    int lastErrno = 0;
    for (const addrinfo* a = found.list; a != nullptr; a = a->ai_next) {
      Descriptor fd(socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
      if (fd.get() < 0) {
        lastErrno = errno;
        continue;
      }
      const int on = 1;
      const bool ready =
          d.kind == FeedDestination::Kind::tcp
              ? setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                    bind(fd.get(), a->ai_addr, a->ai_addrlen) == 0 && listen(fd.get(), 8) == 0
              : setsockopt(fd.get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 &&
                    connect(fd.get(), a->ai_addr, a->ai_addrlen) == 0;
      if (!ready) {
        lastErrno = errno;
        continue;
      }
      sockaddr_storage bound{};
      socklen_t length = sizeof bound;
      if (d.kind == FeedDestination::Kind::tcp)
        getsockname(fd.get(), reinterpret_cast<sockaddr*>(&bound), &length);
      else
        getpeername(fd.get(), reinterpret_cast<sockaddr*>(&bound), &length);
      where_ = (d.kind == FeedDestination::Kind::tcp ? "tcp " : "udp ") +
               addressText(reinterpret_cast<const sockaddr*>(&bound), length);
      socket_ = std::move(fd);
      return {};
    }
    return std::strerror(lastErrno);
  }

  std::string where() const {
    return kind_ == FeedDestination::Kind::standardOutput ? "standard output" : where_;
  }

  // Waits until `untilSec` of the clock, taking clients as they come and
  // letting go those that hang up.
  void waitUntil(double untilSec) {
    for (;;) {
      const double left = untilSec - clockNow();
      if (left <= 0) return;
      std::vector<pollfd> fds;
      if (kind_ == FeedDestination::Kind::tcp) {
        fds.push_back({socket_.get(), POLLIN, 0});
        for (const Client& c : clients_) fds.push_back({c.fd.get(), POLLIN, 0});
      }
      if (waitForAny(fds, left) == 0) continue;
      if ((fds[0].revents & POLLIN) != 0) takeClient();
      // Clients from the end, so that letting one go leaves the others' places.
      for (std::size_t i = fds.size() - 1; i >= 1; --i)
        if (fds[i].revents != 0 && !stillThere(clients_[i - 1])) letGo(i - 1, "went away");
    }
  }

  // The second's sentences sent to every client (or datagram, or standard
  // output); a client that cannot take them whole is let go.
  void send(const std::string& sentences) {
    switch (kind_) {
      case FeedDestination::Kind::standardOutput:
        writeChecked(stdout, sentences);
        flushChecked(stdout);
        return;
      case FeedDestination::Kind::udp:
        if (::send(socket_.get(), sentences.data(), sentences.size(), MSG_NOSIGNAL | MSG_DONTWAIT) <
                0 &&
            errno != udpErrno_) {
          udpErrno_ = errno;
          say("udp: " + std::string(std::strerror(errno)) + " (the feed goes on)");
        }
        return;
      case FeedDestination::Kind::tcp:
        for (std::size_t i = clients_.size(); i-- > 0;) {
          const ssize_t sent = ::send(clients_[i].fd.get(), sentences.data(), sentences.size(),
                                      MSG_NOSIGNAL | MSG_DONTWAIT);
          if (sent != static_cast<ssize_t>(sentences.size()))
            letGo(i, sent < 0 && errno != EAGAIN ? "went away" : "is not reading: let go");
        }
        return;
    }
  }

  std::size_t clientCount() const { return clients_.size(); }

 private:
  void takeClient() {
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    Descriptor fd(accept4(socket_.get(), reinterpret_cast<sockaddr*>(&from), &length,
                          SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (fd.get() < 0) return;  // gone before it was taken, or out of descriptors for now
    const std::string name = addressText(reinterpret_cast<const sockaddr*>(&from), length);
    if (clients_.size() >= static_cast<std::size_t>(maxFeedClients)) {
      say("client " + name + " refused: " + std::to_string(maxFeedClients) + " already fed");
      return;
    }
    say("client " + name + " connected (" + std::to_string(clients_.size() + 1) + " fed)");
    clients_.push_back({std::move(fd), name});
  }

  // Reads and drops what a client sent (a plotter may send its own
  // sentences back), a bounded amount at a wake so that a flood cannot hold
  // the feed's seconds back; false when it has hung up.
  static bool stillThere(const Client& c) {
    char buffer[4096];
    for (int reads = 0; reads < 16; ++reads) {
      const ssize_t n = recv(c.fd.get(), buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) continue;
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
    return true;
  }

  void letGo(std::size_t i, const char* why) {
    say("client " + clients_[i].name + " " + why + " (" + std::to_string(clients_.size() - 1) +
        " fed)");
    clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  FeedDestination::Kind kind_ = FeedDestination::Kind::standardOutput;
  Descriptor socket_;
  std::string where_;
  std::vector<Client> clients_;
  int udpErrno_ = 0;
};

// "the fix of 05:26:40 UTC 2026-06-22".
std::string fixWhen(double fixTimeSec) {
  const std::string text = almanac::formatUtcText(fixTimeSec);  // 2026-06-22 05:26:40 UTC
  return text.substr(11, 8) + " UTC " + text.substr(0, 10);
}

// The DR's age as a message says it: "4 h 05 min".
std::string ageText(double ageSec) {
  std::string text = tabrelix::nmea::drAgeText(ageSec);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string positionText(const ship::GeoPoint& p) {
  return latitudeText(p.latDeg) + " " + longitudeText(p.lonDeg);
}

}  // namespace

int runNmeaFeed(const tabrelix::nmea::FixToFeed& fix, const FeedDestination& destination,
                FeedAs as) {
  installExitSignalHandlers();
  std::signal(SIGPIPE, SIG_IGN);  // a client gone is a failed send, not the end
  FeedOutlet outlet;
  if (const std::string fault = outlet.open(destination); !fault.empty())
    return reportFailure("tabrelix fix",
                         "cannot feed NMEA on " + destinationText(destination) + ": " + fault);
  const ship::TrackLeg leg = ship::legAt(fix.track, fix.fixTimeSec);
  say("NMEA feed on " + outlet.where() + ": the fix of " + fixWhen(fix.fixTimeSec) + " " +
      (as == FeedAs::own ? "as the own ship (GGA, RMC, GLL, marked estimated)"
                         : "as target CELFIX (TLL)") +
      ", carried on by DR at " + fixed(leg.courseDeg, 0) + "° " + fixed(leg.speedKn, 1) +
      " kn, once a second; stale after " + fixed(tabrelix::nmea::staleAfterSec / 3600, 0) +
      " h, at " + fixWhen(fix.fixTimeSec + tabrelix::nmea::staleAfterSec) + "; Ctrl-C ends it");
  const double started = clockNow();
  double next = std::floor(started) + 1;
  bool saidStale = false;
  try {
    for (;;) {
      outlet.waitUntil(next);
      const double now = clockNow();
      // The clock stepped back, or the machine slept: the next whole second from now.
      if (next - now > 1.5 || now - next > 1.0) {
        next = std::floor(now) + 1;
        continue;
      }
      const tabrelix::nmea::FeedSecond second = tabrelix::nmea::feedSecond(fix, next, as);
      outlet.send(second.sentences);
      if (second.position.stale && !saidStale)
        say(second.reachesPole
                ? "the DR has reached the pole, where the course steered no longer holds: the "
                  "feed says the position is stale; take a new fix"
                : "the DR is " + ageText(second.ageSec) + " from the fix, past " +
                      fixed(tabrelix::nmea::staleAfterSec / 3600, 0) +
                      " h: the feed says the position is stale; take a new fix");
      saidStale = saidStale || second.position.stale;
      if (std::fmod(std::fabs(second.ageSec), 60.0) < 0.5)
        say("DR " + tabrelix::nmea::drAgeText(second.ageSec) +
            " from the fix: " + positionText(second.position.at) +
            (destination.kind == FeedDestination::Kind::tcp
                 ? " (" + std::to_string(outlet.clientCount()) + " fed)"
                 : ""));
      next += 1;
    }
  } catch (const Interrupted&) {
    say("the feed ended after " + fixed(clockNow() - started, 0) + " s");
    throw;
  }
}

}  // namespace tabrelix::cli::fix
