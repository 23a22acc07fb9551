#!/usr/bin/python3
"""Writes a deterministic CSV file of mixed content for the whole-task CSV benchmark.

Usage: make_csv.py OUT [ROWS]

ROWS defaults to 200000 (about 23 MB). The file has a header row and ten columns:
integers, decimals, negative numbers, short text (some fields containing commas and
double quotes, hence quoted), dates written as M/D/YYYY and booleans TRUE/FALSE.
Standard library only; the same arguments always give the same bytes.
"""

import csv
import random
import sys

SEED = 20240611
DEFAULT_ROWS = 200_000

HEADER = [
    "id", "order_date", "customer", "product", "quantity",
    "unit_price", "amount", "balance", "paid", "note",
]

CUSTOMERS = [
    "Acme", "Globex", "Initech", "Umbrella", "Hooli", "Stark", "Wayne", "Wonka",
    "Tyrell", "Cyberdyne", "Soylent", "Vandelay", "Gringotts", "Oceanic", "Massive",
    "Dunder", "Pied Piper", "Monarch", "Nakatomi", "Aperture",
]

SUFFIXES = ["Inc", "Ltd", "GmbH", "Corp", "Group", "Co"]

WORDS = [
    "red", "blue", "green", "small", "large", "steel", "oak", "glass", "paper",
    "cable", "lamp", "desk", "chair", "shelf", "box", "pen", "ink", "bolt", "nut",
    "gear", "tape", "rope", "mug", "fan", "clip", "pad", "tray", "hook", "key",
]

NOTES = [
    "ok", "late", "rush order", "call back", "gift", "net 30", "fragile",
    "back-ordered", "see memo", "repeat", "new account", "check stock",
    "partial delivery", "",
]


def decimal_text(thousandths: int) -> str:
    """Formats an integer count of thousandths as a decimal such as 12345.678 or -0.05."""
    sign = "-" if thousandths < 0 else ""
    value = abs(thousandths)
    text = f"{value // 1000}.{value % 1000:03d}".rstrip("0").rstrip(".")
    return sign + text


def product_text(rng: random.Random) -> str:
    """Four to eight short words; about one in eight has a comma, one in sixteen a quoted word."""
    words = [rng.choice(WORDS) for _ in range(rng.randint(4, 8))]
    roll = rng.random()
    if roll < 0.125:
        words[0] += ","
    elif roll < 0.1875:
        words[-1] = f'"{words[-1]}"'
    return " ".join(words)


def note_text(rng: random.Random) -> str:
    """A short note; some are lists ("a, b") and some quote a word."""
    roll = rng.random()
    if roll < 0.10:
        return f"{rng.choice(NOTES[:13])}, {rng.choice(NOTES[:13])}"
    if roll < 0.15:
        return f'said "{rng.choice(WORDS)}"'
    return rng.choice(NOTES)


def row(rng: random.Random, index: int) -> list:
    month = rng.randint(1, 12)
    day = rng.randint(1, 28)
    year = rng.randint(1995, 2030)
    quantity = rng.randint(-20, 500)
    # decimals as counts of thousandths
    unit_price = rng.randint(10, 99_999_999)  # 0.01 .. 99999.999
    amount = rng.randint(-50_000_000_000, 500_000_000_000)  # some negative
    balance = -rng.randint(0, 9_999_999_999)  # never positive
    return [
        str(index),
        f"{month}/{day}/{year}",
        f"{rng.choice(CUSTOMERS)} {rng.choice(SUFFIXES)}",
        product_text(rng),
        str(quantity),
        decimal_text(unit_price),
        decimal_text(amount),
        decimal_text(balance),
        "TRUE" if rng.random() < 0.5 else "FALSE",
        note_text(rng),
    ]


def main(argv: list) -> int:
    if len(argv) not in (2, 3):
        print("usage: make_csv.py OUT [ROWS]", file=sys.stderr)
        return 2
    path = argv[1]
    rows = int(argv[2]) if len(argv) == 3 else DEFAULT_ROWS
    rng = random.Random(SEED)
    with open(path, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
        writer.writerow(HEADER)
        for index in range(1, rows + 1):
            writer.writerow(row(rng, index))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
