#!/usr/bin/env python3
"""Writes the parse benchmark's documents into a folder: mixed records at three sizes and
the classic shapes (tweets, coordinates, strings, deep and narrow). Deterministic."""
import json
import os
import random
import sys

MB = 1024 * 1024


def mixed_record(r, i):
    return {
        "id": i,
        "name": f"User {r.randrange(10**6)}",
        "email": f"user{i}@example.com",
        "active": r.random() < 0.5,
        "score": round(r.uniform(0, 100), r.randrange(1, 6)),
        "balance": r.uniform(-1e6, 1e6),
        "tags": [r.choice(["red", "green", "blue", "ünïcode", "emoji 😀", "quote \"x\""]) for _ in range(r.randrange(4))],
        "address": {"street": f"{r.randrange(999)} Main St", "city": r.choice(["Paris", "Zürich", "Tōkyō", "Lagos"]),
                    "zip": f"{r.randrange(10**5):05d}", "geo": {"lat": r.uniform(-90, 90), "lng": r.uniform(-180, 180)}},
        "history": [{"ts": 1700000000 + r.randrange(10**7), "amount": round(r.uniform(0, 500), 2),
                     "note": None if r.random() < 0.5 else "line one\nline two\ttabbed"} for _ in range(r.randrange(5))],
    }


def tweet(r, i):
    user = {"id": r.randrange(10**12), "screen_name": f"user_{r.randrange(10**6)}", "name": "Name Surname",
            "description": "Just a person who writes things, with a link https://example.com/path?q=1 and émojis 🎉",
            "followers_count": r.randrange(10**6), "verified": r.random() < 0.1, "profile_image_url": None}
    return {"created_at": "Mon Sep 24 03:35:21 +0000 2012", "id": r.randrange(10**17), "id_str": str(r.randrange(10**17)),
            "text": "RT @someone: a tweet of some length with #hashtags and @mentions \u3053\u3093\u306b\u3061\u306f \"quoted\"",
            "user": user, "retweet_count": r.randrange(1000), "favorited": False,
            "entities": {"hashtags": [{"text": "tag", "indices": [10, 14]}], "urls": [], "user_mentions": [
                {"screen_name": "someone", "id": r.randrange(10**9), "indices": [3, 11]}]},
            "metadata": {"result_type": "recent", "iso_language_code": "ja"}}


def write_until(path, size, make):
    r = random.Random(42)
    with open(path, "w", encoding="utf-8") as out:
        out.write("[")
        written, i = 0, 0
        while written < size:
            text = ("," if i else "") + json.dumps(make(r, i), ensure_ascii=False, separators=(",", ":"))
            out.write(text)
            written += len(text.encode("utf-8"))
            i += 1
        out.write("]")


def coordinates(r, i):
    ring = [[round(r.uniform(-180, 180), 13), round(r.uniform(-90, 90), 13)] for _ in range(200)]
    return {"type": "Feature", "properties": {"name": f"polygon {i}"}, "geometry": {"type": "Polygon", "coordinates": [ring]}}


def long_string(r, i):
    words = ["alpha", "béta", "γάμμα", "δ", "line\nbreak", "tab\there", "\"quoted\"", "back\\slash", "日本語", "😀"]
    return " ".join(r.choice(words) for _ in range(r.randrange(20, 200)))


def deep(r, i):
    value = {"leaf": i, "s": "x"}
    for level in range(200):
        value = {"k": value} if level % 2 else [value, level]
    return value


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    jobs = {
        "mixed-10mb.json": (10 * MB, mixed_record), "mixed-50mb.json": (50 * MB, mixed_record),
        "mixed-200mb.json": (200 * MB, mixed_record), "tweets.json": (20 * MB, tweet),
        "coordinates.json": (20 * MB, coordinates), "strings.json": (20 * MB, long_string),
        "deep.json": (20 * MB, deep),
    }
    for name, (size, make) in jobs.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            write_until(path, size, make)


if __name__ == "__main__":
    main()
