#!/usr/bin/env python3
"""Lays out what a Photoshop user installs and packs it into a zip; prints the zip's path.

Usage: package.py OUT_FOLDER [--modules FOLDER]    (FOLDER holds the built modules; by default build/windows)

It builds nothing. The libraries' licence texts come from Debian's packages, by way of fetch-debian-source for those
that only the source packages hold.
"""

import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NAME = "VeltraFX-for-Photoshop-3.0.5-x64"
MODULES = ["quillmark_Vph_ton.8bf", "quillmark_Vph_gbf.8bi"]
# Our files that the package holds as they are but for their line ends, each with its source.
DOCUMENTS = {
    "INSTALL.txt": "docs/install.txt",
    "settings.md": "docs/settings.md",
    "importing.md": "docs/importing.md",
    "images/filter-dialog.png": "docs/images/filter-dialog.png",
}
# NOTICES.md ends with where each work lies in the source, which the package does not hold.
SOURCE_ONLY = re.compile(r"^## In the source tree\r?$", re.M)
# The Debian source packages whose licence texts we take; each becomes licences/PACKAGE.txt.
LIBRARIES = ["imath", "openexr", "libpng1.6", "libjpeg-turbo", "tiff"]
# libjpeg-turbo's licence refers to README.ijg for the IJG's terms, which follow it under that title.
APPENDED = {"libjpeg-turbo": "README.ijg"}
# zlib and the MinGW-w64 runtime come with packages that the build needs, whose copyright files hold their licences.
COPYRIGHTS = {
    "zlib.txt": "/usr/share/doc/libz-mingw-w64-dev/copyright",
    "mingw-w64.txt": "/usr/share/doc/mingw-w64-common/copyright",
}
TEXT_SUFFIXES = {".txt", ".md"}


def windows_line_ends(text):
    """Every line ends with CR LF, as Windows' editors expect. A run of CRs before an LF is one line end."""
    text = re.sub(r"\r*\n|\r", "\r\n", text)
    return text if not text or text.endswith("\r\n") else text + "\r\n"


def fail(message):
    sys.exit(f"package.py: {message}")


def fetched_source(package):
    fetch = subprocess.run([ROOT / "tools/fetch-debian-source", package], stdout=subprocess.PIPE, text=True)
    if fetch.returncode != 0:
        fail(f"the licence of {package} is in its Debian source package, which cannot be fetched")
    return Path(fetch.stdout.strip())


def read(path):
    """Text as it is stored, whatever its line ends."""
    return Path(path).read_bytes().decode("utf-8")


def licence_texts():
    """The libraries' licence texts, by their names in licences/."""
    texts = {}
    for package in LIBRARIES:
        source = fetched_source(package)
        files = sorted(source.glob("LICENSE*"))
        if not files:
            fail(f"{source} holds no licence text")
        texts[f"{package}.txt"] = "".join(map(read, files))
        if appended := APPENDED.get(package):
            texts[f"{package}.txt"] += f"\n\n{appended}\n{'=' * len(appended)}\n\n" + read(source / appended)
    for name, path in COPYRIGHTS.items():
        if not Path(path).exists():
            fail(f"{path} is missing; the packages that the build needs are not all installed")
        texts[name] = read(path)
    return texts


def lay_out(folder, modules):
    for module in MODULES:
        if not (modules / module).exists():
            fail(f"{modules / module} is not built")
        shutil.copy(modules / module, folder)
        subprocess.run(["x86_64-w64-mingw32-strip", folder / module], check=True)
    for name, source in DOCUMENTS.items():
        (folder / name).parent.mkdir(exist_ok=True)
        shutil.copy(ROOT / source, folder / name)
    notices = read(ROOT / "NOTICES.md")
    if not (source_only := SOURCE_ONLY.search(notices)):
        fail("NOTICES.md has no section on the source tree, which the package leaves out")
    (folder / "NOTICES.md").write_text(notices[:source_only.start()].rstrip() + "\n", encoding="utf-8")
    shutil.copytree(ROOT / "assets/licences", folder / "licences")
    for name, text in licence_texts().items():
        (folder / "licences" / name).write_text(text, encoding="utf-8")
    for file in folder.rglob("*"):
        if file.suffix in TEXT_SUFFIXES:
            file.write_bytes(windows_line_ends(read(file)).encode("utf-8"))


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("out", type=Path)
    arguments.add_argument("--modules", type=Path, default=ROOT / "build/windows")
    options = arguments.parse_args()
    folder = options.out / NAME
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    lay_out(folder, options.modules)
    print(Path(shutil.make_archive(str(folder), "zip", options.out, NAME)).resolve())


if __name__ == "__main__":
    main()
