#pragma once

// How `tabrelix NAME ...` reaches a companion: each companion is a program
// of its own, `tabrelix-NAME`, so that the console's process never loads the
// ephemeris or the drawing library and a companion loads only what it uses.
// The companions live beside the program that hands over (the build tree,
// where the tests run them) or, installed, in the libexec folder named
// relative to the program's own folder at build time.
//
// Written against the C library alone: the front door `tabrelix` links
// nothing else, so that handing over costs next to nothing.
namespace tabrelix::cli {

// Replaces this process by `tabrelix-<name>` with the arguments after
// argv[0] unchanged (argv[0] becomes the companion's own name). Returns only
// if no such program could be started, after saying why on standard error;
// the return value is then the exit status (1).
int handOver(const char* name, char** argv);

}  // namespace tabrelix::cli
