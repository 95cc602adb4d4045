#pragma once

#include "cli/fix/nmea_destination.h"
#include "nmea/fix_feed.h"

// `tabrelix fix --nmea-feed DEST`: the fix sent once a second, on each whole
// second of the clock, carried on by dead reckoning (nmea/fix_feed.h), until
// a signal ends it. The sockets, the clock, the waits and the messages live
// here; what is sent is the engine's.
namespace tabrelix::cli::fix {

// Runs the feed: a TCP server takes up to maxFeedClients plotters at once
// (one that goes away, or stops reading, is let go and the feed goes on),
// UDP sends a datagram of each second's sentences, standard output writes
// them. Between seconds it sleeps in the kernel, woken by a client or by
// the signals that end the program. Says on standard error where it feeds,
// what, until when the DR is fresh, its age each minute, each client come
// and gone, and its end. Returns 1 (said) when the destination cannot be
// opened; Ctrl-C, SIGTERM or SIGHUP end it by throwing Interrupted once
// every socket is closed; a failed standard output throws WriteError.
int runNmeaFeed(const tabrelix::nmea::FixToFeed& fix, const FeedDestination& destination,
                tabrelix::nmea::FeedAs as);

// How many plotters a TCP feed serves at once; one more is told no by being
// closed at once.
inline constexpr int maxFeedClients = 16;

}  // namespace tabrelix::cli::fix
