#!/usr/bin/env python3
"""Extracts the permutation of Ken Perlin's improved noise into assets/tables/perlin_permutation.inc.

Usage: extract_perlin_permutation.py SUNFLOW_FOLDER   (what `tools/fetch-debian-source sunflow` prints)
"""
import re
import sys
import textwrap
from pathlib import Path

OUTPUT = Path(__file__).resolve().parent.parent / "assets/tables/perlin_permutation.inc"

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = (Path(sys.argv[1]) / "src/org/sunflow/math/PerlinScalar.java").read_text()
    numbers = re.findall(r"\d+", re.search(r"int\[\] p = \{(.*?)\}", source, re.S)[1])[:256]
    if sorted(map(int, numbers)) != list(range(256)):
        sys.exit("that is no permutation")
    OUTPUT.write_text("// Written by tools/extract_perlin_permutation.py; NOTICES.md names the source.\n"
                      + textwrap.fill(", ".join(numbers), 120) + "\n")
