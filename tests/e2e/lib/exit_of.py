#!/usr/bin/env python3
"""Runs a program and says how it ended, as a shell cannot: "signal=N" when a
signal ended it, "status=N" when it exited. The program's process id goes to
./pid. Ctrl-C and Ctrl-\\ typed at the terminal reach the program only: this
waiting parent ignores them (after the fork, so the program gets its signals
at their defaults), and no core file is written.
Usage: exit_of.py PROGRAM [ARGUMENTS...]"""
import os
import resource
import signal
import sys

pid = os.fork()
if pid == 0:
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    with open("pid", "w") as f:
        f.write(f"{os.getpid()}\n")
    os.execv(sys.argv[1], sys.argv[1:])
signal.signal(signal.SIGINT, signal.SIG_IGN)
signal.signal(signal.SIGQUIT, signal.SIG_IGN)
_, status = os.waitpid(pid, 0)
if os.WIFSIGNALED(status):
    print(f"signal={os.WTERMSIG(status)}")
else:
    print(f"status={os.WEXITSTATUS(status)}")
