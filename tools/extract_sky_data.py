#!/usr/bin/env python3
"""Extracts the published numbers of the sky models into assets/sky/ and sdk/qsc/sky/daylight_tables.h.

Usage: extract_sky_data.py HOSEK_FOLDER SUNFLOW_FOLDER [DAYLIGHT_FILE]

HOSEK_FOLDER    modules/cpu/lights/sky_model/ of Debian's source package ospray 3.2.0 (the model's release 1.4a)
SUNFLOW_FOLDER  what `tools/fetch-debian-source sunflow` prints
DAYLIGHT_FILE   the CIE daylight components of Debian's colord-data
"""
import re
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DAYLIGHT = "/usr/share/colord/ref/CIE-1986-daylight-SPD.cmf"


def read_arrays(*paths):
    """Every array literal of some C or Java sources, by name."""
    text = re.sub(r"/\*.*?\*/|//[^\n]*", "", "".join(path.read_text() for path in paths), flags=re.S)
    return {name: [item.strip().rstrip("f") for item in body.split(",") if item.strip()]
            for name, body in re.findall(r"(\w+)(?:\[\])? = \{([^{}]*)\}", text)}


def write_hosek(folder):
    """Little-endian floats in the layout of `hosek_data_t`."""
    arrays = read_arrays(folder / "sky_model_data_rgb.h", folder / "sky_model_data_spectral.h")
    layout = [(f"{name}{channel}", count) for channel in (1, 2, 3)
              for name, count in (("datasetRGB", 1080), ("datasetRGBRad", 120))]
    layout += [(f"{name}{nm}", count) for nm in range(320, 721, 40)
               for name, count in (("dataset", 1080), ("datasetRad", 120), ("solarDataset", 1800),
                                   ("limbDarkeningDataset", 6))]
    data = b"".join(struct.pack(f"<{count}f", *map(float, arrays[name])) for name, count in layout)
    (ROOT / "assets/sky/hosek-wilkie.f32").write_bytes(data)


def write_tables(sunflow, daylight):
    arrays = read_arrays(sunflow / "src/org/sunflow/core/light/SunSkyLight.java")
    rows = daylight.read_text().split("BEGIN_DATA\n")[1].splitlines()[:3]
    tables = [(f"daylight_s{i}", f"CIE daylight component S{i}.", range(300, 831, 10), row.split()[::2])
              for i, row in enumerate(rows)]
    tables += [(name, comment, arrays[f"{key}Wavelengths"], arrays[f"{key}Amplitudes"])
               for name, key, comment in (("ozone", "k_o", "Absorption of ozone, k_o."),
                                          ("mixed_gases", "k_g", "Absorption of the mixed gases, k_g."),
                                          ("water_vapour", "k_wa", "Absorption of water vapour, k_wa."))]
    tables.append(("solar_radiance", "The sun's radiance above the atmosphere.", range(380, 751, 10),
                   arrays["solAmplitudes"]))

    path = ROOT / "sdk/qsc/sky/daylight_tables.h"
    with path.open("w") as out:
        out.write("// Written by tools/extract_sky_data.py; NOTICES.md names the sources.\n#pragma once\n\n"
                  "namespace quillmark::qmkit::qsc::sky::tables {\n\nstruct sample_t {\nfloat nm, value;\n};\n\n")
        for name, comment, wavelengths, values in tables:
            samples = ", ".join(f"{{{float(nm):g}, {float(value)}f}}" for nm, value in zip(wavelengths, values))
            out.write(f"/// {comment}\ninline constexpr sample_t {name}[] = {{{samples}}};\n\n")
        out.write("}  // namespace quillmark::qmkit::qsc::sky::tables\n")
    subprocess.run(["clang-format", "-i", path], check=True)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    write_hosek(Path(sys.argv[1]))
    write_tables(Path(sys.argv[2]), Path(sys.argv[3] if len(sys.argv) == 4 else DAYLIGHT))
