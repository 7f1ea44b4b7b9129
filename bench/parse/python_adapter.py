"""Python's json module under the same protocol as the C++ adapters."""
import json
import sys
import time

op, path = sys.argv[1], sys.argv[2]
repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 3
with open(path, encoding="utf-8") as f:
    text = f.read()


def best(run):
    fastest = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        fastest = min(fastest, time.perf_counter() - start)
    return fastest


if op == "parse":
    print(f"{best(lambda: json.loads(text)):.6f} {len(text.encode())}")
else:
    value = json.loads(text)
    if op == "dump":
        sys.stdout.write(json.dumps(value, ensure_ascii=False, separators=(",", ":")))
    else:
        out = [""]
        def write():
            out[0] = json.dumps(value, indent=2, ensure_ascii=False) if op == "indented" else \
                json.dumps(value, ensure_ascii=False, separators=(",", ":"))
        s = best(write)
        print(f"{s:.6f} {len(out[0].encode())}")
