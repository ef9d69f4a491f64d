#!/usr/bin/env python3
"""Draws the sixteen 32x32 face frames of the dialog buttons' animation.

Pic1-Pic8: a yellow smiling face whose eyes and mouth shift to one side and back;
Pic9-Pic16: the same face with a straight mouth. Frames 6, 7, 8 repeat 4, 3, 2 (and
14, 15, 16 repeat 12, 11, 10), so a cycle shows 1 2 3 4 5 4 3 2.

Run from the repository root:  python3 tools/make_faces.py
It writes assets/faces/Pic1.svg ... Pic16.svg. A handful of flat colours, like the small
16-colour icons such buttons carry.
"""
from pathlib import Path

OUTLINE = "#33264D"
FACE = "#FFD23F"
FACE_SHADE = "#F5A623"
CHEEK = "#FF8FB1"
MOUTH = "#8A1C3C"
TONGUE = "#FF6F7F"
WHITE = "#FFFFFF"

# Where the features sit in the five distinct frames: they slide to the right and the
# pupils lead a little, as if the face were looking that way.
SHIFTS = [0.0, 1.0, 2.0, 3.0, 4.0]
CYCLE = [1, 2, 3, 4, 5, 4, 3, 2]  # frame n shows the image of SHIFTS[CYCLE[n-1]-1]


def face(shift: float, smiling: bool) -> str:
    dx = shift
    look = shift * 0.35  # pupils move a bit further than the rest
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        # head with a darker rim at the bottom for roundness
        f'<circle cx="16" cy="16.6" r="14" fill="{FACE_SHADE}"/>',
        f'<circle cx="16" cy="16" r="13.6" fill="{FACE}"/>',
        f'<circle cx="16" cy="16" r="14.2" fill="none" stroke="{OUTLINE}" stroke-width="1.6"/>',
        f'<ellipse cx="{10.5 + dx * 0.3:.2f}" cy="8.6" rx="4.2" ry="2.4" fill="{WHITE}" opacity="0.6"/>',
        # cheeks
        f'<ellipse cx="{8.6 + dx * 0.6:.2f}" cy="19.2" rx="2.3" ry="1.6" fill="{CHEEK}"/>',
        f'<ellipse cx="{23.4 + dx * 0.6:.2f}" cy="19.2" rx="2.3" ry="1.6" fill="{CHEEK}"/>',
    ]
    # eyes: dark ovals with a glint
    for ex in (11.6, 20.4):
        cx = ex + dx + look
        parts.append(f'<ellipse cx="{cx:.2f}" cy="13" rx="1.9" ry="2.7" fill="{OUTLINE}"/>')
        parts.append(f'<circle cx="{cx + 0.6:.2f}" cy="12" r="0.75" fill="{WHITE}"/>')
    if smiling:
        left, right, mid = 10.2 + dx, 21.8 + dx, 16 + dx
        parts.append(
            f'<path d="M{left:.2f} 19.2 Q{mid:.2f} 27.6 {right:.2f} 19.2 Z" fill="{MOUTH}" '
            f'stroke="{OUTLINE}" stroke-width="1.4" stroke-linejoin="round"/>')
        parts.append(f'<ellipse cx="{mid:.2f}" cy="22.6" rx="2.6" ry="1.2" fill="{TONGUE}"/>')
    else:
        left, right = 11.2 + dx, 20.8 + dx
        parts.append(
            f'<path d="M{left:.2f} 21.4 L{right:.2f} 21.4" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="2" stroke-linecap="round"/>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def main() -> None:
    out = Path(__file__).resolve().parent.parent / "assets" / "faces"
    out.mkdir(parents=True, exist_ok=True)
    for smiling, first in ((True, 1), (False, 9)):
        for n, image in enumerate(CYCLE):
            (out / f"Pic{first + n}.svg").write_text(face(SHIFTS[image - 1], smiling))


if __name__ == "__main__":
    main()
