"""Sharp start-up timing shared by the benchmarks: each program is started by
posix_spawn (no fork of the Python process, whose size would weigh on the
figure), pinned to one core while the timing process waits on another, and
run many times, the programs compared taking turns.

    started = spawn_pinned(argv, ...)   # one run, nanoseconds
    medians = alternate({name: run}, runs)
"""

import os
import statistics
import time


def cores():
    """Two cores of this process's set: the program's and the timer's. The
    last ones, which the scheduler fills last."""
    allowed = sorted(os.sched_getaffinity(0))
    if len(allowed) == 1:
        return allowed[0], allowed[0]
    return allowed[-1], allowed[-2]


PROGRAM_CORE, TIMER_CORE = cores()


def spawn_pinned(argv, env=None, file_actions=(), setsid=False):
    """Starts argv on PROGRAM_CORE and returns (pid, start time in ns). The
    child takes the affinity the spawning thread has at that moment; the
    timer moves back to its own core as soon as posix_spawn returns."""
    os.sched_setaffinity(0, {PROGRAM_CORE})
    try:
        started = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, os.environ if env is None else env,
                             file_actions=list(file_actions), setsid=setsid)
    finally:
        os.sched_setaffinity(0, {TIMER_CORE})
    return pid, started


def command_ns(argv, cwd=None):
    """Wall time of one run of a command, output to /dev/null, in ns."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0)]
    here = os.getcwd()
    if cwd:
        os.chdir(cwd)
    try:
        pid, started = spawn_pinned(argv, file_actions=actions)
        os.waitpid(pid, 0)
        return time.perf_counter_ns() - started
    finally:
        os.chdir(here)


def alternate(runs_of, count):
    """Each named run, `count` times in turn; the median of each, in ns."""
    times = {name: [] for name in runs_of}
    for _ in range(count):
        for name, run in runs_of.items():
            times[name].append(run())
    return {name: statistics.median(values) for name, values in times.items()}
