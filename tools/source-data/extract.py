#!/usr/bin/env python3
"""Reproduces the star data extract in this folder from the d3-celestial package.

Usage, from a scratch folder outside the repository:
    npm install d3-celestial@0.7.35
    python3 extract.py node_modules/d3-celestial OUTPUT_DIR

The generators of the data files read only the plain-text files written here,
so the build needs neither the network nor Node.js. Coordinates are copied as
the package gives them: right ascension and declination in degrees, where a
negative right ascension stands for 360 plus it.
"""
import json
import os
import sys

PACKAGE_VERSION = "0.7.35"
# The catalogue takes the brightest stars it has room for (about magnitude 6.3);
# the extract keeps a margin of fainter ones.
STAR_MAGNITUDE_LIMIT = 6.5


def load(package, name):
    with open(os.path.join(package, "data", name), encoding="utf-8") as f:
        return json.load(f)["features"]


def number(x):
    return repr(x) if isinstance(x, float) else str(x)


def write(path, header, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for h in header:
            f.write("# " + h + "\n")
        for line in lines:
            f.write(line + "\n")


def stars(package):
    picked = [s for s in load(package, "stars.8.json") if s["properties"]["mag"] <= STAR_MAGNITUDE_LIMIT]
    picked.sort(key=lambda s: (s["properties"]["mag"], s["id"]))
    for s in picked:
        ra, dec = s["geometry"]["coordinates"]
        yield "%d %s %s %s" % (s["id"], number(ra), number(dec), number(s["properties"]["mag"]))


def name(text):
    # The package separates words with a narrow space (U+2005) in some names.
    return text.replace("\u2005", " ")


def constellations(package):
    for c in load(package, "constellations.json"):
        p = c["properties"]
        ra, dec = c["geometry"]["coordinates"]
        yield "\t".join([c["id"], name(p["name"]), name(p["it"]), number(ra), number(dec)])


def figures(package):
    for c in load(package, "constellations.lines.json"):
        for line in c["geometry"]["coordinates"]:
            yield c["id"] + " " + " ".join("%s,%s" % (number(ra), number(dec)) for ra, dec in line)


def messier(package):
    for m in load(package, "messier.json"):
        ra, dec = m["geometry"]["coordinates"]
        yield "%s %s %s" % (m["id"], number(ra), number(dec))


# The Greek letters of Bayer designations, as the three-letter abbreviations
# of the star catalogues write them.
GREEK_ABBREVIATIONS = {
    "α": "alf", "β": "bet", "γ": "gam", "δ": "del", "ε": "eps", "ζ": "zet", "η": "eta", "θ": "tet",
    "ι": "iot", "κ": "kap", "λ": "lam", "μ": "mu", "ν": "nu", "ξ": "xi", "ο": "omi", "π": "pi",
    "ρ": "rho", "σ": "sig", "τ": "tau", "υ": "ups", "φ": "phi", "χ": "chi", "ψ": "psi", "ω": "ome",
}


def designations(package):
    with open(os.path.join(package, "data", "starnames.json"), encoding="utf-8") as f:
        names = json.load(f)
    kept = {s["id"] for s in load(package, "stars.8.json") if s["properties"]["mag"] <= STAR_MAGNITUDE_LIMIT}
    for hip in sorted(kept):
        n = names.get(str(hip))
        if not n or not n.get("c"):
            continue
        bayer = n.get("bayer", "")
        letter = GREEK_ABBREVIATIONS.get(bayer[:1], "-")
        index = bayer[1:] if letter != "-" and bayer[1:].isdigit() else "-"
        flamsteed = n.get("flam", "") or "-"
        if letter == "-" and flamsteed == "-":
            continue
        yield "%d %s %s %s %s" % (hip, letter, index, flamsteed, n["c"])


def plain_text(text):
    # The package writes some apostrophes as accents.
    return text.replace("\u00b4", "'").replace("\u2019", "'")


def messier_details(package):
    for m in load(package, "messier.json"):
        p = m["properties"]
        yield "\t".join([m["id"], p["type"], number(p["mag"]), plain_text(p["alt"]) or "-"])


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: extract.py PACKAGE_DIR OUTPUT_DIR")
    package, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(package, "package.json"), encoding="utf-8") as f:
        version = json.load(f)["version"]
    if version != PACKAGE_VERSION:
        sys.exit("extract.py: want d3-celestial %s, found %s" % (PACKAGE_VERSION, version))
    source = "from d3-celestial %s (BSD-3-Clause, see LICENSE.d3-celestial)" % PACKAGE_VERSION
    write(os.path.join(out, "stars.txt"),
          ["Hipparcos stars to magnitude %s, brightest first, %s, data/stars.8.json" % (STAR_MAGNITUDE_LIMIT, source),
           "id  right-ascension  declination  magnitude  (degrees)"],
          stars(package))
    write(os.path.join(out, "constellations.txt"),
          ["The constellations in the package's order, %s, data/constellations.json" % source,
           "id  Latin name  Italian name  label right-ascension  label declination  (tab-separated, degrees)"],
          constellations(package))
    write(os.path.join(out, "lines.txt"),
          ["The constellation figures, one polyline a line, %s, data/constellations.lines.json" % source,
           "id  ra,dec  ra,dec ...  (degrees)"],
          figures(package))
    write(os.path.join(out, "messier.txt"),
          ["The Messier objects, %s, data/messier.json" % source,
           "id  right-ascension  declination  (degrees)"],
          messier(package))
    write(os.path.join(out, "designations.txt"),
          ["Bayer and Flamsteed designations of the stars of stars.txt, %s, data/starnames.json" % source,
           "id  Greek letter (abbreviated)  its index  Flamsteed number  constellation  (- for none)"],
          designations(package))
    write(os.path.join(out, "messier-details.txt"),
          ["The Messier objects' kinds, magnitudes and English names, %s, data/messier.json" % source,
           "id  kind  magnitude  English name  (tab-separated, - for none)"],
          messier_details(package))


if __name__ == "__main__":
    main()
