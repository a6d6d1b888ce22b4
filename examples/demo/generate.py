#!/usr/bin/env python3
"""Generate Korvane's demo game: a universe file, three planet reports and a
workspace, written next to this script.

Standard library only and deterministic (fixed seed): running it again gives
byte-identical files. The game writes its files in Windows-1252 with CR LF
line ends, and so does this script.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(20240601)
CRLF = "\r\n"

# Gravity at each click of the 0..100 habitability scale, in g.
GRAV = [0.12, 0.12, 0.13, 0.13, 0.14, 0.14, 0.15, 0.15, 0.16, 0.17,
        0.17, 0.18, 0.19, 0.20, 0.21, 0.22, 0.24, 0.25, 0.27, 0.29,
        0.31, 0.33, 0.36, 0.40, 0.44, 0.50, 0.51, 0.52, 0.53, 0.54,
        0.55, 0.56, 0.58, 0.59, 0.60, 0.62, 0.64, 0.65, 0.67, 0.69,
        0.71, 0.73, 0.75, 0.78, 0.80, 0.83, 0.86, 0.89, 0.92, 0.96,
        1.00, 1.04, 1.08, 1.12, 1.16, 1.20, 1.24, 1.28, 1.32, 1.36,
        1.40, 1.44, 1.48, 1.52, 1.56, 1.60, 1.64, 1.68, 1.72, 1.76,
        1.80, 1.84, 1.88, 1.92, 1.96, 2.00, 2.24, 2.48, 2.72, 2.96,
        3.20, 3.44, 3.68, 3.92, 4.16, 4.40, 4.64, 4.88, 5.12, 5.36,
        5.60, 5.84, 6.08, 6.32, 6.56, 6.80, 7.04, 7.28, 7.52, 7.76, 8.00]

NAMES = """Amberlyn Ardent Ashgrove Aurelia Avalis Bellwether Birchmoor Brightwater
Calloway Camber Cinderfall Clearbrook Corvina Daybreak Dawnmere Deepwell Dovecote
Driftwood Dunmore Elderglen Emberly Everfield Fairhaven Fallow Farpoint Fernhill
Firefly Foxglove Galewind Gildenmoor Glimmer Goldcrest Greystone Halcyon Harrowgate
Hazelby Highmoor Hollowmere Ironvale Ivybridge Juniper Kestrel Kingsbury Lakeshore
Lanternis Larkspur Lowmarsh Lumen Marigold Meadowsweet Mirabel Moonstone Morrow
Nettlebed Nightjar Northwind Oakhaven Obsidia Orchard Osprey Pallas Pebblebrook
Pinecrest Quillon Quietude Ravenhold Redfern Riverbend Rosewood Rowan Saffron
Saltmarsh Sandpiper Seabright Shadowmere Silverlake Skylark Snowberry Solace Sorrel
Starling Stillwater Stonebridge Summerhill Sunhaven Swallowtail Tamarind Thistledown
Thornbury Tidewater Tinder Umberlea Valemont Verdance Vesper Wayfarer Westerly
Whitby Willowmere Windhollow Wintergreen Wrenfield Yarrow Zephyr Zinnia Alderwick
Bramble Caldera Cobalt Corrigan Duskwater Eastmarch Fennick Glenhaven Hearthstone
Indigo Jasper Kelpie Lyric Maplewood Nimbus Opaline Peregrine Quartzby Rillmoor
Sablecrest Tarragon Umbra Velvet Wickham Amarant Briarwood Celadon Dunlin Esker
Gossamer Heron Isolde Bluebell Copperleigh Frostmere Greenhallow Oriel
Thornwick""".split()
NAMES += ["New Hope", "Port Aurel", "Little Fen", "Old Harbour", "Cape Lumen",
          "M\u00e9lisande"]  # the accented name exercises Windows-1252 handling

# Hab ranges in clicks: (left, width, immune, terraform) per dimension.
RACES = {
    1: dict(name="Humanoids", grav=(25, 50, 0, 11), temp=(20, 60, 0, 15), rad=(10, 31, 0, 11),
            ca=1, tt=0, relation=0, show=1, bcolor=(173, 216, 230), fcolor=(0, 0, 0),
            anchor=(1350, 1350), colonies=14),
    2: dict(name="Rabbitoids", grav=(10, 40, 0, 20), temp=(30, 50, 0, 25), rad=(50, 40, 0, 20),
            ca=0, tt=1, relation=1, show=1, bcolor=(144, 238, 144), fcolor=(0, 0, 0),
            anchor=(1750, 1500), colonies=12),
    3: dict(name="Insectoids", grav=(45, 55, 0, 11), temp=(5, 70, 0, 7), rad=(0, 100, 1, 0),
            ca=0, tt=0, relation=2, show=1, bcolor=(178, 34, 34), fcolor=(255, 255, 255),
            anchor=(1400, 2100), colonies=13),
    # The Nucletes send no report; the user does not know their ranges, so the
    # workspace marks them unknown, but their colonies still need believable data.
    4: dict(name="Nucletes", grav=(15, 50, 0, 10), temp=(40, 40, 0, 10), rad=(60, 30, 0, 10),
            ca=0, tt=0, relation=2, show=0, bcolor=(255, 165, 0), fcolor=(0, 0, 0),
            anchor=(2050, 1250), colonies=9),
}
REPORTERS = (1, 2, 3)
DIMS = ("grav", "temp", "rad")
BASES = ["Space Dock", "Starbase", "Orbital Fort", "Space Station"]
HOME_GATES = {1: (-1, 300), 2: (500, -1), 3: (0, 0)}  # (range, mass); -1 = unlimited
QUEUES = ["Auto Build", "Factory (10), Mine (10)", "Mine (20)", "Factory (5)",
          "Colonizer (1)", "--- Queue is empty ---", "Scout (2), Auto Build"]


class Planet:
    def __init__(self, pid, x, y, name):
        self.id, self.x, self.y, self.name = pid, x, y, name
        self.orig = {d: rng.randint(0, 100) for d in DIMS}
        self.orig["grav"] = grav_click(GRAV[self.orig["grav"]])
        self.now = dict(self.orig)
        self.owner = 0          # race number, 0 = unowned
        self.since = 0          # years since colonisation
        self.pop = 0
        self.conc = [rng.randint(1, 100) for _ in range(3)]
        self.starbase = ""


def grav_click(g):
    """First click whose gravity is at least g (above 3.20 g from the top)."""
    if g <= GRAV[80]:
        return next(c for c in range(81) if GRAV[c] >= g - 1e-9)
    return next(c for c in range(100, 19, -1) if GRAV[c] <= g + 1e-9)


def centre(hab_range):
    return hab_range[0] + hab_range[1] // 2


def hab_value(race, clicks, reach=False):
    """Value in percent of a planet for a race: positive inside all ranges,
    negative by the clicks outside them; with reach, after terraforming."""
    quality, outside = 1.0, 0
    for d in DIMS:
        left, width, immune, tform = RACES[race][d]
        if immune:
            continue
        half = max(width // 2, 1)
        dist = abs(centre(RACES[race][d]) - clicks[d])
        if reach:
            dist = max(0, dist - tform)
        if dist > half:
            outside += dist - half
        else:
            quality *= 1 - 0.7 * (dist / half) ** 2
    if outside:
        return -min(outside, 45)
    return max(1, round(100 * quality ** (1 / 3)))


def make_universe():
    names = NAMES[:]
    rng.shuffle(names)
    spots = []
    while len(spots) < len(names):
        x, y = rng.randint(1040, 2360), rng.randint(1040, 2360)
        if all(math.hypot(x - a, y - b) >= 55 for a, b in spots):
            spots.append((x, y))
    spots.sort(key=lambda p: (p[1] // 200, p[0]))  # the game numbers in bands
    return [Planet(i + 1, x, y, n) for i, ((x, y), n) in enumerate(zip(spots, names))]


def settle(planets):
    """Give every race a homeworld near its anchor and its best nearby colonies."""
    homes = {}
    for race, info in RACES.items():
        free = [p for p in planets if p.owner == 0]
        home = min(free, key=lambda p: math.hypot(p.x - info["anchor"][0], p.y - info["anchor"][1]))
        for d in DIMS:
            home.orig[d] = home.now[d] = centre(info[d]) + rng.randint(-2, 2)
        home.orig["grav"] = home.now["grav"] = grav_click(GRAV[home.orig["grav"]])
        home.owner, home.since, home.pop = race, 40, rng.randint(2600, 3300) * 100
        home.starbase = "Space Station"
        homes[race] = home
        near = sorted((p for p in free if p is not home),
                      key=lambda p: math.hypot(p.x - home.x, p.y - home.y))[:info["colonies"] * 2]
        near.sort(key=lambda p: -hab_value(race, p.orig))
        for p in near[:info["colonies"]]:
            colonise(p, race)
    return homes


def colonise(p, race):
    """Settle p for race: most colonies lie within the race's terraforming
    reach, and every one has been partly terraformed since."""
    info = RACES[race]
    p.owner, p.since = race, rng.randint(1, 14)
    p.starbase = rng.choice(BASES) if rng.random() < 0.3 else ""
    good = rng.random() < 0.7
    for d in DIMS:
        left, width, immune, tform = info[d]
        if immune:
            continue
        mid, reach = centre(info[d]), width // 2 + tform
        if good:
            p.orig[d] = min(100, max(0, mid + rng.randint(-reach, reach)))
        step = min(abs(mid - p.orig[d]), rng.randint(tform // 2, tform))
        p.now[d] = p.orig[d] + (step if mid > p.orig[d] else -step)
    p.orig["grav"] = grav_click(GRAV[p.orig["grav"]])
    p.now["grav"] = grav_click(GRAV[p.now["grav"]])
    growth = rng.uniform(0.3, 0.9) if p.since > 3 else rng.uniform(0.02, 0.2)
    room = max(hab_value(race, p.now), 5) * 2500
    p.pop = min(200000, int(room * growth)) // 100 * 100


def fmt_hab(clicks):
    return ["%.2fg" % GRAV[clicks["grav"]], "%d\u00b0C" % (clicks["temp"] * 4 - 200),
            "%dmR" % clicks["rad"]]


def own_line(race, p, homes, planets):
    """A planet the reporting race owns: everything is known."""
    value = hab_value(race, p.now)
    capacity = min(100, p.pop * 100 // (max(value, 5) * 10000))
    mines = min(p.pop // 1000, rng.randint(0, 250))
    factories = min(p.pop // 1000, rng.randint(0, 250))
    home = homes[race]
    is_home = p is home
    scan = (150, 75) if is_home or p.starbase else (50, 0)
    driver, warp = "", 0
    if is_home:
        colonies = [q for q in planets if q.owner == race and q is not p]
        driver, warp = rng.choice(colonies).name, rng.randint(8, 10)
    gate = HOME_GATES[race] if is_home else (0, 0)
    if p.starbase in ("Orbital Fort", "Space Station") and not is_home:
        gate = (rng.choice([300, 500]), rng.choice([200, -1]))
    routing = home.name if not is_home and rng.random() < 0.5 else ""
    damage = rng.choice([0, 0, 0, 12, 35]) if p.starbase else 0
    surface = [rng.randint(0, 3500) for _ in range(3)]
    rates = [mines * c // 100 for c in p.conc]
    fields = [p.name, RACES[race]["name"], p.starbase, 0, p.pop, "%d%%" % value,
              rng.choice(QUEUES), mines, factories, "%d%%" % (rng.randint(20, 95) if is_home
                                                               else rng.choice([0, 0, 8, 15, 30])),
              *surface, *rates, *p.conc, p.pop // 1000 + factories,
              *fmt_hab(p.now), *fmt_hab(p.orig), "%d%%" % hab_value(race, p.now, True),
              str(capacity), *scan, driver, warp, routing, *gate, damage]
    return fields


def seen_line(race, p, age, blank=False):
    """A planet seen from outside, as it was `age` years ago."""
    owned = p.owner and age < p.since
    owner = RACES[p.owner]["name"] if owned else ""
    pop = round(p.pop * 0.9 ** age, -2) if owned else 0
    clicks = p.now if owned else p.orig   # not yet terraformed back then
    hab = fmt_hab(clicks) + fmt_hab(p.orig)
    value, value2 = "%d%%" % hab_value(race, clicks), "%d%%" % hab_value(race, clicks, True)
    if blank:  # seen only in passing: the scanner gave no environment data
        hab, value, value2 = [""] * 6, "", ""
    return [p.name, owner, p.starbase if owned else "", age, int(pop), value, "", 0, 0, "",
            0, 0, 0, 0, 0, 0, *p.conc, 0, *hab, value2, "0", 0, 0, "", 0, "", 0, 0, 0]


def distance_to(race, p, planets):
    return min(math.hypot(p.x - q.x, p.y - q.y) for q in planets if q.owner == race)


def make_reports(planets, homes):
    reports = {}
    for race in REPORTERS:
        lines = []
        for p in planets:
            if p.owner == race:
                lines.append(own_line(race, p, homes, planets))
                continue
            dist = distance_to(race, p, planets)
            if dist <= 170:
                age = 0
            elif dist <= 320 and rng.random() < 0.7:
                age = rng.randint(1, 4)
            elif rng.random() < 0.1:
                age = rng.randint(3, 8)
            else:
                continue
            lines.append(seen_line(race, p, age))
        reports[race] = lines
    # The Humanoids watch the Rabbitoid border closely: their nearest colonies
    # appear in both reports at age 0, where the owner's own report must win.
    border = sorted((p for p in planets if p.owner == 2 and p is not homes[2]),
                    key=lambda p: distance_to(1, p, planets))[:4]
    for p in border:
        line = seen_line(1, p, 0)
        reports[1] = [line if l[0] == p.name else l for l in reports[1]]
        if not any(l[0] == p.name for l in reports[1]):
            reports[1].append(line)
    # Two far planets only the Insectoids glimpsed, without environment data.
    known = {l[0] for r in (1, 2) for l in reports[r]}
    far = [p for p in planets if p.owner == 0 and p.name not in known]
    far.sort(key=lambda p: -distance_to(3, p, planets))
    for p in far[:2]:
        reports[3] = [l for l in reports[3] if l[0] != p.name] + [seen_line(3, p, 8, True)]
    order = {p.name: p.id for p in planets}
    for race in REPORTERS:
        reports[race].sort(key=lambda l: order[l[0]])
    return reports


HEADER = ["Planet Name", "Owner", "Starbase", "Report Age", "Population", "Value",
          "Production Q", "Mines", "Factories", "Def %", "Surface Ironium",
          "Surface Boranium", "Surface Germanium", "Ironium MR", "Boranium MR",
          "Germanium MR", "Ironium MC", "Boranium MC", "Germanium MC", "Resources",
          "Gravity", "Temperature", "Radiation", "Orig Gravity", "Orig Temperature",
          "Orig Radiation", "Max Terraforming", "Capacity", "Scan", "Pen Scan", "Driver",
          "Driver Warp", "Routing", "Gate Range", "Gate Mass", "Pct Damage"]


def write(name, lines):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write("".join(line + CRLF for line in lines).encode("cp1252"))


def colour(rgb):
    return str(rgb[0] + 256 * rgb[1] + 65536 * rgb[2])


def workspace(homes, slots):
    lines = ["NewKVS=1", "SniffFiles=demo.p1,demo.p2,demo.p3", "MapFile=demo.map", "curPlayer=1"]
    unoccupied = dict(name="<Unoccupied>", bcolor=(255, 255, 255), fcolor=(0, 0, 0), relation=3,
                      ca=0, tt=0, show=0, grav=(0, 0, 0, 0), temp=(0, 0, 0, 0), rad=(0, 0, 0, 0))
    for n, info in [(0, unoccupied)] + sorted(RACES.items()):
        hab_known = n in REPORTERS
        lines += ["PName%d=%s" % (n, info["name"]), "PBColor%d=%s" % (n, colour(info["bcolor"])),
                  "PFColor%d=%s" % (n, colour(info["fcolor"])), "PRelation%d=%d" % (n, info["relation"]),
                  "PClaimAdjuster%d=%d" % (n, info["ca"]), "PTT%d=%d" % (n, info["tt"])]
        if hab_known:
            lines.append("PHWName%d=%s" % (n, homes[n].name))
        lines += ["PHWId%d=%d" % (n, slots[homes[n].name] if hab_known else -1),
                  "PShow%d=%d" % (n, info["show"]), "PHabUnknown%d=%d" % (n, 0 if hab_known else 1)]
        for d, key in zip(DIMS, ("Grav", "Temp", "Rad")):
            left, width, immune, tform = info[d] if hab_known else (0, 0, 0, 0)
            lines += ["P%s_Left%d=%d" % (key, n, left), "P%s_Width%d=%d" % (key, n, width),
                      "P%s_Immune%d=%d" % (key, n, immune), "P%s_Terraform%d=%d" % (key, n, tform)]
    return lines


def main():
    planets = make_universe()
    homes = settle(planets)
    write("demo.map", ["#\tX\tY\tName"] + ["%d\t%d\t%d\t%s" % (p.id, p.x, p.y, p.name)
                                            for p in planets])
    slots = {p.name: i + 1 for i, p in enumerate(planets)}  # line number after the header
    for race, lines in make_reports(planets, homes).items():
        write("demo.p%d" % race, ["\t".join(HEADER)] +
              ["\t".join(str(f) for f in line) for line in lines])
    write("demo.kvs", workspace(homes, slots))


if __name__ == "__main__":
    main()
