#!/usr/bin/env python3
"""Plays the shipped economy through with a simple player, to check the pacing.

It reads assets/Databases/Infrastructure.json and Player.json and prices everything as the game
does (income B x g^L, prices B x c^(L+1), cycle StartSpeed - StepSpeed x (S - 1) down to MaxSpeed,
income raised by StartSpeed / cycle), in floating point, which is close enough for pacing.

The player model (see assets/Databases/README.md):
- builds every object and hires every truck line as soon as it is unlocked and affordable;
- keeps every hired truck line upgraded: a line gets its next level whenever all its levels
  together cost at most LINE_BUDGET_MINUTES of the hub's income;
- buys a level toward the next unlock at once when it costs under two minutes of income;
- otherwise saves for the purchase with the best income gained per price, and values levels that
  move toward the next unlock three times higher (players chase the next building);
- earns, while playing, PLAY_SHARE of what every built building pays per minute: the share the
  real map pays a hub whose lines are kept upgraded, at its worst stage
  (tests/game/hub/PlayRateTest.cpp measures it; the curve is in assets/Databases/README.md);
- hires no managers (manager cards come from milestone rewards the simulation does not play),
  so manager-gated speed levels stay shut; tools/economy/manager_pace.py plays them.

    python3 tools/economy/pacing_sim.py [--hours 6] [--quiet]
"""
import argparse
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
DB = ROOT / "assets" / "Databases"
PLAY_SHARE = 0.96
LINE_BUDGET_MINUTES = 1.0


def row_for(rows, level):
    found = None
    for row in rows:
        if row["Level"] <= level:
            found = row
    return found


class Sim:
    def __init__(self, infra, player):
        self.objects = infra["IncomeObjects"]
        self.transports = infra["Transport"]
        self.money = float(player["StartSoftCurrencyCount"])
        self.level = {}  # unlocked objects: income level
        self.speed = {}
        self.tlevel = {}  # unlocked transports: level
        self.time = 0.0
        self.log = []
        self.spent = {}  # soft currency put into each truck line
        for o in self.objects:
            if not o["UnlockConditions"]:
                self.level[o["Id"]] = 0
                self.speed[o["Id"]] = 1
        for t in self.transports:
            if not t["UnlockConditions"]:
                self.tlevel[t["Id"]] = 0

    # Prices and rates, as the game computes them.
    def income(self, o, level=None, speed=None):
        lv = self.level[o["Id"]] if level is None else level
        sp = self.speed[o["Id"]] if speed is None else speed
        r = row_for(o["Income"]["Upgrades"], max(1, lv))
        base = float(r["BaseIncomeValue"]) * r["IncIncomeValue"] ** lv
        return base * o["Speed"]["StartSpeed"] / self.cycle(o, sp)

    def cycle(self, o, sp):
        s = o["Speed"]
        return max(s["MaxSpeed"], s["StartSpeed"] - s["StepSpeed"] * (sp - 1))

    def income_cost(self, o):
        lv = self.level[o["Id"]]
        r = row_for(o["Income"]["Upgrades"], lv + 1)
        return float(r["BaseCostValue"]) * r["IncCostValue"] ** (lv + 1)

    def speed_cost(self, o):
        sp = self.speed[o["Id"]]
        r = row_for(o["Speed"]["Upgrades"], sp + 1)
        return float(r["BaseCostValue"]) * r["IncCostValue"] ** (sp + 1)

    def speed_open(self, o):
        sp = self.speed[o["Id"]]
        if self.cycle(o, sp) <= o["Speed"]["MaxSpeed"]:
            return False
        return all(g["Level"] != sp + 1 for g in o["Speed"]["UnlockConditionsSpeed"])

    def transport_cost(self, t):
        lv = self.tlevel[t["Id"]]
        r = row_for(t["Upgrades"], lv + 1)
        return float(r["Base"]) * r["Increment"] ** (lv + 1)

    def active_income(self, level=None, speed=None):
        level = level or self.level
        speed = speed or self.speed
        return PLAY_SHARE * sum(self.income(o, level[o["Id"]], speed[o["Id"]])
                                for o in self.objects if level.get(o["Id"], 0) > 0)

    def offline_income(self):
        return sum(self.income(o) for o in self.objects if self.level.get(o["Id"], 0) > 0)

    # Unlocking.
    def check_unlocks(self):
        for o in self.objects:
            if o["Id"] in self.level:
                continue
            if all(self.level.get(c["Name"], 0) >= c["Value"] for c in o["UnlockConditions"]):
                self.level[o["Id"]] = 0
                self.speed[o["Id"]] = 1
                self.note(f"unlock {o['Id']}")
        for t in self.transports:
            if t["Id"] in self.tlevel:
                continue
            ok = True
            for c in t["UnlockConditions"]:
                have = (self.level if c["UnlockConditionType"] == 2 else
                        self.tlevel if c["UnlockConditionType"] == 1 else {}).get(c["Name"], 0)
                ok = ok and have >= c["Value"]
            if ok:
                self.tlevel[t["Id"]] = 1 if t["TransportType"] == 1 else 0
                self.note(f"unlock transport {t['Id']}")

    def goals(self):
        """Objects whose level a locked object waits for, with the level it needs."""
        wanted = {}
        for o in self.objects:
            if o["Id"] in self.level:
                continue
            for c in o["UnlockConditions"]:
                wanted[c["Name"]] = max(wanted.get(c["Name"], 0), c["Value"])
        for t in self.transports:
            if t["Id"] in self.tlevel:
                continue
            for c in t["UnlockConditions"]:
                wanted[c["Name"]] = max(wanted.get(c["Name"], 0), c["Value"])
        return wanted

    def note(self, what):
        self.log.append((self.time, what))

    def candidates(self):
        now = self.active_income()
        goals = self.goals()
        out = []
        for o in self.objects:
            i = o["Id"]
            if i not in self.level:
                continue
            if self.level[i] == 0:
                out.append((float("inf"), self.income_cost(o), ("build", o)))
                continue
            cost = self.income_cost(o)
            lv = dict(self.level)
            lv[i] += 1
            gain = self.active_income(level=lv) - now
            value = gain / cost
            if goals.get(i, 0) > self.level[i]:
                # A level toward an unlock that costs under two minutes of income is bought at
                # once; dearer ones still count three times.
                value = float("1e300") if cost < 2 * max(now, 1.0) else value * 3
            out.append((value, cost, ("income", o)))
            if self.speed_open(o):
                cost = self.speed_cost(o)
                sp = dict(self.speed)
                sp[i] += 1
                gain = self.active_income(speed=sp) - now
                out.append((gain / cost, cost, ("speed", o)))
        for t in self.transports:
            if t["Id"] not in self.tlevel or t["TransportType"] != 0:
                continue
            cost = self.transport_cost(t)
            if self.tlevel[t["Id"]] == 0:
                out.append((float("inf"), cost, ("transport", t)))  # a new line is hired at once
        return out

    def keep_lines_upgraded(self):
        """Cheap next to everything else, so bought before the player saves for anything."""
        now = self.active_income()
        for t in self.transports:
            i = t["Id"]
            if self.tlevel.get(i, 0) == 0 or t["TransportType"] != 0:
                continue
            while True:
                cost = self.transport_cost(t)
                if cost > self.money or self.spent.get(i, 0.0) + cost > LINE_BUDGET_MINUTES * now:
                    break
                self.money -= cost
                self.spent[i] = self.spent.get(i, 0.0) + cost
                self.tlevel[i] += 1
                self.check_unlocks()

    def buy(self):
        bought = True
        while bought:
            bought = False
            self.keep_lines_upgraded()
            options = sorted(self.candidates(), key=lambda c: -c[0])
            if not options:
                return
            value, cost, (kind, thing) = options[0]
            if cost > self.money:
                return
            self.money -= cost
            i = thing["Id"]
            if kind == "build":
                self.level[i] = 1
                self.note(f"build {i} for {cost:.0f}")
            elif kind == "income":
                self.level[i] += 1
            elif kind == "speed":
                self.speed[i] += 1
            else:
                self.tlevel[i] += 1
                self.spent[i] = self.spent.get(i, 0.0) + cost
                if self.tlevel[i] == 1:
                    self.note(f"hire transport {i} for {cost:.0f}")
            self.check_unlocks()
            bought = True

    def run(self, hours, step=1.0):
        self.buy()
        end = hours * 3600
        while self.time < end:
            self.step(step)
            self.buy()

    def step(self, seconds):
        self.money += self.active_income() * seconds / 60
        self.time += seconds


def fmt_time(seconds):
    return f"{int(seconds // 3600)}:{int(seconds % 3600 // 60):02d}:{int(seconds % 60):02d}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hours", type=float, default=6)
    parser.add_argument("--quiet", action="store_true", help="only the summary")
    args = parser.parse_args()
    infra = json.loads((DB / "Infrastructure.json").read_text())
    player = json.loads((DB / "Player.json").read_text())
    sim = Sim(infra, player)
    sim.run(args.hours)
    if not args.quiet:
        for t, what in sim.log:
            print(f"{fmt_time(t)}  {what}")
    built = sum(1 for v in sim.level.values() if v > 0)
    print(f"after {args.hours:g} h: {built}/{len(sim.objects)} objects built; levels " +
          ", ".join(f"{k} {v}/{sim.speed[k]}" for k, v in sim.level.items()))
    print("transports: " + ", ".join(f"{k} {v}" for k, v in sim.tlevel.items()))
    print(f"active income {sim.active_income():.3g}/min, offline {sim.offline_income():.3g}/min")


if __name__ == "__main__":
    main()
