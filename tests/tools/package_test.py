"""Makes the zip that a Photoshop user installs, unpacks it and reads it as that user would: on Windows, with nothing
of this source tree at hand.

Usage: package_test.py MODULES_FOLDER    (where the build has put the two modules)
"""

import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
sys.dont_write_bytecode = True  # into the source tree
from package import windows_line_ends  # noqa: E402

MODULES_FOLDER = sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/windows"
NAME = "VeltraFX-for-Photoshop-3.0.5-x64"
MODULES = ["quillmark_Vph_ton.8bf", "quillmark_Vph_gbf.8bi"]
DOCUMENTS = ["INSTALL.txt", "NOTICES.md", "importing.md", "settings.md"]
TEXT_SUFFIXES = {".txt", ".md"}

LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)"  # [text](target) and ![text](target)
                  r"|^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)"  # [label]: target
                  r"|<(\w[\w+.-]*:[^>\s]*)>", re.M)  # <scheme:target>
FILE_NAME = re.compile(r"[\w./\\-]+\.(?:md|txt|png|jpg|8bf|8bi)\b")
COMMAND = re.compile(r"\./run\b|\b(?:cmake|ninja|ctest)\b", re.I)
# A path below one of this tree's top folders, such as assets/ or tools/.
SOURCE_PATH = re.compile(r"(?<![\w./-])(?:{})/".format(
    "|".join(re.escape(folder.name) for folder in ROOT.iterdir() if folder.is_dir() and folder.name[0] != ".")))


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(folder.cleanup)
        out = Path(folder.name)
        made = subprocess.run([sys.executable, ROOT / "tools/package.py", out / "made", "--modules", MODULES_FOLDER],
                              capture_output=True, text=True)
        if made.returncode != 0:
            raise AssertionError(f"package.py failed with {made.returncode}:\n{made.stderr}")
        cls.zip = Path(made.stdout.splitlines()[-1])
        with zipfile.ZipFile(cls.zip) as archive:
            cls.entries = archive.namelist()
            archive.extractall(out / "unpacked")
        cls.root = out / "unpacked" / NAME
        cls.files = sorted(path for path in cls.root.rglob("*") if path.is_file())
        cls.texts = {path: path.read_bytes() for path in cls.files if path.suffix in TEXT_SUFFIXES}

    def documents(self):
        """Ours, as against the licence texts, which are others' words."""
        return [(path, data.decode("utf-8")) for path, data in self.texts.items() if path.parent.name != "licences"]

    def assert_in_package(self, document, target):
        path = (document.parent / target).resolve()
        self.assertTrue(path.is_relative_to(self.root.resolve()), f"{target} leads out of the package")
        self.assertTrue(path.is_file(), f"{target} is not in the package")

    def test_the_zip_holds_one_folder_of_modules_pictures_and_text(self):
        self.assertEqual(self.zip.name, f"{NAME}.zip")
        self.assertEqual([entry for entry in self.entries if not entry.startswith(f"{NAME}/")], [])
        self.assertEqual({path.suffix for path in self.files}, {".8bf", ".8bi", ".png"} | TEXT_SUFFIXES)
        self.assertEqual(sorted(path.name for path in self.root.glob("*.8b?")), sorted(MODULES))
        self.assertEqual(sorted(path.name for path, _ in self.documents()), DOCUMENTS)

    def test_the_modules_are_stripped_64_bit_dlls(self):
        for name in MODULES:
            with self.subTest(name):
                data = (self.root / name).read_bytes()
                self.assertEqual(data[:2], b"MZ")
                pe = int.from_bytes(data[0x3C:0x40], "little")
                self.assertEqual(data[pe:pe + 4], b"PE\0\0")
                machine, _, _, symbols, symbol_count, _, characteristics = struct.unpack_from("<HHIIIHH", data, pe + 4)
                self.assertEqual(machine, 0x8664, "x86-64")
                self.assertTrue(characteristics & 0x2000, "a DLL")
                self.assertEqual((symbols, symbol_count), (0, 0), "not stripped")

    def test_every_link_leads_to_a_file_of_the_package(self):
        for document, text in self.documents():
            with self.subTest(document.name):
                self.assertNotRegex(text, r"https?://|www\.")
                for match in LINK.finditer(text):
                    target = next(group for group in match.groups() if group is not None)
                    self.assertNotRegex(target, r"^\w[\w+.-]*:", f"{match[0]} leads out of the package")
                    if path := target.split("#")[0]:
                        self.assert_in_package(document, path)

    def test_the_documents_name_only_files_of_the_package(self):
        for document, text in self.documents():
            with self.subTest(document.name):
                for name in FILE_NAME.findall(text):
                    self.assert_in_package(document, name.replace("\\", "/"))

    def test_the_notices_name_every_licence_and_the_photograph(self):
        notices = (self.root / "NOTICES.md").read_text(encoding="utf-8")
        for path in self.files:
            if path.parent.name in ("licences", "images"):
                self.assertIn(f"`{path.relative_to(self.root).as_posix()}`", notices)

    def test_no_text_shows_the_source_tree_or_its_commands(self):
        for path, data in self.texts.items():
            with self.subTest(path.relative_to(self.root).as_posix()):
                text = data.decode("utf-8")
                self.assertEqual(COMMAND.findall(text), [])
                self.assertEqual(SOURCE_PATH.findall(text), [])

    def test_every_text_ends_its_lines_with_cr_lf(self):
        for path, data in self.texts.items():
            with self.subTest(path.relative_to(self.root).as_posix()):
                self.assertEqual(re.findall(rb".{0,20}(?:\r(?!\n)|(?<!\r)\n)", data)[:3], [], "other line ends")
                self.assertTrue(data.endswith(b"\r\n"))


class LineEnds(unittest.TestCase):
    def test_line_ends_become_cr_lf_whatever_they_were(self):
        cases = {
            "a\nb\n": "a\r\nb\r\n",
            "a\r\nb\r\n": "a\r\nb\r\n",
            "a\rb": "a\r\nb\r\n",
            "a\r\r\nb\n\n": "a\r\nb\r\n\r\n",
            "a\r\n\rb\n\r\n": "a\r\n\r\nb\r\n\r\n",
            "": "",
        }
        for source, expected in cases.items():
            with self.subTest(repr(source)):
                self.assertEqual(windows_line_ends(source), expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
