"""Exchanges every image format, both ways, with ImageMagick, OpenImageIO, libjpeg's tools and exrheader.

Usage: exchange_test.py COMMAND...    where COMMAND starts exchange_tool

Starting a tool takes longer than all the work, so each is given many files at once.
"""

import itertools
import random
import re
import struct
import subprocess
import sys
import tempfile
import unittest
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

TOOL = sys.argv[1:]
WIDTH, HEIGHT = 37, 19  # odd, for row padding; more rows than one compressed chunk
LAYOUTS = {1: "gray", 2: "graya", 3: "rgb", 4: "rgba"}
KINDS = "BHef"  # the struct codes of the component types, in the order of the pixel formats

Image = namedtuple("Image", "kind channels values width height", defaults=(WIDTH, HEIGHT))


def noise(kind, channels, levels=None):
    """Float samples are multiples of 1/128 in [1, 2), which half and RGBE both hold exactly."""
    if levels is None:
        levels = {"B": range(256), "H": range(65536)}.get(kind, [n / 128 for n in range(128, 256)])
    return Image(kind, channels, random.Random(channels).choices(levels, k=WIDTH * HEIGHT * channels))


def pack(image):
    return struct.pack(f"<{len(image.values)}{image.kind}", *image.values)


def unpack(kind, data):
    return [value for (value,) in struct.iter_unpack("<" + kind, data)]


def as_rgb(grey):
    return grey._replace(channels=3, values=[value for value in grey.values for _ in range(3)])


def raw_options(image):
    return ["-size", f"{WIDTH}x{HEIGHT}", "-depth", str(8 * struct.calcsize(image.kind)), "-endian", "LSB"]


def flat_pgm(width, height):
    return f"P5 {width} {height} 255\n".encode() + bytes([128]) * width * height


def split_scans(jpeg):
    """A JPEG as its headers, its scans (each with the tables before it, as cjpeg writes them) and its end."""
    cuts, at = [], 2
    while (marker := jpeg[at + 1]) != 0xD9:
        if marker == 0xDA and not cuts:
            cuts.append(at)
        at += 2 + int.from_bytes(jpeg[at + 2:at + 4], "big")
        if marker == 0xDA:  # the coded data runs to a marker other than a stuffed byte or a restart
            at = re.compile(rb"\xff[^\x00\xd0-\xd7]").search(jpeg, at).start()
            cuts.append(at)
    return jpeg[:cuts[0]], [jpeg[a:b] for a, b in itertools.pairwise(cuts)], jpeg[cuts[-1]:]


def repeat_scans(jpeg, first, count):
    """The file with its scans from `first` on repeated, up to `count` scans in all."""
    head, scans, end = split_scans(jpeg)
    return head + b"".join(itertools.islice(scans[:first] + scans[first:] * count, count)) + end


class Exchange(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)

    def call(self, *command, data=None):
        return subprocess.run(command, input=data, cwd=self.folder, stdout=subprocess.PIPE, check=True).stdout

    def succeeded(self, job, names):
        (self.folder / "jobs").write_text("".join(f"{job} {name}\n" for name in names), encoding="utf-8")
        self.call(*TOOL, "jobs")
        return [name for name in names if (self.folder / f"{name}.ok").exists()]

    def save(self, images):
        for name, image in images.items():
            header = f"image {KINDS.index(image.kind) * 4 + image.channels} {image.width} {image.height}\n"
            (self.folder / f"{name}.dump").write_bytes(header.encode() + pack(image))
        return self.succeeded("save", images)

    def dumped(self, name):
        data, images = (self.folder / f"{name}.dump").read_bytes(), {}
        while data:
            line, data = data.split(b"\n", 1)
            label, *numbers = line.decode().split()
            format_id, width, height = map(int, numbers)
            kind, channels = KINDS[(format_id - 1) // 4], (format_id - 1) % 4 + 1
            size = width * height * channels * struct.calcsize(kind)
            images[label] = Image(kind, channels, unpack(kind, data[:size]), width, height)
            data = data[size:]
        return images

    def assert_same(self, actual, expected):
        self.assertEqual(actual._replace(values=None), expected._replace(values=None))
        self.assertTrue(actual.values == expected.values, f"{actual.values[:8]}... is not {expected.values[:8]}...")

    def assert_values(self, actual, expected):
        for name, image in expected.items():
            with self.subTest(name):
                self.assert_same(image._replace(values=actual[name]), image)

    def assert_loads(self, expected):
        """None stands for a file that must be refused."""
        self.assertEqual(self.succeeded("load", expected), [name for name, image in expected.items() if image])
        for name, image in expected.items():
            if image:
                with self.subTest(name):
                    self.assert_same(self.dumped(name)["image"], image)

    def magick(self, conversions):
        """Carries out each (input arguments, output), the settings of one kept from the next."""
        groups = (("(", *source, "-write", output, ")") for source, output in conversions)
        self.call("convert", "-respect-parentheses", *(word for group in groups for word in group), "null:")

    def magick_write(self, files):
        """`files` maps each name to an image and the options to write it with."""
        for name, (image, _) in files.items():
            (self.folder / f"{name}.raw").write_bytes(pack(image))
        self.magick(([*raw_options(image), f"{LAYOUTS[image.channels]}:{name}.raw", *options.split()], name)
                    for name, (image, options) in files.items())

    def magick_values(self, images):
        """The samples of each file, in the layout of its image."""
        self.magick(([name, "-auto-orient", *raw_options(image)], f"{LAYOUTS[image.channels]}:{name}.raw")
                    for name, image in images.items())
        return {name: unpack(image.kind, (self.folder / f"{name}.raw").read_bytes()) for name, image in images.items()}

    def oiio_input(self, image, name):
        """The arguments that hand oiiotool an image, by way of one portable float map a channel."""
        arguments = []
        for c in range(image.channels):
            plane = image.values[c::image.channels]
            bottom_up = [value for y in reversed(range(HEIGHT)) for value in plane[y * WIDTH:(y + 1) * WIDTH]]
            header = f"Pf\n{WIDTH} {HEIGHT}\n-1.0\n".encode()
            (self.folder / f"{name}.{c}.pfm").write_bytes(header + pack(Image("f", 1, bottom_up)))
            arguments += [f"{name}.{c}.pfm"] + ["--chappend"] * (c > 0)
        names = "Y" if image.channels == 1 else ",".join("RGBAZ"[:image.channels])
        return arguments + ["--chnames", names, "-d", {"e": "half", "f": "float"}[image.kind]]

    def oiio_write(self, files):
        """`files` maps each name to the arguments that make its image. Output options would outlast their file."""
        self.call("oiiotool", *(word for name, arguments in files.items()
                                for word in ("--scanline", "--compression", "zip", *arguments, "-o", name, "--pop")))

    def oiio_blanks(self, sample_type, compressions):
        """Writes a large black image, which compresses as far as anything can, into each file."""
        self.call("oiiotool", "--threads", "1", f"--create:type={sample_type}", "2048x2048", "3", "-d", sample_type,
                  "--attrib", "tiff:RowsPerStrip", "2048",
                  *(word for name, method in compressions.items() for word in ("--compression", method, "-o", name)))
        return list(compressions)

    def oiio_values(self, names):
        """The samples of each file."""
        files = []
        for line in self.call("oiiotool", "--no-autopremult", "--dumpdata", *names).decode().splitlines():
            if "Pixel (0, 0)" in line:
                files.append([])
            if "Pixel (" in line:
                files[-1] += map(float, line.split(":")[1].split("(")[0].split())
        return dict(zip(names, files, strict=True))

    def assert_exr_header_has(self, name, *texts):
        header = " ".join(self.call("exrheader", name).decode().split())
        for text in texts:
            self.assertIn(text, header)

    def test_reads_what_imagemagick_writes(self):
        grey, rgb, rgba = (noise("B", channels) for channels in (1, 3, 4))
        few = noise("B", 3, [0, 200])
        cases = {
            "rgb.tga": (rgb, "-orient top-left"),
            "rgba.tga": (rgba, "-orient top-left -compress RLE"),
            "grey.tga": (grey, "-orient top-left"),
            "palette.tga": (few, "-orient top-left -type Palette -compress RLE"),
            "rgb.bmp": (rgb, ""),
            "rgba.bmp": (rgba, ""),
            "palette.bmp": (noise("B", 3, [0, 90, 200]), "-type Palette -compress None"),
            "interlaced.png": (rgb, "-interlace PNG"),
            "palette.png": (few, "-define png:color-type=3 -define png:bit-depth=4"),
            "keyed-palette.png": (few, "-transparent black -define png:format=png8"),
            "keyed-rgb.png": (few, "-transparent black -define png:color-type=2"),
            "planes.tif": (noise("H", 3), "-interlace Plane -compress LZW"),
            "big-endian.tiff": (noise("H", 4), "-define tiff:endian=msb -compress Zip"),
            "packbits.tif": (grey, "-compress RLE"),
        }
        for bits in (1, 2, 4):
            levels = range(0, 256, 255 // (2**bits - 1))
            cases[f"{bits}-bit.png"] = (noise("B", 1, levels), f"-define png:color-type=0 -define png:bit-depth={bits}")
        for kind in "BH":
            cases |= {f"{kind}{channels}.png": (noise(kind, channels), "") for channels in (1, 2, 3, 4)}
            cases |= {f"{kind}{channels}.tif": (noise(kind, channels), "") for channels in (1, 3, 4)}
        refused = {
            "tiled.tif": (rgb, "-define tiff:tile-geometry=16x16"),
            "cmyk.tif": (rgb, "-colorspace CMYK"),
            "palette.tif": (few, "-type Palette"),
            "grey-alpha.tif": (noise("B", 2), ""),
            "32-bit-integer.tif": (rgb, "-depth 32"),
            "signed.tif": (noise("H", 1), "-define quantum:format=signed"),
        }
        self.magick_write(cases | refused)
        self.assert_loads({name: image for name, (image, _) in cases.items()} | dict.fromkeys(refused))

    def test_imagemagick_reads_what_is_written(self):
        images = {f"{channels}.{ending}": noise("B", channels) for channels in (1, 3, 4) for ending in ("tga", "bmp")}
        images |= {f"{kind}{channels}.{ending}": noise(kind, channels)
                   for kind in "BH" for channels in (1, 2, 3, 4) for ending in ("png", "tif")}
        self.assertEqual(self.save(images), list(images))
        self.assert_values(self.magick_values(images), images)
        self.assert_loads({name: as_rgb(images[name]) for name in ("1.tga", "1.bmp")})

    def test_float_formats_both_ways(self):
        images = {f"{kind}{channels}.{ending}": noise(kind, channels)
                  for kind in "ef" for channels in (1, 3, 4) for ending in ("exr", "tif")}
        images |= {"noise.hdr": noise("f", 3), "runs.hdr": noise("f", 3, [1] * 5 + [1.5])}
        self.oiio_write({name: [*self.oiio_input(image, name), "--attrib", "tiff:half", "1"]
                         for name, image in images.items()})
        self.assert_loads(images)

        images["flat.hdr"] = noise("f", 3)._replace(width=1, height=WIDTH * HEIGHT)
        images["long-runs.hdr"] = Image("f", 3, noise("f", 3).values + [1] * 3 * 297, 1000, 1)
        images["integer.exr"] = noise("H", 3)
        images = {f"own-{name}": image for name, image in images.items()}
        self.assertEqual(self.save(images), list(images))
        self.assert_values(self.oiio_values(images), images)

        channels = " ".join(f"{name}, 16-bit floating-point, sampling 1 1" for name in ("B", "G", "R", "main.A"))
        self.assert_exr_header_has("own-e4.exr", channels, "zip, multi-scanline", "(0 0) - (36 18)", "increasing y")

    def test_jpeg_matches_the_reference_tools(self):
        images = {f"own{channels}.jpg": noise("B", channels) for channels in (1, 3)}
        self.assertEqual(self.save(images), list(images))
        expected = {}
        for own, image in images.items():
            source = f"P{5 if image.channels == 1 else 6} {WIDTH} {HEIGHT} 255\n".encode() + pack(image)
            self.assertEqual((self.folder / own).read_bytes(), self.call("cjpeg", "-quality", "90", data=source))
            for option in ("-baseline", "-progressive"):
                name = f"{image.channels}{option}.jpg"
                self.call("cjpeg", option, "-outfile", name, data=source)
                expected[name] = image._replace(values=list(self.call("djpeg", name)[-len(image.values):]))
        self.assert_loads(expected)

    def test_gbuffer_reads_every_exr_layout(self):
        image = noise("e", 5)
        # For each file the options that make it, and what exrheader then says of it.
        files = {f"{name}.exr": (f"--compression {name}", f"compression): {said}") for name, said in (
            ("none", "none"), ("rle", "run-length"), ("zips", "zip, individual"), ("zip", "zip, multi"),
            ("piz", "piz"), ("pxr24", "pxr24"))}
        files |= {
            "negative.exr": ("--origin -20-7", "(-20 -7) - (16 11)"),
            "distant.exr": ("--origin +1000000+2000000", "(1000000 2000000)"),
            "tiled.exr": ("--origin -5+3 --tile 16 8", "tile size 16 by 8"),
            "bottom-up.exr": ("--attrib openexr:lineOrder decreasingY", "decreasing y"),
            "two-parts.exr": ("--dup --mulc 2 --siappend", "part 1"),
            "レンダリング.exr": ("", "scanlineimage"),
            "mixed.exr": ("-d Z=float", "R, 16-bit floating-point, sampling 1 1 Z, 32-bit"),
        }
        source = self.oiio_input(image, "source")
        self.oiio_write({name: source + options.split() for name, (options, _) in files.items()})
        self.assertEqual(self.succeeded("gbuffer", files), list(files))
        for name, (_, layout) in files.items():
            with self.subTest(name):
                self.assert_exr_header_has(name, layout)
                planes = self.dumped(name)
                self.assertEqual(list(planes), ["A", "main.B", "main.G", "main.R", "Z"])
                for c, label in enumerate(["main.R", "main.G", "main.B", "A", "Z"]):
                    self.assert_same(planes[label], Image("f" if name == "mixed.exr" else "e", 1, image.values[c::5]))

    def test_blank_exrs_are_not_mistaken_for_false_sizes(self):
        names = self.oiio_blanks("half", {f"{c}.exr": c for c in ("rle", "zip", "piz", "pxr24", "b44a", "dwaa", "dwab")})
        self.assertEqual(self.succeeded("try-gbuffer", names), names)

    def test_other_blank_images_are_not_mistaken_for_false_sizes(self):
        files = {f"{c}.tif": c for c in ("lzw", "zip", "packbits")} | {"a.png": "zip:9", "a.tga": "rle", "a.hdr": "rle"}
        jpegs = {"progressive.jpg": ["-progressive"], "arithmetic.jpg": ["-arithmetic"],
                 "arithmetic-progressive.jpg": ["-arithmetic", "-progressive"]}
        for name, options in jpegs.items():
            self.call("cjpeg", *options, "-outfile", name, data=flat_pgm(2048, 2048))
        self.assertLess((self.folder / "arithmetic.jpg").stat().st_size, 2048 * 2048 // 64 // 8, "under a bit a block")
        names = self.oiio_blanks("uint8", files) + list(jpegs)
        self.assertEqual(self.succeeded("try-load", names), names)

    def test_a_jpeg_may_cost_the_work_of_the_usual_scans_and_no_more(self):
        """Each scan decodes every block of its components, however few bytes it holds. cjpeg writes a scan once;
        its scans are repeated here, which the library accepts once a refinement has reached the last bit."""
        (self.folder / "refined.txt").write_text("0: 0 0 0 0;\n0: 1 63 0 1;\n0: 1 63 1 0;\n")
        refined = {size: self.call("cjpeg", "-arithmetic", "-scans", "refined.txt", data=flat_pgm(*size))
                   for size in ((64, 48), (16384, 16352))}  # the latter, the most coefficients that a file may hold
        (self.folder / "small-500.jpg").write_bytes(repeat_scans(refined[64, 48], 1, 500))
        (self.folder / "small-501.jpg").write_bytes(repeat_scans(refined[64, 48], 1, 501))
        (self.folder / "largest-500.jpg").write_bytes(repeat_scans(refined[16384, 16352], 1, 500))
        # cjpeg's usual scans sixteen times over a sixteenth of the largest: as many blocks as they decode over the
        # largest, where grey's make the most passes of cjpeg's scripts.
        usual = self.call("cjpeg", "-arithmetic", "-progressive", data=flat_pgm(4096, 4088))
        self.assertEqual(len(split_scans(usual)[1]), 6)
        (self.folder / "sixteenth-usual-16-times.jpg").write_bytes(repeat_scans(usual, 0, 16 * 6))
        self.assertEqual(self.succeeded("try-load", ["sixteenth-usual-16-times.jpg", "largest-500.jpg"]),
                         ["sixteenth-usual-16-times.jpg"])
        self.assert_loads({"small-500.jpg": Image("B", 1, [128] * 64 * 48, 64, 48), "small-501.jpg": None})

    def test_a_full_device_fails_every_writer(self):
        """A single pixel is still in the file's buffer when it is closed."""
        images = {}
        for ending in ("tga", "bmp", "png", "tif", "jpg", "hdr", "exr"):
            kind = "f" if ending in ("hdr", "exr") else "B"
            images[f"pixel.{ending}"] = Image(kind, 3, [1] * 3, 1, 1)
            images[f"large.{ending}"] = Image(kind, 3, noise(kind, 3).values * 20, WIDTH * 20, HEIGHT)
        for name in images:
            (self.folder / name).symlink_to("/dev/full")
        with_room = {f"elsewhere-{name}": image for name, image in images.items()}
        self.assertEqual(self.save(images | with_room), list(with_room))


def run_side_by_side(tests):
    """The tests spend their time waiting for other programs, each in a folder of its own."""
    with ThreadPoolExecutor() as pool:
        results = list(pool.map(unittest.TestCase.run, tests))
    for result in results:
        for test, trace in result.errors + result.failures:
            print(f"FAILED: {test}\n{trace}", file=sys.stderr)
    return all(result.wasSuccessful() for result in results)


if __name__ == "__main__":
    sys.exit(0 if run_side_by_side(unittest.defaultTestLoader.loadTestsFromTestCase(Exchange)) else 1)
