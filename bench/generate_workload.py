#!/usr/bin/env python3
"""Writes the largest workload a sniff can get into a folder: a universe of
1000 planets, sixteen reports (bench.p1 ... bench.p16) of 1000 planet lines
with all 36 fields each, and bench.kvs with sixteen races of known hab
ranges, race 1 current and the fifteen others compared.

    generate_workload.py FOLDER

Standard library only and deterministic (fixed seed). Files are written as
the game writes them: Windows-1252, CR LF line ends.
"""
import os
import random
import sys

PLANETS = 1000
PLAYERS = 16
CRLF = "\r\n"

# The game's gravity scale and report header, as the example game's
# generator has them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "demo"))
from generate import GRAV, HEADER  # noqa: E402


SYLLABLES = ["al", "bor", "cen", "dra", "el", "fin", "gor", "hal", "ix", "jun",
             "kel", "lun", "mor", "nex", "or", "pra", "qua", "ris", "sol", "tor",
             "ul", "vex", "wen", "xan", "yor", "zed"]


def race_name(n):
    return "Race %02d" % n


def planet_name(k):
    a, b, c = SYLLABLES[k % 26], SYLLABLES[(k // 26) % 26], SYLLABLES[(k * 7) % 26]
    return (a + b + c).capitalize() + " " + str(k)


def hab(clicks):
    g, t, r = clicks
    return ["%.2fg" % GRAV[g], "%d\u00b0C" % (t * 4 - 200), "%dmR" % r]


def write(folder, name, lines):
    with open(os.path.join(folder, name), "wb") as f:
        f.write("".join(line + CRLF for line in lines).encode("cp1252"))


def main():
    if len(sys.argv) != 2 or sys.argv[1].startswith("-"):
        sys.exit("usage: generate_workload.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(1000)

    planets = []
    for k in range(1, PLANETS + 1):
        orig = (rng.randint(0, 100), rng.randint(0, 100), rng.randint(0, 100))
        now = tuple(min(100, max(0, c + rng.randint(-8, 8))) for c in orig)
        owner = (k - 1) % 20 + 1  # players 1..16 own four of every five planets
        planets.append(dict(name=planet_name(k), x=rng.randint(0, 3000), y=rng.randint(0, 3000),
                            orig=orig, now=now, owner=owner if owner <= PLAYERS else 0,
                            pop=rng.randint(0, 2_000_000)))

    write(folder, "bench.map", ["#\tX\tY\tName"] +
          ["%d\t%d\t%d\t%s" % (k + 1, p["x"], p["y"], p["name"]) for k, p in enumerate(planets)])

    for reporter in range(1, PLAYERS + 1):
        lines = ["\t".join(HEADER)]
        for p in planets:
            own = p["owner"] == reporter
            age = 0 if own else rng.randint(0, 12)
            owner = race_name(p["owner"]) if p["owner"] else ""
            fields = [p["name"], owner, "Starbase" if own else "", age, p["pop"],
                      "%d%%" % rng.randint(-45, 100), "Auto Build" if own else "",
                      rng.randint(0, 500), rng.randint(0, 500), "%d%%" % rng.randint(0, 100),
                      *(rng.randint(0, 5000) for _ in range(3)),
                      *(rng.randint(0, 300) for _ in range(3)),
                      *(rng.randint(1, 100) for _ in range(3)),
                      rng.randint(0, 3000), *hab(p["now"]), *hab(p["orig"]),
                      "%d%%" % rng.randint(-45, 100), rng.randint(0, 100),
                      rng.randint(0, 300), rng.randint(0, 300),
                      planets[rng.randrange(PLANETS)]["name"] if own else "", rng.choice([0, 7, 10]),
                      planets[rng.randrange(PLANETS)]["name"] if own else "",
                      rng.choice([0, 300, -1]), rng.choice([0, 500, -1]), rng.choice([0, 10, 50])]
            assert len(fields) == 36
            lines.append("\t".join(str(f) for f in fields))
        write(folder, "bench.p%d" % reporter, lines)

    kvs = ["NewKVS=1", "SniffFiles=" + ",".join("bench.p%d" % n for n in range(1, PLAYERS + 1)),
           "MapFile=bench.map", "curPlayer=1",
           "PName0=<Unoccupied>", "PBColor0=16777215", "PFColor0=0", "PRelation0=3",
           "PClaimAdjuster0=0", "PTT0=0", "PHWId0=-1", "PShow0=0", "PHabUnknown0=1"]
    for n in range(1, PLAYERS + 1):
        kvs += ["PName%d=%s" % (n, race_name(n)), "PBColor%d=%d" % (n, rng.randint(0, 0xFFFFFF)),
                "PFColor%d=%d" % (n, rng.choice([0, 0xFFFFFF])), "PRelation%d=%d" % (n, n % 3),
                "PClaimAdjuster%d=%d" % (n, n % 4 == 0), "PTT%d=%d" % (n, n % 3 == 0),
                "PHWName%d=%s" % (n, planets[n - 1]["name"]), "PHWId%d=%d" % (n, n),
                "PShow%d=1" % n, "PHabUnknown%d=0" % n]
        for dim in ("Grav", "Temp", "Rad"):
            left, width = rng.randint(0, 60), rng.randint(20, 80)
            kvs += ["P%s_Left%d=%d" % (dim, n, left), "P%s_Width%d=%d" % (dim, n, min(width, 100 - left)),
                    "P%s_Immune%d=%d" % (dim, n, rng.random() < 0.1),
                    "P%s_Terraform%d=%d" % (dim, n, rng.choice([0, 5, 10, 15, 20, 30]))]
    write(folder, "bench.kvs", kvs)


if __name__ == "__main__":
    main()
