#!/usr/bin/env python3
"""Kills the real game (SIGKILL) at random moments while it buys bulls and plays, and checks the
preferences store after every kill:

  * the database passes SQLite's integrity_check;
  * no purchase is half done: the bull is owned exactly when its price has been paid;
  * no reported write is lost: what the game printed as saved before the kill is on disk.

Each run plays a generated scenario of rounds. A round sets the balance to a mark of its own and
takes the bull back (one change), then buys it through the showroom; some rounds then play a
challenge mission with the autopilot for a few seconds. So every state the store may hold maps to
a place in the run: the mark says the round, the bull says before or after its purchase, and the
coins above the price say how far the play got. Seeded: the same seed kills at the same moments.

  store_kill_test.py --hornstorm build/ci/app/hornstorm --content-dir content --kills 1000 --seed 7
"""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

BASE = 1_000_000
STEP = 10_000           # between the marks of two rounds
PRICE = 2000            # bull 1 in the showroom
PLAY_MAX = STEP - PRICE  # play never earns this much in one segment
ROUNDS = 10
SHOWROOM = "Canvas/BullSelectionPanel"


def scenario(first_round, rng):
    lines = [
        "load Home", "frames 2",
        "press Canvas/MainPanel/PlayButton",
        "press Canvas/ModePanel/ChallengeModeButton",
        "press " + SHOWROOM + "/NextButton",
    ]
    for j in range(first_round, first_round + ROUNDS):
        lines += [
            "store set int Coins %d int Vehicle1 0" % (BASE + j * STEP),
            "store report Coins Vehicle1",
            # The purchase comes a while after the reset, so that many kills land in between.
            "frames %d" % rng.randint(1, 40),
            "call %s BullSelection BuyBull" % SHOWROOM,
            "store report Coins Vehicle1",
            "frames %d" % rng.randint(1, 3),
        ]
        if rng.random() < 0.3:
            lines += [
                "pref int Mode 1", "pref int CurrentLevel 0", "pref int CurrentVehicle 1",
                "load GamePlay", "seconds 1",
                "press Canvas/InstructionsPanel/Card/StartButton",
                "autopilot on", "seconds %d" % rng.randint(3, 10),
                "store report Coins Vehicle1",
                "autopilot off", "load Home", "frames 2",
                "press Canvas/MainPanel/PlayButton",
                "press Canvas/ModePanel/ChallengeModeButton",
                "press " + SHOWROOM + "/NextButton",
            ]
    return "\n".join(lines) + "\n", first_round + ROUNDS


def place(coins, owned):
    """Where in the runs a stored (Coins, Vehicle1) can come from, as a sortable tuple, or the
    reason why it cannot come from anywhere."""
    if coins is None:
        return (-1, 0, 0) if not owned else "the bull is owned and no coins were ever stored"
    j = -(-(coins - BASE) // STEP)  # the round whose mark is at or just above the balance
    off = coins - (BASE + j * STEP)
    if not owned:
        return (j, 0, 0) if off == 0 else "coins %d paid without the bull" % coins
    if off == 0:
        return "bull owned at coins %d without its price paid" % coins
    if -PRICE <= off < -PRICE + PLAY_MAX:
        return (j, 1, off + PRICE)
    return "coins %d fit no round" % coins


def on_disk(db):
    con = sqlite3.connect(db)
    try:
        verdict = con.execute("PRAGMA integrity_check").fetchone()[0]
        values = dict(con.execute("SELECT key, value FROM prefs WHERE key IN ('Coins', 'Vehicle1')").fetchall())
    finally:
        con.close()
    return verdict, values.get("Coins"), bool(values.get("Vehicle1", 0))


def start(args, script_file, data, seed):
    return subprocess.Popen(
        [args.hornstorm, "--script", script_file, "--data-dir", data, "--content-dir", args.content_dir,
         "--seed", str(seed)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def reports(proc, into, seen_one):
    """Collects the store's saved reports as they come; seen_one is notified at each line."""
    for line in proc.stdout:
        with seen_one:
            if line.startswith("store ") and line.rstrip().endswith(" saved"):
                fields = dict(f.split("=") for f in line.split()[1:-1])
                coins = None if fields["Coins"] == "-" else int(fields["Coins"])
                into.append((coins, fields["Vehicle1"] == "1"))
            seen_one.notify_all()
    with seen_one:
        into.append(None)  # the end of the output
        seen_one.notify_all()


def second_copy_is_refused(args, work):
    """While one copy runs on the folder, another is turned away with a message."""
    data = os.path.join(work, "second")
    hold = os.path.join(work, "hold.scenario")
    with open(hold, "w") as f:
        f.write("load Home\nseconds 600\n")
    # Headless play runs in real time, so the first copy is still there when the second comes
    # (a scenario would race through its game time in a moment).
    first = subprocess.Popen(
        [args.hornstorm, "--headless", "--duration", "60", "--data-dir", data, "--content-dir", args.content_dir],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.time() + 20
        while not os.path.exists(os.path.join(data, "preferences.sqlite3")) and time.time() < deadline:
            time.sleep(0.05)
        second = subprocess.run(
            [args.hornstorm, "--script", hold, "--data-dir", data, "--content-dir", args.content_dir],
            capture_output=True, text=True, timeout=60)
    finally:
        first.kill()
        first.wait()
    expected = "another copy of the game is already running on the data folder " + data
    if second.returncode == 0 or expected not in second.stderr:
        return "second copy: exit %d, stderr %r" % (second.returncode, second.stderr)
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--hornstorm", required=True)
    ap.add_argument("--content-dir", required=True)
    ap.add_argument("--kills", type=int, default=30)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", help="folder for the data and scenarios (default: a temporary one)")
    args = ap.parse_args()

    rng = random.Random(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="hs-kill-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    for old in (data, os.path.join(work, "second")):
        shutil.rmtree(old, ignore_errors=True)
    db = os.path.join(data, "preferences.sqlite3")
    script_file = os.path.join(work, "run.scenario")

    failures = []
    if (why := second_copy_is_refused(args, work)) is not None:
        failures.append(why)

    # One run to the end, for its length and the number of its reports.
    text, next_round = scenario(0, rng)
    with open(script_file, "w") as f:
        f.write(text)
    began = time.monotonic()
    full = start(args, script_file, data, args.seed)
    out, err = full.communicate(timeout=300)
    length = time.monotonic() - began
    if full.returncode != 0:
        failures.append("an unkilled run failed: %s" % err[-2000:])
    report_count = max(1, out.count(" saved\n"))

    kills = runs = 0
    mid_purchase = before = after = half = 0
    while kills < args.kills and len(failures) < 5:
        text, next_round = scenario(next_round, rng)
        with open(script_file, "w") as f:
            f.write(text)
        proc = start(args, script_file, data, rng.randrange(1 << 30))
        seen = []
        seen_one = threading.Condition()
        reader = threading.Thread(target=reports, args=(proc, seen, seen_one))
        reader.start()
        if rng.random() < 0.15:
            # Anywhere, start-up and the replay of the log included.
            time.sleep(rng.uniform(0.0, length))
        else:
            # Right after a write was reported: the next one (often a purchase) is under way.
            k = rng.randint(1, report_count)
            with seen_one:
                seen_one.wait_for(lambda: len(seen) >= k or (seen and seen[-1] is None), timeout=300)
            time.sleep(rng.uniform(0.0, 0.0006))
        killed = proc.poll() is None
        if killed:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        reader.join()
        seen = [r for r in seen if r is not None]
        stderr = proc.stderr.read()
        proc.stderr.close()
        runs += 1
        if not killed:
            if proc.returncode != 0:
                failures.append("run %d ended with %d: %s" % (runs, proc.returncode, stderr[-2000:]))
            continue
        kills += 1

        verdict, coins, owned = on_disk(db)
        if verdict != "ok":
            failures.append("kill %d: integrity_check says %s" % (kills, verdict))
            continue
        where = place(coins, owned)
        if isinstance(where, str):
            half += 1
            failures.append("kill %d: half a purchase: %s" % (kills, where))
            continue
        if seen:
            reported = place(*seen[-1])
            if isinstance(reported, str) or where < reported:
                failures.append("kill %d: reported %r as saved, disk has Coins=%s Vehicle1=%d" %
                                (kills, seen[-1], coins, owned))
            # The last report was a round's reset: the kill came during that round's purchase.
            if not seen[-1][1] and seen[-1][0] is not None:
                mid_purchase += 1
                if owned:
                    after += 1
                else:
                    before += 1
        if "Preferences:" in stderr:
            failures.append("kill %d: the store complained: %s" % (kills, stderr[-1000:]))

    print("store kill test: seed %d, %d kills in %d runs (an unkilled run takes %.2f s); "
          "%d kills during a purchase (%d found it not yet made, %d made); %d half made; %d failures"
          % (args.seed, kills, runs, length, mid_purchase, before, after, half, len(failures)))
    for f in failures:
        print("  " + f)
    if failures:
        print("the data folder is kept in " + data)
    elif not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
