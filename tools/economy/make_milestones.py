#!/usr/bin/env python3
"""Writes the buildings' milestone rewards (assets/Databases/Milestones.json) and the managers'
pictures (assets/Databases/ManagersGraphics.json) from the managers of Infrastructure.json.

  tools/economy/make_milestones.py          # writes the assets
  tools/economy/make_milestones.py --check  # exit 1 when an asset differs from what this makes

Milestones are the only source of manager cards in play. A building pays at income levels 10,
25, 50, 100 and 200: coins (the same for every building) and cards of its own manager, sized by
the manager's rarity so that the manager's last card arrives at the milestone where its rarity
should top out (common at 50, rare at 100, epic at 200; see assets/Databases/README.md for the
times). The two buildings without a manager pay the cards of the managed lines' managers
instead, and every building's last two milestones pay cards of the sky lifter's manager, whose
line opens from a truck line and not from a building.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DB = ROOT / "assets" / "Databases"
sys.path.insert(0, str(ROOT / "tools"))
from generated_assets import as_json, write_or_check  # noqa: E402

LEVELS = [10, 25, 50, 100, 200]
# Coins per milestone level: the same for every building.
COINS = {10: 20, 25: 40, 50: 80, 100: 300, 200: 1200}
# Cards of the building's own manager per milestone level, by rarity (0 common, 1 rare,
# 2 epic); each row adds up to the cards of every level-up of that rarity.
CARDS = {
    0: {10: 3, 25: 5, 50: 10},
    1: {10: 3, 25: 6, 50: 12, 100: 26},
    2: {10: 4, 25: 8, 50: 15, 100: 30, 200: 60},
}
# Buildings without a manager of their own feed a managed line's manager.
FEEDS = {"roadside_pump": "mgr_nina", "car_wash": "mgr_rocco"}
# The sky lifter's manager gets cards from every building's last two milestones.
LATE_MANAGER = "mgr_skye"
LATE_CARDS = {100: 3, 200: 6}
RARITY_CARD = {0: "Sprites/Managers/CardCommon", 1: "Sprites/Managers/CardRare",
               2: "Sprites/Managers/CardEpic"}


def cards_for(rarity, total):
    """Spreads `total` cards over the milestones of `rarity` in the shares of CARDS."""
    shares = CARDS[rarity]
    base = sum(shares.values())
    out, given = {}, 0
    levels = sorted(shares)
    for level in levels[:-1]:
        out[level] = max(1, round(shares[level] * total / base))
        given += out[level]
    out[levels[-1]] = max(1, total - given)
    return out


def milestones(infra):
    managers = {m["Id"]: m for m in infra["Managers"]}
    by_object = {m["ObjectId"]: m for m in infra["Managers"]}
    rows = []
    for obj in infra["IncomeObjects"]:
        own = by_object.get(obj["Id"])
        fed = managers.get(FEEDS.get(obj["Id"], ""))
        target = own or fed
        plan = {}
        if target is not None:
            total = sum(u["Cards"] for u in target["Upgrades"])
            plan = cards_for(target["Rarity"], total)
        for level in LEVELS:
            cards = []
            if level in plan:
                cards.append({"ManagerId": target["Id"], "Count": plan[level]})
            if level in LATE_CARDS and LATE_MANAGER in managers:
                cards.append({"ManagerId": LATE_MANAGER, "Count": LATE_CARDS[level]})
            rows.append({"ObjectId": obj["Id"], "Level": level, "Coins": COINS[level],
                         "Cards": cards})
    return {"Milestones": rows}


def graphics(infra):
    return {
        "ManagerCardBacgrounds": [{"Rarity": r, "Background": path}
                                  for r, path in sorted(RARITY_CARD.items())],
        "ManagerGraphics": [{"ManagerId": m["Id"], "Icon": "Sprites/Managers/" + m["Id"],
                             "Template": ""} for m in infra["Managers"]],
    }


def main():
    infra = json.loads((DB / "Infrastructure.json").read_text(encoding="utf-8"))
    return write_or_check({DB / "Milestones.json": as_json(milestones(infra)),
                           DB / "ManagersGraphics.json": as_json(graphics(infra))},
                          "tools/economy/make_milestones.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
