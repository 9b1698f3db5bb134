#!/usr/bin/env python3
"""Turns a module's description into the PiPL and AETE resources by which Photoshop knows it.

usage: module_resources.py MODULE.toml OUT.rc        (the build runs it)
"""

import struct
import sys
import tomllib
from pathlib import Path

RESOURCE_ID = 16000

MODES = ["bitmap", "grey", "indexed", "rgb", "cmyk", "hsl", "hsb", "multichannel", "duotone", "lab"]
FILTER_CASES = ["flat", "flat_selection", "floating", "transparent", "transparent_selection",
                "protected_transparency", "protected_transparency_selection"]
MATTINGS = {"cannot_filter": 0, "none": 1, "black": 2, "grey": 3, "white": 4}
CASE_FLAGS = {"no_copy": 0x01, "blank_data": 0x02, "layer_masks": 0x04, "outside_selection": 0x08}
FORMAT_FLAGS = {"resources": 0x40, "reads": 0x20, "writes": 0x10, "writes_if_read": 0x08,
                "transparency": 0x04, "thumbnail": 0x02}
PROFILES = {"grey": 0x80, "indexed": 0x40, "rgb": 0x20, "cmyk": 0x10}


def i16(*values):
    return struct.pack(f"<{len(values)}h", *values)


def u16(value):
    return struct.pack("<H", value)


def i32(*values):
    return struct.pack(f"<{len(values)}i", *values)


def code(text):
    """A four-character code is a number, so its characters lie backwards in memory."""
    return struct.pack("4s", text.ljust(4).encode("ascii"))[::-1]


def counted(text):
    return bytes([len(text)]) + text.encode("ascii")


def terminated(text):
    return text.encode("ascii") + b"\0"


def each(encode, items):
    return b"".join(map(encode, items))


def listed(encode, items):
    return i16(len(items)) + each(encode, items)


def flags(bits, names):
    return bytes([sum(bits[name] for name in names)])


def switch(on):
    return b"\x80" if on else b"\0"


def modes(names):
    """One bit a mode, from the top bit of the first byte on."""
    return sum(0x8000_0000 >> MODES.index(name) for name in names).to_bytes(4, "big")


def terminology(terms):
    return i32(0) + code(terms["class"]) + code(terms["event"]) + i16(RESOURCE_ID) + terminated(terms["unique"])


def filter_case(case):
    matting = MATTINGS[case["matting"]]
    return bytes([matting, matting]) + flags(CASE_FLAGS, case["flags"]) + b"\0"


def file_type(kind):
    return code(kind["type"]) + code(kind["creator"])


# The name in the description: the property's key and how its value is stored.
PROPERTIES = {
    "kind": ("kind", code),
    "name": ("name", counted),
    "category": ("catg", counted),
    "version": ("vers", lambda version: i16(version[1], version[0])),
    "entry": ("8664", terminated),
    "modes": ("mode", modes),
    "terminology": ("hstm", terminology),
    "enable": ("enbl", terminated),
    "max_size": ("mxsz", lambda size: i16(size["height"], size["width"])),
    "max_size_32": ("ms32", lambda size: i32(size["height"], size["width"])),
    "filters_layers": ("flly", switch),
    "filter_cases": ("fici", lambda cases: each(filter_case, (cases[name] for name in FILTER_CASES))),
    "reads_layers": ("fmsl", switch),
    "max_channels": ("mxch", lambda counts: i16(*counts)),
    "file_type": ("fmTC", file_type),
    "read_types": ("RdTy", lambda types: each(file_type, types)),
    "filtered_types": ("fftT", lambda types: each(file_type, types)),
    "read_extensions": ("RdEx", lambda extensions: each(code, extensions)),
    "format_flags": ("fmtf", lambda names: flags(FORMAT_FLAGS, names)),
    "embeds_profiles": ("fmip", lambda names: flags(PROFILES, names)),
}


def pipl_property(item):
    name, value = item
    key, encode = PROPERTIES[name]
    data = encode(value)
    data += bytes(-len(data) % 4)
    return code("8BIM") + code(key) + i32(0, len(data)) + data


def pipl(properties):
    return i16(1) + i32(0, len(properties)) + each(pipl_property, properties.items())


def aete_member(member):
    """A parameter of an event, or a property of a class."""
    return (counted(member["name"]) + code(member["key"]) + code(member["type"])
            + counted(member.get("description", "")) + u16(member.get("flags", 0)))


def aete_event(event):
    no_reply = code("null") + counted("") + u16(0)
    acts_on_image = code("#ImR") + counted("") + u16(0xB000)
    return (counted(event["name"]) + counted(event["description"]) + code(event["class"]) + code(event["id"])
            + no_reply + acts_on_image + listed(aete_member, event["parameters"]))


def aete_class(kind):
    no_elements = i16(0)
    return (counted(kind["name"]) + code(kind["id"]) + counted(kind["description"])
            + listed(aete_member, kind["properties"]) + no_elements)


def aete_suite(suite):
    level_and_version = i16(1, 1)
    no_comparisons_or_enumerations = i16(0, 0)
    return (counted(suite["name"]) + counted(suite["description"]) + code(suite["id"]) + level_and_version
            + listed(aete_event, suite.get("events", [])) + listed(aete_class, suite.get("classes", []))
            + no_comparisons_or_enumerations)


def aete(suite):
    version, language_and_script = bytes([1, 0]), i16(0, 0)
    return i16(1) + version + language_and_script + listed(aete_suite, [suite]) + bytes(4)


def resource(kind, data):
    rows = ('  "' + "".join(f"\\{byte:03o}" for byte in data[at:at + 24]) + '"' for at in range(0, len(data), 24))
    return f"{RESOURCE_ID} {kind}\nBEGIN\n" + ",\n".join(rows) + "\nEND\n"


def main(source, target):
    module = tomllib.loads(Path(source).read_text())
    Path(target).write_text(resource("PIPL", pipl(module["pipl"])) + resource("AETE", aete(module["aete"])))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
