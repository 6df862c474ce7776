#!/usr/bin/env python3
"""Measures when each manager reaches its top level, playing the milestone rewards.

The pacing simulation's player (tools/economy/pacing_sim.py) is given what the game gives: the
milestone rewards of assets/Databases/Milestones.json (coins and cards as income levels reach
10, 25, 50, 100 and 200), the 50 coins of a new game, and the managers' effects (their income
factors on their buildings and the speed levels they open). The player levels a manager as soon
as it holds the cards and the coins, the cheapest level first when several are ready, and buys
nothing with money (no shop coins, no ad boosts).

Three players, each for a week of the calendar:
- "no breaks": plays without stopping (the times of the pacing table);
- "six a day": six sessions of 15 minutes, one every 2.5 hours from 8:00 to 20:30;
- "three a day": three sessions of 10 minutes, at 8:00, 13:00 and 20:00.
Between sessions the game pays offline income: every built building in full, at most
MaxTimeOfflineIncome minutes (two hours) per absence, as the game does.

    python3 tools/economy/manager_pace.py            # the tables of assets/Databases/README.md
    python3 tools/economy/manager_pace.py --check    # exit 1 when a pace target is missed

Targets (--check), for a player who saves every coin for one manager: a common one at its top
within two hours of play and a rare one within a day of play, for every player; an epic one
within a week of the calendar, for the player without breaks and the one who plays six times a
day (see TARGETS). It takes a few minutes, so no test runs it.
"""
import argparse
import json
import multiprocessing
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import pacing_sim as ps  # noqa: E402

INCOME_FACTOR = 2  # ImprovementType of a manager's income factor
RARITY = {0: "common", 1: "rare", 2: "epic"}
DAY = 24 * 3600
WEEK = 7 * DAY


class ManagerSim(ps.Sim):
    def __init__(self, infra, player, milestones, focus=None):
        super().__init__(infra, player)
        # With a manager id, only that manager is levelled: a player saving every coin for it.
        # Without, every manager is, the cheapest level first.
        self.focus = focus
        self.limit = None  # (seconds, True = played, False = calendar): stop there
        self.managers = {m["Id"]: m for m in infra["Managers"]}
        self.by_object = {m["ObjectId"]: m for m in infra["Managers"]}
        self.mlevel = {i: 0 for i in self.managers}
        self.cards = {i: 0 for i in self.managers}
        self.coins = player["StartCoinsCount"]
        self.milestones = milestones["Milestones"]
        self.paid = set()
        self.cap_minutes = 120
        self.played = 0.0  # seconds of play, breaks excluded
        self.top = {}  # manager id -> (calendar seconds, played seconds)

    def factor(self, object_id):
        manager = self.by_object.get(object_id)
        if manager is None:
            return 1.0
        product = 1.0
        for row in manager["Upgrades"][:self.mlevel[manager["Id"]]]:
            for improvement in row["Improvements"]:
                if improvement["ImprovementType"] == INCOME_FACTOR:
                    product *= improvement["Quantity"]
        return product

    def income(self, o, level=None, speed=None):
        return super().income(o, level, speed) * self.factor(o["Id"])

    def speed_open(self, o):
        sp = self.speed[o["Id"]]
        if self.cycle(o, sp) <= o["Speed"]["MaxSpeed"]:
            return False
        for gate in o["Speed"]["UnlockConditionsSpeed"]:
            condition = gate["UnlockCondition"]
            if gate["Level"] == sp + 1 and self.mlevel.get(condition["Name"], 0) < condition["Value"]:
                return False
        return True

    def pay_milestones(self):
        for i, row in enumerate(self.milestones):
            if i in self.paid or self.level.get(row["ObjectId"], 0) < row["Level"]:
                continue
            self.paid.add(i)
            self.coins += row["Coins"]
            for cards in row["Cards"]:
                self.cards[cards["ManagerId"]] += cards["Count"]

    def level_managers(self):
        while True:
            ready = []
            for i, manager in self.managers.items():
                rows = manager["Upgrades"]
                if self.mlevel[i] >= len(rows):
                    continue
                if self.focus is not None and i != self.focus:
                    continue
                row = rows[self.mlevel[i]]
                if self.cards[i] >= row["Cards"] and self.coins >= row["Cost"]:
                    ready.append((row["Cost"], i, row))
            if not ready:
                return
            cost, i, row = min(ready)
            self.coins -= cost
            self.cards[i] -= row["Cards"]
            self.mlevel[i] += 1
            if self.mlevel[i] == len(self.managers[i]["Upgrades"]):
                self.top[i] = (self.time, self.played)

    def buy(self):
        super().buy()
        self.pay_milestones()
        self.level_managers()

    def done(self):
        if self.focus is not None and self.focus in self.top:
            return True
        if self.limit is not None:
            seconds, played = self.limit
            return (self.played if played else self.time) >= seconds
        return False

    def play(self, seconds, step=1.0):
        end = self.time + seconds
        self.buy()
        while self.time < end and not self.done():
            self.step(step)
            self.played += step
            self.buy()

    def away(self, seconds):
        paid = min(seconds, self.cap_minutes * 60)
        self.money += self.offline_income() * paid / 60
        self.time += seconds


def sessions(per_day):
    """A day's sessions as (start, length) in seconds from midnight."""
    if per_day == "six":
        return [(8 * 3600 + k * 9000, 15 * 60) for k in range(6)]
    return [(8 * 3600, 10 * 60), (13 * 3600, 10 * 60), (20 * 3600, 10 * 60)]


def run(player_kind, infra, player, milestones, focus=None, limit=None):
    sim = ManagerSim(infra, player, milestones, focus)
    sim.limit = limit
    if player_kind == "no breaks":
        # Coarser steps once the fast start is over: purchases wait a few seconds at most.
        sim.play(2 * 3600)
        sim.play(DAY - 2 * 3600, step=10.0)
        sim.play(WEEK - DAY, step=60.0)
        return sim
    # The game is installed at the first session of the first day.
    day_sessions = sessions("six" if player_kind == "six a day" else "three")
    sim.time = day_sessions[0][0]
    for day in range(7):
        if sim.done():
            break
        for start, length in day_sessions:
            begin = day * DAY + start
            if begin > sim.time:
                sim.away(begin - sim.time)
            sim.play(length)
    return sim


def fmt(seconds):
    if seconds is None:
        return "-"
    if seconds < 2 * 3600:
        return f"{seconds / 60:.0f} min"
    if seconds < 2 * DAY:
        return f"{seconds / 3600:.1f} h"
    return f"{seconds / DAY:.1f} d"


# What each rarity must reach, per player: (words, seconds, clock) with clock "played" (time in
# the game) or "calendar" (time since the install). An epic manager is a goal for a player who
# comes back every day; one who plays three short sessions a day is shown, not held to it.
TARGETS = {
    0: ("two hours of play", 2 * 3600, "played", ("no breaks", "six a day", "three a day")),
    1: ("a day of play", DAY, "played", ("no breaks", "six a day", "three a day")),
    2: ("a week", WEEK, "calendar", ("no breaks", "six a day")),
}
KINDS = ["no breaks", "six a day", "three a day"]


def measure(job):
    kind, focus, milestones_path = job
    infra = json.loads((ps.DB / "Infrastructure.json").read_text())
    player = json.loads((ps.DB / "Player.json").read_text())
    milestones = json.loads(pathlib.Path(milestones_path).read_text())
    s = run(kind, infra, player, milestones, focus=focus, limit=(WEEK, False))
    if focus is not None:
        return job[:2], s.top.get(focus), None
    paid = sum(m["Coins"] for k, m in enumerate(s.milestones) if k in s.paid)
    return job[:2], dict(s.top), (s.played, paid, s.coins)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    parser.add_argument("--jobs", type=int, default=3, help="simulations run at once")
    parser.add_argument("--milestones", default=str(ps.DB / "Milestones.json"),
                        help="the milestone rewards to play (to try numbers before writing them)")
    args = parser.parse_args()
    infra = json.loads((ps.DB / "Infrastructure.json").read_text())
    managers = {m["Id"]: m for m in infra["Managers"]}
    jobs = [(kind, i, args.milestones) for kind in KINDS for i in managers]
    jobs += [(kind, None, args.milestones) for kind in KINDS]
    with multiprocessing.Pool(args.jobs) as pool:
        results = {job: (top, extra) for job, top, extra in pool.map(measure, jobs)}
    missed = []
    print("Saving every coin for one manager: the first of each rarity at its top "
          "(calendar / played)\n")
    print("| rarity | target | " + " | ".join(KINDS) + " |")
    print("|---|---|" + "---|" * len(KINDS))
    for rarity, (words, limit, clock, held) in TARGETS.items():
        cells = []
        for kind in KINDS:
            reached = [(results[(kind, i)][0], i) for i, m in managers.items()
                       if m["Rarity"] == rarity and results[(kind, i)][0] is not None]
            reached.sort(key=lambda r: r[0][1] if clock == "played" else r[0][0])
            if not reached:
                cells.append("not in a week")
            else:
                (calendar, played), first = reached[0]
                cells.append(f"`{first}` {fmt(calendar)} / {fmt(played)}")
            at = None if not reached else reached[0][0][1 if clock == "played" else 0]
            if kind in held and (at is None or at > limit):
                missed.append(f"{kind}: no {RARITY[rarity]} manager at its top within {words}")
        print(f"| {RARITY[rarity]} | within {words} | " + " | ".join(cells) + " |")
    print("\nLevelling every manager, the cheapest level first: each at its top "
          "(calendar / played)\n")
    print("| manager | rarity | " + " | ".join(KINDS) + " |")
    print("|---|---|" + "---|" * len(KINDS))
    for i, manager in managers.items():
        cells = []
        for kind in KINDS:
            at = results[(kind, None)][0].get(i)
            cells.append(f"{fmt(at[0])} / {fmt(at[1])}" if at else "not in a week")
        print(f"| `{i}` | {RARITY[manager['Rarity']]} | " + " | ".join(cells) + " |")
    print()
    for kind in KINDS:
        played, paid, left = results[(kind, None)][1]
        print(f"{kind}: a week is {played / 3600:.1f} h of play; {paid} coins paid by "
              f"milestones, {left} left")
    for line in missed:
        print("missed: " + line, file=sys.stderr)
    return 1 if args.check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
