#!/usr/bin/env python3
"""Generates assets/Scenes/Map.json, the hub map the game opens.

    tools/map/make_map.py            write the scene
    tools/map/make_map.py --check    exit 1 when the committed scene differs from what this
                                     script makes (a test runs this)

The scene is built in sections (one function each, listed in SECTIONS). Each section returns
top-level nodes; node references are paths from the scene root ("OilField/YardOnshore").
World units: x east, z north, y up; the map runs from the sea and the oil field in the north to
the retail strip in the south along one avenue at x = 0.
"""
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets" / "Scenes" / "Map.json"
sys.path.insert(0, str(ROOT / "tools"))
from generated_assets import as_json, write_or_check  # noqa: E402

BARREL = "Templates/Transit/Barrel"

# ---------------------------------------------------------------------------------------------
# Layout shared by the sections.

AVENUE_X = 0.0
AVENUE_Z = (-48.0, 38.0)
ROAD_W = 2.6
# Cross streets (z) and their extent in x.
STREETS = [(20.0, -15.0, 12.0), (2.0, -15.0, 15.0), (-16.0, -15.0, 15.0), (-34.0, -15.0, 15.0)]
MAP_X = (-18.0, 22.0)
MAP_Z = (-52.0, 50.0)
# The sea in the north-east, where the offshore rig stands.
SEA = {"x": (6.5, 30.0), "z": (25.5, 56.0)}


def r(v):
    """Rounds for a stable, readable file."""
    return round(float(v), 3)


def vec(x, y, z):
    return [r(x), r(y), r(z)]


def node(name, position=None, components=None, children=None, tag=None, rotation=None,
         active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = vec(*position)
    if rotation is not None:
        n["rotation"] = vec(*rotation)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def quad(name, at, width, length, color, order, corner=0.0, tag=None):
    fields = {"width": r(width), "length": r(length), "color": color, "sortingOrder": order}
    if corner:
        fields["cornerRadius"] = r(corner)
    return node(name, at, [comp("QuadRenderer", **fields)], tag=tag)


def art(kind, stage=0, **extra):
    fields = {"kind": kind, "stage": stage}
    fields.update(extra)
    return comp("MapArt", **fields)


# ---------------------------------------------------------------------------------------------
# Section: the economy controllers (they enter the Game registry before any map node starts).

def section_economy():
    return [node("Economy", components=[
        comp("PlayerController"),
        comp("StoragesController"),
        comp("TransportController"),
        comp("ManagersController"),
        comp("IncomeObjectsController"),
        comp("PurchaseController"),
    ])]


# ---------------------------------------------------------------------------------------------
# Section: ground, water and roads. Road nodes carry the tag "Road": they are the drivable
# surface the navigation mesh is built from (each a QuadRenderer: width along x, length along z).

def section_ground():
    w = MAP_X[1] - MAP_X[0]
    l = MAP_Z[1] - MAP_Z[0]
    cx = (MAP_X[0] + MAP_X[1]) / 2
    cz = (MAP_Z[0] + MAP_Z[1]) / 2
    children = [node("Meadow", (cx, 0, cz), [art("meadow", width=r(w), length=r(l))])]
    sx, sz = SEA["x"], SEA["z"]
    children.append(node("Sea", ((sx[0] + sx[1]) / 2, 0, (sz[0] + sz[1]) / 2),
                         [art("sea", width=r(sx[1] - sx[0]), length=r(sz[1] - sz[0]))]))
    return [node("Ground", children=children)]


def section_roads():
    roads = []
    z0, z1 = AVENUE_Z
    roads.append(quad("Avenue", (AVENUE_X, 0, (z0 + z1) / 2), ROAD_W, z1 - z0, "#5C6878", -90,
                      tag="Road"))
    for i, (z, x0, x1) in enumerate(STREETS):
        roads.append(quad("Street%d" % (i + 1), ((x0 + x1) / 2, 0, z), x1 - x0, ROAD_W,
                          "#5C6878", -90, tag="Road"))
    for road in roads:
        road["components"].append(comp("NavMeshSource"))
    return [node("Roads", children=roads, components=[comp("NavMeshSurface"), art("road_marks")])]


# ---------------------------------------------------------------------------------------------
# Section: storages, stations and buildings.

def storage(name, path, at, storage_id, rows, columns, reach, space=(0.72, 0.62, 0.72),
            pad=True, cargo=BARREL, look=None):
    """A barrel storage with its slot grid and the reach area trucks drive through.
    `reach` is the reach area's offset from the storage (on the road beside it)."""
    me = path + "/" + name
    # Slots start at a corner so the grid sits centred on the storage's position.
    slots = (-(rows - 1) * space[0] / 2, 0.0, -(columns - 1) * space[2] / 2)
    fields = {"startPoint": me + "/Slots", "storageId": storage_id, "loadedCargo": cargo,
              "rows": rows, "columns": columns, "spacePerSpot": vec(*space)}
    children = [node("Slots", slots)]
    if pad:
        children.append(node("Pad", (0, 0, 0), [art("barrel_pad", width=r(rows * space[0] + 0.5),
                                                     length=r(columns * space[2] + 0.5))]))
    if look:
        children.append(node("Look", (0, 0, 0), [art(look)]))
    children.append(reach_area(reach, me))
    return node(name, at, [comp("RectangularStorage", **fields)], children)


def building_lot(size):
    return node("Lot", (0, 0, 0), [art("lot", width=r(size[0]), length=r(size[1]))])


STAGES = 5  # visual stages 0..4 of every building


def building(name, path, at, kind, object_id, node_type, size, extra_fields=None,
             extra_children=None):
    """An income object's node: its visual stages (one shown at a time), the lot shown while
    it is not built, the build button's anchor and the focus area."""
    me = path + "/" + name if path else name
    stages = [node("Stage%d" % i, (0, 0, 0), [art(kind, stage=i)], active=False)
              for i in range(STAGES)]
    fields = {"visuals": me + "/Visuals", "incomeObjectId": object_id,
              "focusArea": me + "/FocusArea", "incomeNotification": INCOME_NOTIFICATION,
              "purchaseButton": me + "/PurchaseButton", "unbuiltVisual": me + "/Lot"}
    fields.update(extra_fields or {})
    children = [
        node("Visuals", (0, 0, 0), [comp("IncomeObjectVisuals", useMult=True,
                                         multVisuals=[me + "/Visuals/Stage%d" % i
                                                      for i in range(STAGES)])], stages),
        building_lot(size),
        node("PurchaseButton", (0, 1.2, 0), [comp("PurchaseAnchor")] +
             hud_purchase_button_components(object_id)),
        node("FocusArea", (0, 0, 0), hud_focus_area_components(object_id, size)),
    ] + (extra_children or [])
    return node(name, at, [comp(node_type, **fields)], children)


def prep(path):
    """The one-slot storage where a made barrel waits for room in its output."""
    me = path + "/Prep"
    return node("Prep", (0, 0.0, 0), [comp("RectangularStorage", startPoint=me, rows=1,
                                            columns=1, maximumCargo=1)])


def spawner(name, path, at, kind, object_id, size, cycle):
    me = path + "/" + name
    return building(name, path, at, kind, object_id, "TestBarrelSpawner", size,
                    {"preparationStorage": me + "/Prep", "spawnPause": cycle}, [prep(me)])


def section_stations():
    nodes = []

    # The onshore oil field: three spawners around one yard.
    field = "OilField"
    nodes.append(node(field, (-8.0, 0, 29.0), [comp(
        "TestBarrelSpawnerZone", spawners=[field + "/OilWell", field + "/PumpJack",
                                           field + "/GasField"],
        targetStorage=field + "/YardOnshore", spawnedCargo=BARREL)], [
        node("Ground", (0, 0, 0), [art("field_ground", width=12.0, length=16.0)]),
        storage("YardOnshore", field, (4.4, 0, -5.6), "yard_onshore", 3, 4, (3.4, 0, 0)),
        spawner("OilWell", field, (-3.0, 0, -4.2), "oil_well", "oil_well", (4.2, 4.2), 4.0),
        spawner("PumpJack", field, (-3.0, 0, 2.2), "pump_jack", "pump_jack", (4.2, 4.2), 4.0),
        spawner("GasField", field, (3.0, 0, 3.6), "gas_field", "gas_field", (4.8, 5.2), 4.0),
    ]))

    # The offshore rig out in the sea, its yard on the pier.
    rig = "Offshore"
    nodes.append(node(rig, (10.0, 0, 23.6), [comp(
        "TestBarrelSpawnerZone", spawners=[rig + "/OffshoreRig"],
        targetStorage=rig + "/YardOffshore", spawnedCargo=BARREL)], [
        node("Pier", (0, 0, 0), [art("pier", width=6.0, length=4.4)]),
        storage("YardOffshore", rig, (0.4, 0, 0.2), "yard_offshore", 4, 4, (0, 0, -3.4),
                pad=False),
        spawner("OffshoreRig", rig, (3.6, 0, 10.5), "offshore_rig", "offshore_rig", (6.0, 6.0),
                4.0),
    ]))

    # Processors: input on the road side nearer the source, output nearer the next customer.
    def processor(name, obj, at, side, inputs, outputs, rows, columns):
        sx = -1 if side == "west" else 1
        me = name
        plant = building("Building", me, (0, 0, 0), obj, obj, "TestBarrelProcessor", (7.5, 8.5),
                         {"sourceStorage": me + "/Input", "targetStorage": me + "/Output",
                          "preparationStorage": me + "/Building/Prep",
                          "processedBarrelTemplate": BARREL, "processingDuration": 6.0},
                         [prep(me + "/Building")])
        return node(me, at, children=[
            plant,
            storage("Input", me, (-sx * (abs(at[0]) - 3.4), 0, 4.4), inputs, rows, columns,
                    (-sx * 2.2, 0, 0)),
            storage("Output", me, (-sx * (abs(at[0]) - 3.4), 0, -4.4), outputs, rows, columns,
                    (-sx * 2.2, 0, 0)),
        ])

    nodes.append(processor("CrudeRefinery", "crude_refinery", (-8.0, 0, 11.0), "west",
                           "crude_refinery_input", "crude_refinery_output", 2, 3))
    nodes.append(processor("BlendingPlant", "blending_plant", (8.0, 0, 11.0), "east",
                           "blending_plant_input", "blending_plant_output", 2, 4))
    nodes.append(processor("CrackingTower", "cracking_tower", (8.0, 0, -7.0), "east",
                           "cracking_tower_input", "cracking_tower_output", 2, 5))

    # Refill stations with their gas tanks beside the avenue. The tank's inlet is a storage
    # without a save id: the tank keeps its charge under its own id.
    def refill(name, obj, at, tank_id, side):
        sx = -1 if side == "west" else 1
        me = name
        tank = node("GasTank", (-sx * (abs(at[0]) - 3.0), 0, 1.6), [
            comp("RectangularStorage", startPoint=me + "/GasTank/Inlet", rows=1, columns=1,
                 maximumCargo=12, spacePerSpot=vec(0, 0, 0)),
            comp("TestGasTank", ownStorage=me + "/GasTank", saveId=tank_id)], [
            node("Inlet", (0, 1.1, 0)),
            node("Look", (0, 0, 0), [art("gas_tank")]),
            reach_area((-sx * 1.8, 0, 0), me + "/GasTank"),
        ])
        station = building("Building", me, (0, 0, 0), obj, obj, "TestRefillStation", (7.0, 6.0),
                           {"tank": me + "/GasTank"})
        return node(me, at, children=[station, tank])

    nodes.append(refill("RoadsidePump", "roadside_pump", (-8.0, 0, -3.5), "tank_roadside_pump",
                        "west"))
    nodes.append(refill("HighwayStation", "highway_station", (-8.0, 0, -21.5),
                        "tank_highway_station", "west"))
    nodes.append(refill("TruckStop", "truck_stop", (8.0, 0, -21.5), "tank_truck_stop", "east"))

    # Shops.
    def shop(name, obj, at, size):
        return building(name, "", at, obj, obj, "TestShop", size)

    nodes.append(shop("SnackKiosk", "snack_kiosk", (-8.0, 0, -11.0), (6.0, 5.0)))
    nodes.append(shop("CarWash", "car_wash", (-8.0, 0, -29.0), (7.0, 5.5)))
    nodes.append(shop("Diner", "diner", (8.0, 0, -29.0), (7.0, 5.5)))
    nodes.append(shop("Supermarket", "supermarket", (-7.5, 0, -42.0), (9.0, 9.0)))
    return nodes


# ---------------------------------------------------------------------------------------------
# Section: trees and decoration.

def section_scenery():
    trees = []
    spots = [(-16, 12), (-16, 4), (-15.5, -8), (-16, -26), (-16.2, -40), (-13.5, 38),
             (-9, 41), (-3, 42), (14.5, 16), (16, 8), (15.5, -2), (16, -14), (16.2, -30),
             (15, -44), (4, -44), (8.5, -40), (12, -38), (-2.5, -50), (6, -50), (-12, -50),
             (-13, 20.5), (17, 20), (13.5, 3), (-13.2, -16.5)]
    # Rows of trees along both edges of the town, a little uneven so they read as planted by
    # hand rather than stamped.
    for i, z in enumerate(range(-49, 24, 3)):
        spots.append((-16.8 + 0.6 * ((i * 7) % 3 - 1), z + 0.4 * ((i * 5) % 3)))
        if z < 22:
            spots.append((17.2 + 0.6 * ((i * 11) % 3 - 1), z + 1.2 + 0.4 * ((i * 3) % 3)))
    for i, (x, z) in enumerate(spots):
        trees.append(node("Tree%d" % (i + 1), (x, 0, z), [art("tree", size=r(0.9 + (i % 4) * 0.14))]))
    park = node("Park", (9.5, 0, -42.0), [art("park", width=10.0, length=9.0)])
    # Bushes where the blocks leave grass, so no corner of the town is bare.
    bushes = [(12.5, 17.0), (5.0, 4.0), (12.8, 4.5), (-13.2, 5.0), (-13.0, 17.5),
              (-13.0, -13.0), (-2.6, -13.2), (13.0, -13.0), (4.6, -13.0), (-2.8, -31.0),
              (13.2, -31.0), (4.8, -31.0), (-13.2, -31.0), (3.0, 23.0), (4.0, 36.0),
              (-2.5, 38.0), (-14.5, 26.0), (2.5, -46.5), (-1.8, -37.0)]
    for i, (x, z) in enumerate(bushes):
        trees.append(node("Bush%d" % (i + 1), (x, 0, z), [art("bush", size=r(0.8 + (i % 3) * 0.2))]))
    return [node("Scenery", children=trees + [park])]


# ---------------------------------------------------------------------------------------------
# Section: trucks (transport lines and their served storages).
#
# Each transport line runs one or more trucks, each serving the storages of one job: yards to a
# processor's input, yards and outputs to a gas tank. The night convoy patrols the avenue and
# loads and unloads in passing. Beds are named after their line: that is where a bed's capacity
# comes from. A truck stays hidden until its line is hired.

TRUCKS_ROOT = "Trucks"

# Cab colour of each line's trucks.
LINE_COLOURS = {"tanker_truck": "#E8553F", "crude_hauler": "#3C8DDE", "fuel_tanker": "#F2B632",
                "night_convoy": "#4A4F8C", "rail_tanker": "#2FA38E", "sky_lifter": "#9B59B6"}

# (line, position, heading in degrees about y (0 = north), sources, destinations, patrol ends or
#  None). A line may run several trucks; each drives with the line's speed and bed.
#
# Playing has to pay what being away pays: every building must run its cycles while the game
# is open, so no producer may wait on a full yard or output and no consumer on an empty input
# or tank. A truck unloads where the fewest barrels stand, and a gas tank swallows what it is
# given at once, so a truck that served an input and a tank would feed the input only when it
# had run dry. Hence one truck per job: a feeder keeps one processor's input topped up (and
# waits beside it while it is full), a drain carries a yard's or an output's surplus to one gas
# tank, which never refuses barrels and keeps its refill station running. The tanks stand
# ready before their stations are built, so a new hub's first well already earns all it makes.
TRUCKS = [
    # The first line: a feeder for the refinery, a drain from the oil field.
    ("tanker_truck", (0.6, 0, 21.0), 180.0, ["OilField/YardOnshore"], ["CrudeRefinery/Input"],
     None),
    ("tanker_truck", (-0.6, 0, 12.0), 180.0, ["OilField/YardOnshore"], ["RoadsidePump/GasTank"],
     None),
    ("tanker_truck", (-0.6, 0, 7.0), 180.0, ["OilField/YardOnshore"], ["RoadsidePump/GasTank"],
     None),
    # With the refinery: its drain, and the blending plant's feeder from the oil field.
    ("crude_hauler", (-0.6, 0, 4.0), 0.0, ["CrudeRefinery/Output"], ["HighwayStation/GasTank"],
     None),
    ("crude_hauler", (0.6, 0, 12.5), 0.0, ["OilField/YardOnshore"], ["BlendingPlant/Input"],
     None),
    # With the blending plant: drains of the two eastern outputs, and the cracking tower's feeder.
    ("fuel_tanker", (0.6, 0, 1.0), 180.0, ["BlendingPlant/Output", "CrackingTower/Output"],
     ["TruckStop/GasTank"], None),
    ("fuel_tanker", (-0.6, 0, -7.0), 0.0, ["BlendingPlant/Output", "CrackingTower/Output"],
     ["HighwayStation/GasTank"], None),
    ("fuel_tanker", (0.6, 0, -4.0), 0.0, ["OilField/YardOnshore", "Offshore/YardOffshore"],
     ["CrackingTower/Input"], None),
    ("night_convoy", (-0.5, 0, 26.0), 180.0,
     ["OilField/YardOnshore", "CrudeRefinery/Output", "BlendingPlant/Output"],
     ["CrudeRefinery/Input", "RoadsidePump/GasTank", "HighwayStation/GasTank"],
     ((0.0, 0, 26.5), (0.0, 0, -24.0))),
    ("rail_tanker", (0.6, 0, -14.0), 180.0, ["CrackingTower/Output"], ["TruckStop/GasTank"],
     None),
    # The rig's lifters: the cracking tower's second feeder and two drains of the pier.
    # It waits on the avenue, not on the pier's dead end, while its inputs are full.
    ("sky_lifter", (-0.6, 0, -10.0), 0.0, ["Offshore/YardOffshore"],
     ["CrackingTower/Input", "BlendingPlant/Input"], None),
    ("sky_lifter", (7.0, 0, 19.4), 270.0, ["Offshore/YardOffshore"], ["RoadsidePump/GasTank"],
     None),
    ("sky_lifter", (4.0, 0, 20.6), 270.0, ["Offshore/YardOffshore"],
     ["HighwayStation/GasTank"], None),
]

TRUCK_TYRE = "#2A2F38"
TRUCK_GLASS = "#9BD8F5"
TRUCK_BED = "#C9CED6"
TRUCK_CHROME = "#E6E9EE"


# The trigger in front of a storage: wide enough across the road that a truck in either lane
# drives through it.
REACH_SIZE = (3.6, 2.0, 2.6)


def reach_area(at, storage_path):
    return node("Reach", at, [
        comp("BoxCollider", isTrigger=True, size=vec(*REACH_SIZE), center=vec(0, 1.0, 0)),
        comp("StorageReachArea", ownStorage=storage_path)])


def box(name, at, size, color):
    return node(name, at, [comp("BoxRenderer", size=vec(*size), color=color)])


def truck_body(path, line, cab):
    """The truck's look: a cab in the line's colour in front, a flat bed with low rails behind,
    where the barrels stand in a 2 x 3 grid (twelve fit in two layers)."""
    me = path + "/Body"
    space = (0.36, 0.5, 0.4)
    bed_fields = {"startPoint": me + "/Bed/Slots", "storageId": line, "loadedCargo": BARREL,
                  "rows": 2, "columns": 3, "spacePerSpot": vec(*space)}
    parts = [
        box("Chassis", (0, 0.22, 0), (0.86, 0.16, 2.3), "#3A3F4A"),
        box("Cab", (0, 0.62, 0.78), (0.9, 0.72, 0.72), cab),
        box("CabRoof", (0, 1.0, 0.74), (0.82, 0.06, 0.6), TRUCK_CHROME),
        box("Windscreen", (0, 0.74, 1.15), (0.76, 0.3, 0.04), TRUCK_GLASS),
        box("Bumper", (0, 0.3, 1.17), (0.9, 0.12, 0.06), TRUCK_CHROME),
        box("Deck", (0, 0.36, -0.38), (0.92, 0.12, 1.5), TRUCK_BED),
        box("RailLeft", (-0.45, 0.48, -0.38), (0.04, 0.14, 1.5), cab),
        box("RailRight", (0.45, 0.48, -0.38), (0.04, 0.14, 1.5), cab),
        box("Tailgate", (0, 0.48, -1.12), (0.92, 0.14, 0.04), cab),
    ]
    for x in (-0.42, 0.42):
        for z in (0.78, -0.2, -0.8):
            parts.append(box("Wheel", (x, 0.16, z), (0.14, 0.32, 0.32), TRUCK_TYRE))
    slots = (-(2 - 1) * space[0] / 2, 0.0, -(3 - 1) * space[2] / 2)
    parts.append(node("Bed", (0, 0.42, -0.38), [comp("RectangularStorage", **bed_fields)],
                      [node("Slots", slots)]))
    return node("Body", (0, 0, 0), [comp("TransporterVisuals")], parts)


def truck(line, number, at, heading, sources, destinations, patrol):
    """The line's `number`-th truck (from 1). Its bed saves under the line's id, or for a
    further truck the id + "#" + its number: the storages know a bed's line by that name."""
    name = "Truck_" + line + ("" if number == 1 else "_%d" % number)
    bed_id = line if number == 1 else "%s#%d" % (line, number)
    me = TRUCKS_ROOT + "/" + name
    fields = {
        "sourceStorages": sources,
        "destinationStorages": destinations,
        "Parts": {"Visuals": me + "/Body", "AI": me, "Move": me, "Collision": me,
                  "Storage": me + "/Body/Bed"},
        "incomeObjectId": line,
    }
    children = [truck_body(me, bed_id, LINE_COLOURS[line])]
    if patrol:
        # Patrol ends are world points: kept beside the truck, not under it, so they stay put.
        fields["isPatrolling"] = True
        fields["patrolStart"] = TRUCKS_ROOT + "/" + name + "_PatrolStart"
        fields["patrolEnd"] = TRUCKS_ROOT + "/" + name + "_PatrolEnd"
    components = [
        comp("NavMeshAgent", speed=1.0, acceleration=6.0, angularSpeed=240.0,
             stoppingDistance=1.5, radius=0.55, height=1.2),
        comp("TransporterMovement", moveAgent=me, uTurnSharpness=0.12),
        comp("TransporterAI"),
        comp("BoxCollider", isTrigger=True, isKinematic=True, size=vec(0.9, 1.2, 2.3),
             center=vec(0, 0.6, 0)),
        comp("TransporterCollision"),
        comp("Transporter", **fields),
    ]
    truck_node = node(name, at, components, children, rotation=(0.0, heading, 0.0))
    nodes = [truck_node]
    if patrol:
        nodes.append(node(name + "_PatrolStart", patrol[0]))
        nodes.append(node(name + "_PatrolEnd", patrol[1]))
    return nodes


def section_trucks():
    children = []
    count = {}
    for line, at, heading, sources, destinations, patrol in TRUCKS:
        count[line] = count.get(line, 0) + 1
        children.extend(truck(line, count[line], at, heading, sources, destinations, patrol))
    return [node(TRUCKS_ROOT, children=children)]


# ---------------------------------------------------------------------------------------------
# Section: camera.

CAMERA_PITCH = 50.0  # degrees down from the horizon
CAMERA_YAW = -25.0   # degrees: the avenue runs up the screen at a slant
CAMERA_DISTANCE = 45.0
CAMERA_TARGET = (-9.0, 0.0, 26.0)  # the oil field: the first two lots and their yard


def section_camera():
    # The rig stands on the ground where the view looks: the oil field, where a new game buys
    # its first two buildings, so both lots and their build buttons open in the clear middle of
    # the screen, between the currency row, the right column and the bottom buttons. The
    # camera hangs back from it along its slanted view. The pan limits hold the view's centre in the map's own frame: at the farthest
    # size they keep the map in view, and as the player zooms in the controller widens them
    # until, at the close size, every lot can be brought to the middle of the screen.
    controller = comp(
        "CameraController", cameraTransform="CameraRig/Camera", viewDistance=CAMERA_DISTANCE,
        boundaryCenter=vec(2.0, 0.0, -1.0), boundaryLeft=-10.0, boundaryRight=10.0,
        boundaryTop=26.0, boundaryBottom=-26.0, mapRotation=0.0, screenRatioToBorderUnit=22.0,
        zoomCameraSizeDefault=15.0, zoomCameraSizeClose=7.0, zoomCameraSizeMax=22.0,
        zoomCameraSizeMin=5.5, zoomCameraCloseDecay=-0.26, moveSensitivity=0.8,
        zoomMobileSensitivity=0.012, zoomDesktopSensitivity=1.5)
    camera = node("Camera", components=[comp("Camera", orthographicSize=15.0,
                                              background="#8ED36A")],
                  tag="MainCamera", rotation=(CAMERA_PITCH, CAMERA_YAW, 0.0))
    return [node("CameraRig", CAMERA_TARGET, [controller], [camera])]


# ---------------------------------------------------------------------------------------------
# Section: heads-up display.

# The floating "+income" notification template (tools/hud/make_hud.py).
INCOME_NOTIFICATION = "Templates/Hub/IncomeNotification"


def hud_purchase_button_components(object_id):
    """Components beside a building's PurchaseAnchor (the build button's view)."""
    return [comp("PurchaseButtonView")]


def hud_focus_area_components(object_id, size):
    """Components of a building's focus area (collider and camera focus): a tap on the lot's
    box flies the camera over the building and zooms in close."""
    height = 3.0
    return [comp("BoxCollider", clickable=True, size=vec(size[0], height, size[1]),
                 center=vec(0, height / 2, 0)),
            comp("ClickableCollider"),
            comp("CameraFocusArea", zoomRatio=0.15)]


def section_hud():
    # The top and bottom panels over the camera's drag surface (tools/hud/make_hud.py).
    return [{"name": "Interface", "template": "Templates/Hub/Interface"}]


def section_windows():
    # The windows manager puts its hubs (dimming layer, window stack) under the object with this
    # tag when the scene loads; without it no window can open on the map.
    # Beside it, what offers windows by itself: the welcome back and the rating prompt.
    return [node("Windows", tag="WindowsManager"),
            node("Offers", components=[comp("WelcomeBackOffer"), comp("RateUsOffer")])]


# ---------------------------------------------------------------------------------------------
# Section: sound. The hub's track (cross-faded from whatever the loader played) and the sounds
# of purchases and rewards.

def section_audio():
    return [node("Audio", components=[comp("SceneMusic", musicKey="hub"), comp("HubSounds")])]


# ---------------------------------------------------------------------------------------------
# Section: the tutorials (tools/tutorial/make_tutorial.py): their owner with the view event
# queue, and the overlay that draws each step over the interface and the windows.

def section_tutorial():
    return [node("Tutorial", components=[comp("QueueViewEvents"), comp("TutorialController")]),
            {"name": "TutorialView", "template": "Templates/Tutorial/TutorialView"}]


SECTIONS = [section_economy, section_ground, section_roads, section_stations, section_scenery,
            section_trucks, section_camera, section_hud, section_windows, section_audio,
            section_tutorial]


def build():
    nodes = []
    for section in SECTIONS:
        nodes.extend(section())
    return {"nodes": nodes}


def render():
    return as_json(build())


def main():
    return write_or_check({SCENE: render()}, "tools/map/make_map.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
