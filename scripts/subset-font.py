#!/usr/bin/python3
"""Cuts one face of a font file (a collection's member, by its family name)
down to the characters of the given text files, for the Windows package.

Usage: subset-font.py FONT_FILE FAMILY OUTPUT TEXT_FILE...
Needs fontTools (Debian: python3-fonttools)."""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def face(path, family):
    if path.endswith(".ttc"):
        for font in TTCollection(path).fonts:
            if font["name"].getDebugName(1) == family:
                return font
        sys.exit(f"subset-font: no face {family!r} in {path}")
    return TTFont(path)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    path, family, output, texts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    characters = {chr(c) for c in range(0x20, 0x7F)}  # Latin letters, digits, marks
    characters |= set("　、。，．・：；？！（）「」『』“”‘’…―－～＋→★")
    for text in texts:
        with open(text, encoding="utf-8") as f:
            characters |= set(f.read())
    characters = {c for c in characters if c.isprintable() or c == "\u3000"}
    font = face(path, family)
    options = subset.Options()
    options.layout_features = ["*"]  # vertical forms, proportional widths
    options.name_IDs = ["*"]  # the family name the game asks for
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(characters)))
    subsetter.subset(font)
    font.save(output)


if __name__ == "__main__":
    main()
