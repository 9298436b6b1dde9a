#!/usr/bin/python3
"""Writes the entities of the drawing files that bench_drawing_file left in a
folder with ezdxf, for comparison: each file is read, then written again by
ezdxf (only the writing is timed). Prints one line per file:
"ezdxf <file> <entities> <seconds>".

Usage: bench_drawing_file_ezdxf.py <folder>
"""
import os
import sys
import tempfile
import time

import ezdxf

folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if not name.lower().endswith(".dxf"):
        continue
    doc = ezdxf.readfile(os.path.join(folder, name))
    entities = len(doc.modelspace())
    out = os.path.join(tempfile.gettempdir(), "ezdxf_" + name)
    start = time.perf_counter()
    doc.saveas(out, encoding="cp1250")
    seconds = time.perf_counter() - start
    os.remove(out)
    print(f"ezdxf {name} {entities} {seconds:.3f}", flush=True)
