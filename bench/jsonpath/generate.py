#!/usr/bin/env python3
"""Writes the JSONPath benchmark's document: an array of records with nested owners, items
and tags, so that each of the benchmark's queries has plenty to match. ASCII only, so both
runners hash the same bytes. Deterministic. Usage: generate.py FOLDER [MEGABYTES]"""
import json
import os
import random
import sys

MB = 1024 * 1024


def record(r, i):
    return {
        "id": i,
        "name": f"Record {r.randrange(10**6)}",
        "age": r.randrange(80),
        "title": r.choice(["alpha", "beta", "gamma", "delta"]) + f" {i}",
        "price": round(r.uniform(0, 40), 2),
        "active": r.random() < 0.5,
        "tags": [r.choice(["red", "green", "blue", "cyan"]) for _ in range(r.randrange(4))],
        "owner": {"name": f"Owner {r.randrange(1000)}", "age": r.randrange(18, 90),
                  "address": {"city": r.choice(["Paris", "Lagos", "Lima", "Oslo"]), "zip": f"{r.randrange(10**5):05d}"}},
        "items": [{"name": f"Item {r.randrange(10**4)}", "title": f"Title {r.randrange(10**4)}",
                   "price": round(r.uniform(0, 30), 2), "qty": r.randrange(1, 9)}
                  for _ in range(r.randrange(6))],
    }


def main():
    folder = sys.argv[1]
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    path = os.path.join(folder, f"records-{megabytes}mb.json")
    if os.path.exists(path):
        print(path)
        return
    os.makedirs(folder, exist_ok=True)
    r = random.Random(6)
    parts, size, i = [], 2, 0
    while size < megabytes * MB:
        text = json.dumps(record(r, i), separators=(",", ":"))
        parts.append(text)
        size += len(text) + 1
        i += 1
    with open(path, "w", encoding="ascii") as f:
        f.write("[" + ",".join(parts) + "]")
    print(path)


main()
