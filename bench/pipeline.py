"""Times the pipeline and its peers on one generated image and prints a line per case.

Usage: pipeline.py PIPELINE_BENCH.EXE [CASE]...   (inside tools/wine-session)

Every time, ours and the peers', is the best of several runs.
"""

import functools
import os
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional

import cv2
import numpy as np
import scipy.fft

cv2.setLogLevel(2)  # errors only

FULL = (3840, 2160)
PREVIEW = (860, 484)
PLANE_MIB = FULL[0] * FULL[1] * 4 / 2**20


@functools.cache
def scene(size):
    """A sky with a sun over a textured, shadowed ground with fireflies: nine decades of light, as (3, h, w)."""
    width, height = size
    random = np.random.default_rng(1)
    u, v = np.meshgrid(np.linspace(0, 16 / 9, width, dtype=np.float32), np.linspace(0, 1, height, dtype=np.float32))
    sun = (u - 1.2) ** 2 + (v - 0.2) ** 2
    sky = 2 + 0.3 / (sun + 0.002) + 5e4 * (sun < 1e-4)
    shadow = np.where(np.sin(9 * u + 14 * v) > 0.3, 0.005, 1)
    ground = shadow * (0.3 + 0.25 * np.sin(90 * u) * np.sin(140 * v)) + 200 * (random.random(u.shape) < 1e-5)
    planes = [np.where(v < 0.45, sky * above, ground * below) for above, below in ((0.7, 1), (0.85, 0.8), (1.2, 0.5))]
    return (planes * random.lognormal(0, 0.1, (3, height, width))).astype(np.float32)


def best_ms(work, runs):
    def once():
        start = time.perf_counter()
        work()
        return (time.perf_counter() - start) * 1000

    return min(once() for _ in range(runs))


@functools.cache
def opencv():
    image = cv2.merge(list(scene(FULL)))
    return best_ms(lambda: cv2.createTonemapReinhard().process(image), 3)


@functools.cache
def pfstmo(*command):
    pixels = np.flipud(cv2.merge(list(scene(FULL)))).tobytes()
    with tempfile.NamedTemporaryFile(suffix=".pfm") as pfm, tempfile.TemporaryFile() as stream:
        pfm.write(b"PF\n%d %d\n-1\n" % FULL + pixels)
        pfm.flush()
        subprocess.run(["pfsinpfm", pfm.name], stdout=stream, check=True)

        def work():
            stream.seek(0)
            subprocess.run(command, stdin=stream, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

        return best_ms(work, 2)


def reinhard02():
    return pfstmo("pfstmo_reinhard02", "-s")


def durand02():
    return pfstmo("pfstmo_durand02")


@functools.cache
def scipy_convolutions():
    kernel, signal = np.random.default_rng(2).random((2, 4096, 4096))

    def work():
        spectrum = scipy.fft.rfft2(kernel, workers=8)
        for _ in range(3):
            scipy.fft.irfft2(scipy.fft.rfft2(signal, workers=8) * spectrum, workers=8)

    return best_ms(work, 3)


def default_case():
    return measure("default")[0]


@dataclass
class Case:
    settings: str = ""
    peer: Optional[Callable[[], float]] = None
    most_ratio: Optional[float] = None
    most_ms: Optional[float] = None
    most_mib: Optional[float] = None
    size: tuple = FULL
    runs: int = 5


def switched_on(*stages):
    return " ".join(f"{stage}.use=1" for stage in stages)


EVERY_STAGE = switched_on("noise.despeckle", "lens.fringe", "lens.bloom", "lens.glare", "lens.vignetting",
                          "noise.grain", "details.sharpen")
CASES = {
    "default": Case("", opencv, 1 / 8, most_mib=7.5 * PLANE_MIB, runs=10),
    "local02": Case("tmap.local.mode=1", reinhard02, 1 / 6),
    "local05": Case("tmap.local.mode=3", durand02, 1 / 30),
    "local14": Case("tmap.local.mode=4", durand02, 1 / 30),
    "bloom": Case("lens.bloom.use=1 lens.bloom.mode=1", scipy_convolutions, 1.5),
    "glare": Case("lens.glare.use=1 lens.glare.mode=1", scipy_convolutions, 4),
    "preview": Case("", default_case, 1 / 12, most_ms=10, size=PREVIEW, runs=50),
    "preview-all": Case(EVERY_STAGE, opencv, 1 / 10, size=PREVIEW, runs=20),
    "all": Case(EVERY_STAGE, runs=3),
    "not-cyclic": Case(switched_on("lens.bloom", "lens.glare") + " lens.bloom.mode=2 lens.glare.mode=2",
                       most_mib=5 * 1024, runs=1),
}


@functools.cache
def measure(name):
    """Our milliseconds, and the peak MiB of the whole process: Wine and the image are counted in."""
    case = CASES[name]
    with tempfile.TemporaryDirectory() as folder:
        scene(case.size).tofile(Path(folder, "planes"))
        settings = [f"veltrafx.{setting}" for setting in case.settings.split()]
        # A child of this process would start with its peak; a child of `time` starts afresh.
        command = ["/usr/bin/time", "-f%M", "-opeak", "wine", os.path.abspath(sys.argv[1]), "planes"]
        output = subprocess.check_output([*command, *map(str, (*case.size, case.runs)), *settings], cwd=folder)
        return min(map(float, output.split())), int(Path(folder, "peak").read_text()) / 1024


def main():
    print(f"{'case':12}{'ms':>9}{'peak MiB':>10}{'peer ms':>10}{'ratio':>8}  target")
    for name in sys.argv[2:] or CASES:
        case = CASES[name]
        ms, mib = measure(name)
        comparison, targets = " " * 18, []
        if case.peer:
            comparison = f"{case.peer():10.1f}{ms / case.peer():8.3f}"
            targets.append((f"{case.most_ratio:.3f}", ms / case.peer() <= case.most_ratio))
        if case.most_ms:
            targets.append((f"{case.most_ms:.0f} ms", ms <= case.most_ms))
        if case.most_mib:
            targets.append((f"{case.most_mib:.0f} MiB", mib <= case.most_mib))
        verdicts = ", ".join(f"{target} {'met' if met else 'MISSED'}" for target, met in targets)
        print(f"{name:12}{ms:9.1f}{mib:10.0f}{comparison}  {verdicts}", flush=True)


if __name__ == "__main__":
    main()
