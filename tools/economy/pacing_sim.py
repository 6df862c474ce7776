#!/usr/bin/env python3
"""Plays the shipped economy through with a simple player, to check the pacing.

It reads assets/Databases/Infrastructure.json and Player.json and prices everything as the game
does (income B x g^L, prices B x c^(L+1), cycle StartSpeed - StepSpeed x (S - 1) down to MaxSpeed,
income raised by StartSpeed / cycle), in floating point, which is close enough for pacing.

The player model (see assets/Databases/README.md):
- builds every object and hires every truck line as soon as it is unlocked and affordable;
- buys a level toward the next unlock at once when it costs under two minutes of income;
- otherwise saves for the purchase with the best income gained per price, and values levels that
  move toward the next unlock three times higher (players chase the next building);
- earns, while playing, only from spawners and processors, which pay per finished cycle, and only
  as fast as the trucks carry barrels: the producing buildings ask for 60 / cycle barrels a
  minute each, the trucks move capacity x speed x TRUCK_FACTOR a minute each, and income is
  scaled by the share that is carried;
- fills the yards and outputs (12 barrels a building) while the trucks fall behind, and is
  paid for those barrels too;
- hires no managers (nothing grants cards in play yet), so manager-gated speed levels stay shut.

    python3 tools/economy/pacing_sim.py [--hours 6] [--quiet]
"""
import argparse
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
DB = ROOT / "assets" / "Databases"
TRUCK_FACTOR = 0.3  # barrels a minute per unit of capacity x speed: a 20-unit round trip
PRODUCING = {"spawners", "processors"}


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

    def transport_rate(self, t, level=None):
        lv = self.tlevel[t["Id"]] if level is None else level
        if lv == 0:
            return 0.0
        speed = t["StartSpeed"] + t["StepSpeed"] * max(1, lv - 1)
        if t["TransportType"] == 0:
            cap = 0
            for r in t["Upgrades"]:
                if r["Level"] <= max(1, lv):
                    cap = r["Improvements"][0]["Quantity"]
        else:
            cap = t["StartCapacity"]
        return cap * speed * TRUCK_FACTOR

    def transport_cost(self, t):
        lv = self.tlevel[t["Id"]]
        r = row_for(t["Upgrades"], lv + 1)
        return float(r["Base"]) * r["Increment"] ** (lv + 1)

    def flows(self, level=None, speed=None, tlevel=None):
        """Barrels asked for a minute, income a minute if all were carried, barrels carried."""
        level = level or self.level
        speed = speed or self.speed
        tlevel = tlevel or self.tlevel
        demand = 0.0
        paid = 0.0
        for o in self.objects:
            i = o["Id"]
            if level.get(i, 0) > 0 and o["Group"] in PRODUCING:
                demand += 60.0 / self.cycle(o, speed[i])
                paid += self.income(o, level[i], speed[i])
        carried = sum(self.transport_rate(t, tlevel[t["Id"]]) for t in self.transports
                      if t["Id"] in tlevel)
        return demand, paid, carried

    def active_income(self, level=None, speed=None, tlevel=None):
        demand, paid, carried = self.flows(level, speed, tlevel)
        share = 1.0 if demand == 0 else min(1.0, carried / demand)
        return paid * share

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
            if o["Group"] not in PRODUCING:
                gain = (self.income(o, lv[i]) - self.income(o)) * 0.25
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
                if o["Group"] not in PRODUCING:
                    gain = (self.income(o, speed=sp[i]) - self.income(o)) * 0.25
                out.append((gain / cost, cost, ("speed", o)))
        for t in self.transports:
            if t["Id"] not in self.tlevel or t["TransportType"] != 0:
                continue
            cost = self.transport_cost(t)
            # A level may add nothing by itself (levels 1 and 2 drive alike, capacity comes in
            # steps), so a truck is judged by the next few levels together.
            tl = dict(self.tlevel)
            ahead, total = 0, 0.0
            while ahead < 5:
                r = row_for(t["Upgrades"], tl[t["Id"]] + 1)
                total += float(r["Base"]) * r["Increment"] ** (tl[t["Id"]] + 1)
                tl[t["Id"]] += 1
                ahead += 1
            gain = (self.active_income(tlevel=tl) - now) * cost / total
            if self.tlevel[t["Id"]] == 0:
                out.append((float("inf"), cost, ("transport", t)))  # a new line is hired at once
                continue
            if goals.get(t["Id"], 0) > self.tlevel[t["Id"]]:
                gain *= 3
            out.append((gain / cost, cost, ("transport", t)))
        return out

    def buy(self):
        bought = True
        while bought:
            bought = False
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
                if self.tlevel[i] == 1:
                    self.note(f"hire transport {i} for {cost:.0f}")
            self.check_unlocks()
            bought = True

    def run(self, hours, step=1.0):
        self.buy()
        end = hours * 3600
        # Barrels waiting in yards and outputs: production outruns the trucks until they fill.
        backlog, room_per_building = 0.0, 12.0
        while self.time < end:
            demand, paid, carried = self.flows()
            producing = sum(1 for o in self.objects
                            if self.level.get(o["Id"], 0) > 0 and o["Group"] in PRODUCING)
            room = room_per_building * producing
            made = demand * step / 60
            moved = min(carried * step / 60, backlog + made)
            kept = min(room, backlog + made - moved)
            paid_barrels = moved + kept - backlog
            backlog = kept
            if demand > 0:
                self.money += paid / demand * max(0.0, paid_barrels)
            self.time += step
            self.buy()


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
