#!/usr/bin/env python3
"""Kills the game at random moments while the autoplay bot earns and spends, and checks after
each kill that nothing paid for and nothing earned was lost.

Usage: bench/kill_campaign.py [--kills N] [--seed S] [--build DIR] [--max-seconds T]

Each round starts watersort --headless --autoplay on one data folder, sends it SIGKILL after a
random time, and reads the record back with watersort-tool save show. The bot wins levels (100
coins each, paid at NEXT or at the next launch) and buys a shop draw whenever it can afford one,
so kills land between a win and its NEXT, inside a draw's flashes and inside saves. After every
kill:

  value = coins + pending reward + the price of every drawn look owned
  value after - value before == 100 x (levels won since),

so a win whose coins were lost, a reward paid twice, or coins spent without their look (or a
look without its coins) all show. Every level and every draw the bot printed before the kill
must be in the record too. Once every look is owned the folder starts afresh, so the bot keeps
spending. Not part of CI: 300 kills take a few minutes.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

with open(os.path.join(ROOT, "data", "shop.json")) as shop_file:
    SHOP = json.load(shop_file)
SKIN_COST = SHOP["tubeCost"]
THEME_COST = SHOP["themeCost"]
SKIN_POOL = 8    # skins 0 to 7 come from the random draw
THEME_POOL = 12  # themes 0 to 11
REWARD = 100     # the win screen's plain reward; the bot takes the plain path


def owned(states, count):
    states = states or []
    return [i for i in range(min(count, len(states))) if states[i]]


def value(record):
    return (record["coins"] + record.get("pendingReward", 0) +
            SKIN_COST * len(owned(record["tubeSkinStates"], SKIN_POOL)) +
            THEME_COST * len(owned(record["themeStates"], THEME_POOL)))


def nothing_left(record):
    # Theme 1 counts as owned without its entry once the list is long enough.
    return (len(owned(record["tubeSkinStates"], SKIN_POOL)) == SKIN_POOL and
            len(owned(record["themeStates"], THEME_POOL)) >= THEME_POOL - 1)


def read_record(tool, folder):
    out = subprocess.run([tool, "save", "show", "--data-dir", folder], capture_output=True,
                         text=True, check=True, cwd=ROOT)
    return json.loads(out.stdout)


def printed(path):
    """The bot's lines that reached the file before the kill."""
    levels, draws = [], []
    with open(path) as f:
        for line in f:
            if not line.endswith("\n"):
                break
            fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
            if line.startswith("level="):
                levels.append(int(fields["level"]))
            elif line.startswith("shop="):
                draws.append((fields["shop"], int(fields["id"])))
    return levels, draws


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--max-seconds", type=float, default=4.0,
                        help="the latest kill moment after a launch")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    game = os.path.join(args.build, "watersort")
    tool = os.path.join(args.build, "watersort-tool")
    work = tempfile.mkdtemp(prefix="kill-campaign-")
    folder = os.path.join(work, "data")
    os.mkdir(folder)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)

    failures = []
    counts = {"kills": 0, "levels": 0, "draws": 0, "pending_at_kill": 0, "fresh_folders": 0}
    before = read_record(tool, folder)
    try:
        while counts["kills"] < args.kills and len(failures) < 40:
            out_path = os.path.join(work, "out.txt")
            with open(out_path, "w") as out, open(os.path.join(work, "err.txt"), "w") as err:
                process = subprocess.Popen(
                    [game, "--headless", "--autoplay", "1000000", "--data-dir", folder],
                    stdout=out, stderr=err, env=env, cwd=ROOT)
                time.sleep(rng.uniform(0.05, args.max_seconds))
                if process.poll() is not None:
                    failures.append(f"round {counts['kills']}: the game exited by itself with "
                                    f"{process.returncode}; see {work}/err.txt")
                    break
                process.send_signal(signal.SIGKILL)
                process.wait()
            counts["kills"] += 1
            after = read_record(tool, folder)
            levels, draws = printed(out_path)
            counts["levels"] += len(levels)
            counts["draws"] += len(draws)
            if after.get("pendingReward", 0) > 0:
                counts["pending_at_kill"] += 1
            won = after["maxLevelReached"] - before["maxLevelReached"]
            gained = value(after) - value(before)
            where = f"kill {counts['kills']}"
            if won < 0:
                failures.append(f"{where}: the level went back ({before['maxLevelReached']} -> "
                                f"{after['maxLevelReached']})")
            if gained != REWARD * won:
                failures.append(f"{where}: {won} level(s) won but the value moved by {gained} "
                                f"(coins {before['coins']} -> {after['coins']}, pending "
                                f"{before.get('pendingReward', 0)} -> "
                                f"{after.get('pendingReward', 0)}, skins "
                                f"{owned(before['tubeSkinStates'], SKIN_POOL)} -> "
                                f"{owned(after['tubeSkinStates'], SKIN_POOL)}, themes "
                                f"{owned(before['themeStates'], THEME_POOL)} -> "
                                f"{owned(after['themeStates'], THEME_POOL)})")
            for kind, count in (("tubeSkinStates", SKIN_POOL), ("themeStates", THEME_POOL)):
                lost = set(owned(before[kind], count)) - set(owned(after[kind], count))
                if lost:
                    failures.append(f"{where}: owned looks lost from {kind}: {sorted(lost)}")
            if levels and after["maxLevelReached"] < max(levels) + 1:
                failures.append(f"{where}: the bot went past level {max(levels)} but the record "
                                f"holds {after['maxLevelReached']}")
            for kind, look in draws:
                states = after["tubeSkinStates" if kind == "skin" else "themeStates"] or []
                if look >= len(states) or not states[look]:
                    failures.append(f"{where}: the {kind} {look} the bot drew is not owned")
            before = after
            if nothing_left(after):
                # Everything bought: a fresh folder, so the bot spends again.
                shutil.rmtree(folder)
                os.mkdir(folder)
                before = read_record(tool, folder)
                counts["fresh_folders"] += 1
            if counts["kills"] % 50 == 0:
                print(f"{counts['kills']} kills, {len(failures)} failure(s)", flush=True)
    finally:
        if not failures:
            shutil.rmtree(work, ignore_errors=True)
    print(f"seed={seed} " + " ".join(f"{k}={v}" for k, v in counts.items()) +
          f" failures={len(failures)}")
    for line in failures[:40]:
        print("  " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
