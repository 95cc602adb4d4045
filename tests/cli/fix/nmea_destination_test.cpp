// Where the NMEA feed goes, as a navigator types it.
#include "cli/fix/nmea_destination.h"

#include <gtest/gtest.h>

namespace tabrelix::cli::fix {
namespace {

// Runs one table of accepted destinations, comparing each parsed field and the text shown for it,
// and one of refused ones, whose message must quote the input.
TEST(NmeaDestination, EachFormAndItsFaults) {
  using Kind = FeedDestination::Kind;
  struct Case {
    const char* typed;
    Kind kind;
    const char* host;
    int port;
    const char* shown;
  };
  // A tcp destination may omit its host, which stays empty and is shown as *. IPv6 brackets are
  // dropped from the host and put back in the text.
  for (const Case& c : {Case{"-", Kind::standardOutput, "", 0, "standard output"},
                        Case{"tcp:10110", Kind::tcp, "", 10110, "tcp *:10110"},
                        Case{"tcp:127.0.0.1:0", Kind::tcp, "127.0.0.1", 0, "tcp 127.0.0.1:0"},
                        Case{"udp:192.168.1.255:10110", Kind::udp, "192.168.1.255", 10110,
                             "udp 192.168.1.255:10110"},
                        Case{"udp:[::1]:2000", Kind::udp, "::1", 2000, "udp [::1]:2000"},
                        Case{"udp:plotter.local:10110", Kind::udp, "plotter.local", 10110,
                             "udp plotter.local:10110"}}) {
    SCOPED_TRACE(c.typed);
    const auto d = readFeedDestination(c.typed);
    ASSERT_TRUE(d) << d.reason();
    EXPECT_EQ(d->kind, c.kind);
    EXPECT_EQ(d->host, c.host);
    EXPECT_EQ(d->port, c.port);
    EXPECT_EQ(destinationText(*d), c.shown);
  }
  // Port 0 is refused for udp though tcp takes it above; 65536 is one past the largest port.
  for (const char* typed :
       {"", "tcp", "tcp:", "tcp:x", "tcp:65536", "tcp:-1", "tcp: 1", "udp:1", "udp:h:0", "udp::1",
        "udp:[::1:1", "udp:[]:1", "TCP:1", "tcp:h o:1", "file:/tmp/x", "tcp:1:"}) {
    SCOPED_TRACE(typed);
    const auto d = readFeedDestination(typed);
    ASSERT_FALSE(d);
    // Searching backwards from position 0 can match only at the start, so the wording after the
    // prefix is left open.
    EXPECT_EQ(d.reason().rfind("invalid --nmea-feed '" + std::string(typed) + "': ", 0), 0u);
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
