#!/usr/bin/python3
"""Writes the plain-Qt twin of a window description: the same .ui with Qt's
own widgets in place of the class library's (QWidget, QLineEdit, QLabel,
QPushButton), no handlers bound, and the class library's own properties
(described fonts, outer geometry, mask, icon) kept as dynamic properties,
which the twin reads only for the fonts and the place.

Usage: maketwin.py DESCRIPTION.ui TWIN.ui"""

import sys
import xml.etree.ElementTree as ElementTree

QT_CLASSES = {"TForm": "QWidget", "TMaskEdit": "QLineEdit", "TLabel": "QLabel", "TButton": "QPushButton"}
OWN_PROPERTIES = {"FontName", "FontHeight", "FontCharset", "Left", "Top", "Width", "Height", "Icon",
                  "EditMask", "MaxLength"}


def main(source, target):
    tree = ElementTree.parse(source)
    root = tree.getroot()
    for widget in root.iter("widget"):
        widget.set("class", QT_CLASSES.get(widget.get("class"), widget.get("class")))
    for prop in root.iter("property"):
        if prop.get("name") in OWN_PROPERTIES:
            prop.set("stdset", "0")
    for section in ("customwidgets", "connections", "slots"):
        for element in root.findall(section):
            root.remove(element)
    tree.write(target, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
