#!/usr/bin/env python3
"""Writes the stages that tests/game/hub/PlayRateTest.cpp plays on the real map.

A stage is the hub as the pacing simulation's player (tools/economy/pacing_sim.py) has it two
minutes after each building is bought: the buildings with their income and speed levels, and
the truck lines at the levels a player who keeps them upgraded has (every line gets its next
level while all its levels together cost at most a minute of the hub's income). Managed lines
are at level 1 and no manager is hired: the slowest they drive.

    python3 tools/economy/play_rate.py           # rewrite tests/game/hub/PlayRateStages.inc
    python3 tools/economy/play_rate.py --check   # exit 1 if it is out of date
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import pacing_sim as ps  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from generated_assets import write_or_check  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "tests" / "game" / "hub" / "PlayRateStages.inc"
SNAPSHOT_AFTER = 120  # seconds after a building is bought
HOURS = 10


def stages():
    infra = json.loads((ps.DB / "Infrastructure.json").read_text())
    player = json.loads((ps.DB / "Player.json").read_text())
    sim = ps.Sim(infra, player)
    sim.buy()
    seen, pending, snaps = 0, [], []
    while sim.time < HOURS * 3600:
        sim.step(1.0)
        sim.buy()
        for when, what in sim.log[seen:]:
            if what.startswith("build "):
                pending.append((when + SNAPSHOT_AFTER, what.split()[1]))
        seen = len(sim.log)
        for due, built in list(pending):
            if sim.time >= due:
                pending.remove((due, built))
                objects = {k: (v, sim.speed[k]) for k, v in sim.level.items() if v > 0}
                lines = [(t["Id"], sim.tlevel[t["Id"]]) for t in sim.transports
                         if sim.tlevel.get(t["Id"], 0) > 0]
                snaps.append((sim.time, built, objects, lines))
    return snaps


def render():
    out = ["// Written by tools/economy/play_rate.py: the stages PlayRateTest.cpp plays.",
           "namespace {", "", "const std::vector<Stage>& Stages() {",
           "  static const std::vector<Stage> stages = {"]
    for when, built, objects, lines in stages():
        objs = ", ".join(f'{{"{k}", {v[0]}, {v[1]}}}' for k, v in objects.items())
        ls = ", ".join(f'{{"{k}", {v}}}' for k, v in lines)
        out.append(f'      {{"{when / 60:.0f} min: {built}",')
        out.append(f"       {{{objs}}},")
        out.append(f"       {{{ls}}}}},")
    out += ["  };", "  return stages;", "}", "", "}  // namespace", ""]
    return "\n".join(out)


def main():
    return write_or_check({OUT: render()}, "tools/economy/play_rate.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
