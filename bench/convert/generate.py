#!/usr/bin/env python3
"""Writes the benchmark inputs: a YAML file and a CSV file of at least the given sizes, made
from a fixed seed so every run measures the same bytes."""
import random
import sys

WORDS = ("alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike "
         "november oscar papa quebec romeo sierra tango uniform victor whiskey xray yankee zulu "
         "café naïve übung señor").split()


def text(rng, n):
    return " ".join(rng.choice(WORDS) for _ in range(n))


def yaml_record(rng, i):
    tags = ", ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))
    lines = [
        f"- id: {i}",
        f"  name: {text(rng, 2)}",
        f"  active: {rng.choice(['true', 'false'])}",
        f"  score: {rng.uniform(-1000, 1000):.3f}",
        f"  count: {rng.randint(0, 10**6)}",
        f"  ratio: {rng.choice(['~', 'null', '.5', '1e-3', '0x1F', '0o17'])}",
        f"  note: \"{text(rng, 5)} \\\"quoted\\\"\"",
        f"  label: '{text(rng, 3)}'",
        f"  tags: [{tags}]",
        "  address:",
        f"    street: {rng.randint(1, 999)} {text(rng, 2)}",
        f"    city: {text(rng, 1)}",
        f"    zip: \"{rng.randint(10000, 99999)}\"",
        "  history:",
    ]
    for _ in range(rng.randint(1, 3)):
        lines.append(f"    - when: 2024-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}")
        lines.append(f"      what: {text(rng, 4)}")
    lines.append("  description: |")
    lines.append(f"    {text(rng, 8)}")
    lines.append(f"    {text(rng, 6)}")
    return "\n".join(lines) + "\n"


def csv_row(rng, i):
    name = text(rng, 2)
    if rng.random() < 0.3:
        name = f"\"{name}, {rng.choice(WORDS)}\""
    quote = f"\"says \"\"{rng.choice(WORDS)}\"\"\"" if rng.random() < 0.1 else text(rng, 1)
    return (f"{i},{name},{rng.randint(18, 90)},{rng.uniform(0, 10**5):.2f},{rng.choice(['true', 'false', ''])},"
            f"{quote},{text(rng, 4)},{rng.randint(0, 10**9)}\n")


def write(path, target, header, make):
    rng = random.Random(20240229)
    size = 0
    i = 0
    with open(path, "w", encoding="utf-8", newline="") as out:
        if header:
            out.write(header)
        while size < target:
            chunk = "".join(make(rng, i + k) for k in range(1000))
            i += 1000
            size += len(chunk.encode("utf-8"))
            out.write(chunk)


def main():
    yaml_path, yaml_mb, csv_path, csv_mb = sys.argv[1], float(sys.argv[2]), sys.argv[3], float(sys.argv[4])
    write(yaml_path, yaml_mb * 1e6, "", yaml_record)
    write(csv_path, csv_mb * 1e6, "id,name,age,balance,verified,quote,notes,code\n", csv_row)


if __name__ == "__main__":
    main()
