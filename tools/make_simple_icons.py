#!/usr/bin/env python3
"""Makes the large simple-mode tool icons from the ordinary tool icons.

Simple mode shows seven large tool buttons; their pictures are the tool icons on a soft
round patch of colour, so they read at a glance from further away.

Run from the repository root:  python3 tools/make_simple_icons.py
It reads assets/icons/tool-*.svg and writes assets/icons/simple-*.svg.
"""
from pathlib import Path
import re

# simple icon name -> (tool icon it is made from, patch colour)
SIMPLE_ICONS = {
    "simple-arrow": ("tool-arrow", "#D6ECFF"),
    "simple-select-ellipse": ("tool-select-ellipse", "#FFE0F0"),
    "simple-select-rect": ("tool-select-rect", "#EDE4FF"),
    "simple-resize": ("tool-resize", "#D4F6F1"),
    "simple-rotate": ("tool-rotate", "#FFE6CC"),
    "simple-basic-effects": ("tool-basic-effects", "#FFF0C2"),
    "simple-special-effects": ("tool-special-effects", "#EDE4FF"),
    "simple-frames": ("tool-frames", "#FFE0F0"),
}


def inner(svg: str) -> str:
    body = re.sub(r"^\s*<svg[^>]*>", "", svg, count=1)
    return re.sub(r"</svg>\s*$", "", body).strip()


def main() -> None:
    icons = Path(__file__).resolve().parent.parent / "assets" / "icons"
    for name, (source, patch) in SIMPLE_ICONS.items():
        content = inner((icons / f"{source}.svg").read_text())
        (icons / f"{name}.svg").write_text(
            '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            f'<circle cx="32" cy="32" r="31" fill="{patch}"/>\n'
            f'<circle cx="32" cy="32" r="29" fill="#FFFFFF" opacity="0.45"/>\n'
            '<g transform="translate(5.5 5.5) scale(0.83)">\n'
            f"{content}\n"
            "</g>\n</svg>\n")


if __name__ == "__main__":
    main()
