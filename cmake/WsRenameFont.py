#!/usr/bin/python3
"""Gives a subset font a family name of its own: a font under a reserved name (SIL OFL) may be
carried modified only under another. Usage: WsRenameFont.py FONT NEW_FAMILY"""
import sys

from fontTools.ttLib import TTFont


def main():
    path, family = sys.argv[1], sys.argv[2]
    font = TTFont(path)
    names = font["name"]
    style = "Bold"
    for record in names.names:
        if record.nameID == 2:
            style = record.toUnicode()
            break
    full = f"{family} {style}"
    values = {1: family, 3: f"{full};subset", 4: full, 6: full.replace(" ", "-"), 16: family,
              21: family}
    for record in names.names:
        if record.nameID in values:
            record.string = values[record.nameID]
    font.save(path)


main()
