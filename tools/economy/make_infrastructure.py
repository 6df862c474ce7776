#!/usr/bin/env python3
"""Writes assets/Databases/Infrastructure.json from the tier table below.

The economy is tuned here, in a few numbers per object, and the tables the game reads are
derived from them, so that a change of pace keeps every table consistent (rows ascending, first
row at level 1, bases continuous across rows). assets/Databases/README.md explains the numbers;
tools/economy/pacing_sim.py plays the result through.

    python3 tools/economy/make_infrastructure.py          # rewrite the asset
    python3 tools/economy/make_infrastructure.py --check  # exit 1 if the asset is out of date
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from generated_assets import as_json, write_or_check  # noqa: E402
ASSET = ROOT / "assets" / "Databases" / "Infrastructure.json"

# Improvement types and enumerations as the game stores them.
TRANSPORT_CAPACITY, TRANSPORT_SPEED, INCOME_FACTOR, VISUAL_UPGRADE = 0, 1, 2, 3
MANAGER_LEVEL, TRANSPORT_LEVEL, INCOME_OBJECT_LEVEL = 0, 1, 2
COMMON, RARE, EPIC = 0, 1, 2
SIMPLE, MANAGE = 0, 1

# Cycle lengths (seconds) by node kind: spawners turn fastest, shops slowest.
KIND_CYCLE = {"spawners": 4.0, "processors": 6.0, "refill_stations": 5.0, "shops": 8.0}

# Income rows: (first level, income growth per level, cost growth per level, milestone).
# A milestone multiplies the income at the row's first level; each row's bases are derived so
# that income and price continue from the row before.
INCOME_ROWS = [
    (1, 1.12, 1.16, 1.0),
    (10, 1.10, 1.15, 1.5),
    (25, 1.08, 1.14, 1.5),
    (50, 1.07, 1.13, 2.0),
    (100, 1.06, 1.12, 2.0),
    (200, 1.05, 1.11, 2.0),
]

# id, group, unlock condition (object id, level) or None, base income per minute, build price,
# manager (id, rarity) or None. The pump jack opens with the well and costs what the well earns
# before its yard is full (13 barrels), so a new player buys it from the map alone, before
# knowing about upgrades or trucks.
OBJECTS = [
    ("oil_well", "spawners", None, 60, 12, ("mgr_wally", COMMON)),
    ("pump_jack", "spawners", ("oil_well", 1), 200, 60, ("mgr_petra", COMMON)),
    ("crude_refinery", "processors", ("pump_jack", 5), 650, 1_400, ("mgr_ruben", RARE)),
    ("roadside_pump", "refill_stations", ("crude_refinery", 3), 1_500, 2_880, None),
    ("snack_kiosk", "shops", ("roadside_pump", 3), 4_000, 8_400, ("mgr_kiki", COMMON)),
    ("gas_field", "spawners", ("crude_refinery", 8), 8_000, 14_400, ("mgr_gus", RARE)),
    ("blending_plant", "processors", ("gas_field", 10), 35_000, 125_000, ("mgr_bella", RARE)),
    ("highway_station", "refill_stations", ("blending_plant", 10), 150_000, 720_000,
     ("mgr_hank", EPIC)),
    ("car_wash", "shops", ("highway_station", 10), 600_000, 5_000_000, None),
    ("offshore_rig", "spawners", ("blending_plant", 25), 3_000_000, 24_000_000,
     ("mgr_olga", EPIC)),
    ("cracking_tower", "processors", ("offshore_rig", 12), 15_000_000, 100_000_000,
     ("mgr_carl", RARE)),
    ("truck_stop", "refill_stations", ("cracking_tower", 20), 70_000_000, 700_000_000,
     ("mgr_tess", RARE)),
    ("diner", "shops", ("truck_stop", 15), 350_000_000, 4_200_000_000, ("mgr_dina", COMMON)),
    ("supermarket", "shops", ("diner", 30), 2_000_000_000, 56_000_000_000, ("mgr_sam", EPIC)),
]

# Manager tables by rarity: (coins, cards, income factor) per level-up.
MANAGER_ROWS = {
    COMMON: [(10, 1, 1.5), (25, 2, 1.5), (60, 5, 2.0), (150, 10, 2.0)],
    RARE: [(20, 1, 2.0), (50, 3, 1.5), (120, 6, 2.0), (300, 12, 2.0), (700, 25, 2.5)],
    EPIC: [(40, 1, 3.0), (100, 3, 2.0), (250, 8, 2.0), (600, 15, 2.5), (1500, 30, 2.5),
           (4000, 60, 3.0)],
}

# Managed transports' managers: (coins, cards, capacity, speed factor) per level-up.
CONVOY_ROWS = {
    COMMON: [(10, 1, 3, 1.1), (30, 3, 4, 1.1), (80, 6, 5, 1.15), (200, 12, 6, 1.15)],
    RARE: [(20, 1, 4, 1.15), (60, 3, 5, 1.15), (150, 6, 6, 1.2), (400, 12, 8, 1.2),
           (900, 25, 10, 1.2)],
    EPIC: [(40, 1, 5, 1.2), (120, 3, 6, 1.2), (300, 8, 8, 1.25), (800, 15, 10, 1.25),
           (2000, 30, 12, 1.3), (5000, 60, 14, 1.3)],
}

# Simple transports: id, unlock (object id, level) or None, price base, price growth, speed.
SIMPLE_TRANSPORTS = [
    ("tanker_truck", None, 7, 1.16, 10.0),
    ("crude_hauler", ("crude_refinery", 1), 300, 1.15, 11.0),
    ("fuel_tanker", ("blending_plant", 1), 60_000, 1.14, 12.0),
]
# Capacity steps of every simple transport: (first level, barrels).
SIMPLE_CAPACITY = [(1, 3), (5, 4), (10, 5), (20, 6), (35, 8), (50, 10), (75, 12)]

# Managed transports: id, unlock condition, start capacity, speed, manager (id, rarity).
MANAGED_TRANSPORTS = [
    ("night_convoy", (INCOME_OBJECT_LEVEL, "highway_station", 5), 2, 11.0, ("mgr_nina", COMMON)),
    ("rail_tanker", (INCOME_OBJECT_LEVEL, "cracking_tower", 10), 3, 9.0, ("mgr_rocco", RARE)),
    # The rig's own lifters: its pier has no other way off the sea.
    ("sky_lifter", (INCOME_OBJECT_LEVEL, "offshore_rig", 1), 3, 14.0, ("mgr_skye", EPIC)),
]

# Scene storages with a fixed capacity: the yards of the spawners and the inputs, outputs and
# tanks of the other buildings. Truck beds take their transport's capacity instead.
STORAGES = [
    ("yard_onshore", 12),
    ("yard_offshore", 16),
    ("crude_refinery_input", 6),
    ("crude_refinery_output", 6),
    ("blending_plant_input", 8),
    ("blending_plant_output", 8),
    ("cracking_tower_input", 10),
    ("cracking_tower_output", 10),
    ("tank_roadside_pump", 20),
    ("tank_highway_station", 30),
    ("tank_truck_stop", 40),
]


def fnum(value):
    """A float as content writes it: shortest text that reads back as the same float32."""
    for digits in range(1, 10):
        text = f"{value:.{digits}g}"
        if abs(float(text) - value) <= abs(value) * 1e-7:
            return float(text)
    return value


def income_table(base_income, build_price):
    rows = []
    base_i, base_c = float(base_income), build_price / INCOME_ROWS[0][2]
    prev_i, prev_c = None, None
    for level, inc_income, inc_cost, milestone in INCOME_ROWS:
        if prev_i is not None:
            # Continue the previous row's curves to this level, then raise the income.
            base_i = base_i * prev_i ** level * milestone / inc_income ** level
            base_c = base_c * prev_c ** level / inc_cost ** level
        rows.append({
            "Level": level,
            "BaseCostValue": str(max(1, round(base_c))),
            "BaseIncomeValue": str(max(1, round(base_i))),
            "IncCostValue": fnum(inc_cost),
            "IncIncomeValue": fnum(inc_income),
        })
        base_i, base_c = float(rows[-1]["BaseIncomeValue"]), float(rows[-1]["BaseCostValue"])
        prev_i, prev_c = inc_income, inc_cost
    return rows


def speed_table(kind, build_price, manager_id):
    start = KIND_CYCLE[kind]
    shortest = start / 4
    levels = 30
    step = (start - shortest) / levels
    gates = []
    if manager_id:
        # The last third of the speed levels waits for the manager.
        gates = [
            {"Level": 21, "UnlockCondition": {"UnlockConditionType": MANAGER_LEVEL,
                                              "Name": manager_id, "Value": 1}},
            {"Level": 26, "UnlockCondition": {"UnlockConditionType": MANAGER_LEVEL,
                                              "Name": manager_id, "Value": 3}},
        ]
    stages = [{"Level": level, "Improvement": {"ImprovementType": VISUAL_UPGRADE,
                                               "Quantity": stage}}
              for level, stage in ((1, 0), (8, 1), (16, 2), (24, 3), (31, 4))]
    base = build_price * 3
    upgrades = [
        {"Level": 1, "BaseCostValue": str(round(base / 1.3)), "IncCostValue": 1.3},
        {"Level": 11, "BaseCostValue": str(round(base * 1.3 ** 10 * 4 / 1.22 ** 11)),
         "IncCostValue": 1.22},
        {"Level": 21, "BaseCostValue": str(round(base * 1.3 ** 10 * 4 * 1.22 ** 10 * 4 /
                                                 1.18 ** 21)), "IncCostValue": 1.18},
    ]
    return {
        "StartSpeed": fnum(start),
        "StepSpeed": fnum(step),
        "MaxSpeed": fnum(shortest),
        "Upgrades": upgrades,
        "UnlockConditionsSpeed": gates,
        "Improvements": stages,
    }


def income_manager(manager_id, object_id, rarity):
    return {
        "Id": manager_id,
        "ObjectId": object_id,
        "Rarity": rarity,
        "Upgrades": [
            {"Level": i + 1, "Cost": coins, "Cards": cards,
             "Improvements": [{"ImprovementType": INCOME_FACTOR, "Quantity": factor}]}
            for i, (coins, cards, factor) in enumerate(MANAGER_ROWS[rarity])
        ],
    }


def convoy_manager(manager_id, object_id, rarity):
    return {
        "Id": manager_id,
        "ObjectId": object_id,
        "Rarity": rarity,
        "Upgrades": [
            {"Level": i + 1, "Cost": coins, "Cards": cards,
             "Improvements": [{"ImprovementType": TRANSPORT_CAPACITY, "Quantity": capacity},
                              {"ImprovementType": TRANSPORT_SPEED, "Quantity": speed}]}
            for i, (coins, cards, capacity, speed) in enumerate(CONVOY_ROWS[rarity])
        ],
    }


def build():
    objects, managers, transports = [], [], []
    for object_id, group, unlock, base_income, build_price, manager in OBJECTS:
        conditions = []
        if unlock:
            conditions.append({"UnlockConditionType": INCOME_OBJECT_LEVEL, "Name": unlock[0],
                               "Value": unlock[1]})
        objects.append({
            "Id": object_id,
            "Group": group,
            "Income": {"Upgrades": income_table(base_income, build_price)},
            "Speed": speed_table(group, build_price, manager[0] if manager else None),
            "UnlockConditions": conditions,
        })
        if manager:
            managers.append(income_manager(manager[0], object_id, manager[1]))
    for transport_id, unlock, base, increment, speed in SIMPLE_TRANSPORTS:
        conditions = []
        if unlock:
            conditions.append({"UnlockConditionType": INCOME_OBJECT_LEVEL, "Name": unlock[0],
                               "Value": unlock[1]})
        transports.append({
            "Id": transport_id,
            "TransportType": SIMPLE,
            "Upgrades": [
                {"Level": level, "Base": str(round(base * (1.0 if i == 0 else 1.5 ** i))),
                 "Increment": fnum(increment),
                 "Improvements": [{"ImprovementType": TRANSPORT_CAPACITY, "Quantity": capacity}]}
                for i, (level, capacity) in enumerate(SIMPLE_CAPACITY)
            ],
            "StartSpeed": fnum(speed),
            "StepSpeed": fnum(speed / 20),
            "StartCapacity": SIMPLE_CAPACITY[0][1],
            "UnlockConditions": conditions,
        })
    for transport_id, (kind, name, value), capacity, speed, manager in MANAGED_TRANSPORTS:
        transports.append({
            "Id": transport_id,
            "TransportType": MANAGE,
            "Upgrades": [],
            "StartSpeed": fnum(speed),
            "StepSpeed": 0.0,
            "StartCapacity": capacity,
            "UnlockConditions": [{"UnlockConditionType": kind, "Name": name, "Value": value}],
        })
        managers.append(convoy_manager(manager[0], transport_id, manager[1]))
    return {
        "Managers": managers,
        "Transport": transports,
        "IncomeObjects": objects,
        "Storages": [{"Id": storage_id, "Capacity": capacity} for storage_id, capacity in STORAGES],
    }


def main():
    return write_or_check({ASSET: as_json(build(), indent=2)},
                          "tools/economy/make_infrastructure.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
