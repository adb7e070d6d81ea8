"""Runs every benchmark in a release build and prints one table.

Start-up is measured from outside: the time from spawning the process until its window's
first frame is painted (the program reports it on stdout when TOLVI_BENCH_REPORT_PAINT=1,
with its CPU time by then), the peak resident memory from wait4() and the threads from
/proc once the window is up. The program and the floor (bench/floor: the same text in
the same fonts, and a sound server connection) run alternately on a private Xvfb display
with openbox and a private PulseAudio server with a null sink.
Run through scripts/bench with Debian's /usr/bin/python3.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

DESKTOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "common",
                       "virtual-desktop")

TARGETS = {
    "startup_ratio": 1.10,
    "memory_ratio": 1.08,
    "question_us": 2000.0,
    "division_us": 20.0,
}

# Threads the program may have beyond the floor's for its sound. None: the floor connects
# to the sound server the same way, so libpulse's mainloop thread ("threaded-ml") is in both.
SOUND_THREADS = ()


def monotonic_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.02)
    sys.exit(f"bench: {what} did not come up within {timeout} s")


class Session:
    """The tests' private desktop and a private sound server."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tolvi-bench-")
        self.procs = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(name, None)
        self.env.update(HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                        PULSE_RUNTIME_PATH=os.path.join(self.dir, "pulse"),
                        PULSE_STATE_PATH=os.path.join(self.dir, "state"),
                        PULSE_COOKIE=os.path.join(self.dir, "cookie"))
        os.chmod(self.dir, 0o700)

    def start(self):
        # The tests' private desktop: Xvfb with openbox, up and serving when this returns.
        started = subprocess.run([DESKTOP, "start", self.desktop_dir(), "1024x768"],
                                 capture_output=True, text=True, timeout=120)
        if started.returncode != 0:
            sys.exit(f"bench: {started.stderr.strip()}")
        self.env["DISPLAY"] = started.stdout.strip()
        socket = os.path.join(self.dir, "native")
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--system=false", "--use-pid-file=no",
                    "--exit-idle-time=-1", "--log-target=stderr", "--log-level=error",
                    "-L", "module-null-sink sink_name=null",
                    "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}"])
        wait_for(lambda: os.path.exists(socket), 10, "pulseaudio")
        self.env["PULSE_SERVER"] = f"unix:{socket}"

    def desktop_dir(self):
        return os.path.join(self.dir, "desktop")

    def spawn(self, argv):
        self.procs.append(subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))

    def stop(self):
        for proc in reversed(self.procs):
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        subprocess.run([DESKTOP, "stop", self.desktop_dir()], timeout=60)
        shutil.rmtree(self.dir, ignore_errors=True)


def thread_names(pid):
    """The names of the process's threads, as /proc shows them."""
    task = f"/proc/{pid}/task"
    names = []
    for tid in sorted(os.listdir(task), key=int):
        with open(os.path.join(task, tid, "comm")) as comm:
            names.append(comm.read().strip())
    return names


class Start:
    """What one start of a program showed."""

    def __init__(self):
        self.painted_ms = 0.0  # from spawning until the first frame
        self.main_cpu_ms = 0.0  # CPU of the main thread by then
        self.cpu_ms = 0.0  # CPU of all threads by then
        self.peak_mib = 0.0
        self.threads = []  # names, once the window is up
        self.phases = []  # (name, ms since spawn, main thread CPU ms) as the program noted them
        self.resident = {}  # KiB resident per mapped file (or [heap], [anon]) once up


def resident_by_mapping(pid):
    """KiB resident per mapping name: a file's base name, or [heap], [stack], [anon]."""
    resident = {}
    name = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 5:
                name = os.path.basename(fields[5]) if len(fields) > 5 else "[anon]"
            elif fields[0] == "Rss:":
                resident[name] = resident.get(name, 0) + int(fields[1])
    return resident


def start_once(program, env, settle):
    """Starts the program once, waits for its first frame and lets it settle."""
    env = dict(env, TOLVI_BENCH_REPORT_PAINT="1")
    start = monotonic_ns()
    proc = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    result = Start()
    while True:
        fields = proc.stdout.readline().decode().split()
        if fields[:1] == ["phase"]:
            name, at, main_cpu = fields[1], int(fields[2]), int(fields[3])
            result.phases.append((name, (at - start) / 1e6, main_cpu / 1e6))
        elif fields[:1] == ["painted"]:
            painted, cpu, main_cpu = (int(field) for field in fields[1:4])
            break
        else:
            proc.kill()
            sys.exit(f"bench: {program} reported no paint")
    result.painted_ms = (painted - start) / 1e6
    result.main_cpu_ms = main_cpu / 1e6
    result.cpu_ms = cpu / 1e6
    result.phases.append(("painted", result.painted_ms, result.main_cpu_ms))
    # Memory and threads that the program takes just after its first frame count too.
    time.sleep(settle)
    result.threads = thread_names(proc.pid)
    result.resident = resident_by_mapping(proc.pid)
    proc.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = 0
    proc.stdout.close()
    result.peak_mib = usage.ru_maxrss / 1024
    return result


def stats(values):
    return statistics.median(values), min(values), max(values)


def bench_startup(build, session, runs, settle):
    """Rows for start-up, memory and threads, and the thread names of each program."""
    program = os.path.join(build, "tolvi-math")
    floor = os.path.join(build, "bench", "floor", "bench_floor")
    # One unmeasured start of each fills the page cache and the font caches.
    start_once(program, session.env, settle)
    start_once(floor, session.env, settle)
    samples = {"program": [], "floor": []}
    for _ in range(runs):
        samples["program"].append(start_once(program, session.env, settle))
        samples["floor"].append(start_once(floor, session.env, settle))
    rows = []
    for quantity, unit, target, value in (
            ("start-up to first paint", "ms", TARGETS["startup_ratio"], lambda s: s.painted_ms),
            ("CPU to first paint, main thread", "ms", None, lambda s: s.main_cpu_ms),
            ("CPU to first paint, all threads", "ms", None, lambda s: s.cpu_ms),
            ("peak resident memory", "MiB", TARGETS["memory_ratio"], lambda s: s.peak_mib)):
        mine = [value(s) for s in samples["program"]]
        base = [value(s) for s in samples["floor"]]
        ratios = [m / b for m, b in zip(mine, base)]
        ratio = statistics.median(ratios)
        rows.append((f"{quantity}: program", unit, *stats(mine), ""))
        rows.append((f"{quantity}: floor", unit, *stats(base), ""))
        rows.append((f"{quantity}: program/floor", "x", ratio, min(ratios), max(ratios),
                     "" if target is None else verdict(ratio <= target, f"<= {target:.2f}")))
    mine = [len(s.threads) for s in samples["program"]]
    base = [len(s.threads) for s in samples["floor"]]
    extra = [m - b for m, b in zip(mine, base)]
    allowed = len(SOUND_THREADS)
    rows.append(("threads once up: program", "", *stats(mine), ""))
    rows.append(("threads once up: floor", "", *stats(base), ""))
    rows.append(("threads once up: program - floor", "", *stats(extra),
                 verdict(max(extra) <= allowed, f"<= {allowed}")))
    names = {who: samples[who][-1].threads for who in samples}
    return rows, names, samples


def phase_rows(samples):
    """Median wall and main-thread CPU milliseconds of each start-up phase, from the end of the
    phase before (or the spawn), for the program and the floor side by side."""
    def durations(starts):
        spans = {}
        for start in starts:
            wall_before, cpu_before = 0.0, 0.0
            for name, wall, cpu in start.phases:
                spans.setdefault(name, []).append((wall - wall_before, cpu - cpu_before))
                wall_before, cpu_before = wall, cpu
        return {name: (statistics.median(w for w, _ in spans[name]),
                       statistics.median(c for _, c in spans[name])) for name in spans}

    mine, base = durations(samples["program"]), durations(samples["floor"])
    order = [name for name, _, _ in samples["program"][0].phases]
    order += [name for name, _, _ in samples["floor"][0].phases if name not in order]

    def cells(spans, name):
        return (f"{spans[name][0]:.1f}", f"{spans[name][1]:.1f}") if name in spans else ("", "")

    return [(name, *cells(mine, name), *cells(base, name)) for name in order]


def memory_rows(samples, least_kib=64):
    """Median KiB resident once up per mapping, where program and floor differ by at least
    least_kib, the largest difference first."""
    def medians(starts):
        names = {name for start in starts for name in start.resident}
        return {name: statistics.median(start.resident.get(name, 0) for start in starts)
                for name in names}

    mine, base = medians(samples["program"]), medians(samples["floor"])
    rows = []
    for name in mine.keys() | base.keys():
        difference = mine.get(name, 0) - base.get(name, 0)
        if abs(difference) >= least_kib:
            rows.append((name, mine.get(name, 0), base.get(name, 0), difference))
    rows.sort(key=lambda row: -row[3])
    rows.append(("all", sum(mine.values()), sum(base.values()),
                 sum(mine.values()) - sum(base.values())))
    return [(name, f"{m:.0f}", f"{b:.0f}", f"{d:+.0f}") for name, m, b, d in rows]


def verdict(met, what):
    return f"{what} {'met' if met else 'MISSED'}"


def bench_engine(build, repetitions):
    out = subprocess.run(
        [os.path.join(build, "bench", "bench_engine"), "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}"],
        check=True, capture_output=True, text=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            runs.setdefault(b["run_name"], []).append(b["real_time"] * scale)
    rows = []
    for name, times in runs.items():
        median = statistics.median(times)
        note = ""
        if name == "BM_Maker/MakeDivOperands/1000":
            target = TARGETS["division_us"]
            note = verdict(median < target, f"< {target:.0f} us")
        label = name.replace("BM_Maker/", "").replace("BM_", "")
        rows.append((f"engine {label}", "us/call", median, min(times), max(times), note))
    return rows


def bench_question(build, session):
    out = subprocess.run([os.path.join(build, "bench", "bench_question")], env=session.env,
                         check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        name, median, low, high = line.split()
        kind, op = name.split("_")
        what = "出题 click + repaint" if kind == "question" else "pick + picture + sound start"
        note = ""
        if kind == "question":
            target = TARGETS["question_us"]
            note = verdict(float(median) < target, f"< {target / 1000:.0f} ms")
        rows.append((f"{what}, {op} at 1000", "us", float(median), float(low), float(high),
                     note))
    return rows


def print_table(rows):
    print_cells(("measure", "unit", "median", "min", "max", "target"),
                [(r[0], r[1], *(number(v, r[1]) for v in r[2:5]), r[5]) for r in rows])


def number(value, unit):
    # Ratios to three decimals, so that one just above its target does not print as equal.
    if unit == "x":
        return f"{value:.3f}"
    return f"{value:.3g}" if value < 100 else f"{value:.0f}"


def print_cells(header, rows):
    cells = [header] + list(rows)
    widths = [max(display_width(c[i]) for c in cells) for i in range(len(header))]

    def line(c):
        return "| " + " | ".join(pad(c[i], widths[i]) for i in range(len(c))) + " |"

    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for c in cells[1:]:
        print(line(c))


def display_width(text):
    return sum(2 if ord(ch) > 0x2e80 else 1 for ch in text)


def pad(text, width):
    return text + " " * (width - display_width(text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=9, help="start-ups of each program")
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds each program runs after its first frame")
    parser.add_argument("--repetitions", type=int, default=10, help="engine repetitions")
    parser.add_argument("--startup-only", action="store_true",
                        help="only the start-up rows, to compare changes quickly")
    args = parser.parse_args()

    session = Session()
    try:
        session.start()
        rows, threads, samples = bench_startup(args.build, session, args.runs, args.settle)
        if not args.startup_only:
            rows += bench_question(args.build, session)
            rows += bench_engine(args.build, args.repetitions)
    finally:
        session.stop()
    print_table(rows)
    print()
    for who, names in threads.items():
        print(f"threads of the {who} once up: {', '.join(names)}")
    print()
    print("Where the start-up goes: median ms of each phase, from the end of the one before")
    print("(or from the spawn), on the clock and in CPU of the main thread.")
    print()
    print_cells(("phase ends", "program ms", "program CPU ms", "floor ms", "floor CPU ms"),
                phase_rows(samples))
    print()
    print("Where the memory goes: median KiB resident once up, by mapping, where program and")
    print("floor differ by 64 KiB or more.")
    print()
    print_cells(("mapping", "program KiB", "floor KiB", "difference"), memory_rows(samples))


if __name__ == "__main__":
    main()
