#!/usr/bin/python3
"""Writes the entities of bench_dxf with ezdxf, for comparison: the same
mix of lines, texts, circles and polylines on the same layers, in DXF 2000
and R12. Prints one line per version: "ezdxf <version> <entities> <seconds>".

Usage: bench_dxf_ezdxf.py [entities] [folder]
"""
import os
import sys
import tempfile
import time

import ezdxf

ENTITIES = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
FOLDER = sys.argv[2] if len(sys.argv) > 2 else tempfile.gettempdir()


def write(version, path):
    doc = ezdxf.new(version)
    doc.layers.add("LINIE TABELI", color=7)
    doc.layers.add("TEREN PROJ.", color=1)
    doc.styles.add("WARTOŚCI", font="romans.shx")
    msp = doc.modelspace()
    r12 = version == "R12"
    # Ten entities per step, as the benchmark of our writer draws them.
    for i in range(ENTITIES // 10):
        x = i * 0.5
        for k in range(6):
            msp.add_line((x, k * 2.0), (x + 10.0, k * 2.0 + 1.0), dxfattribs={"layer": "LINIE TABELI"})
        for k in range(2):
            msp.add_text("123.45", dxfattribs={"layer": "TEREN PROJ.", "style": "WARTOŚCI",
                                               "height": 2.5, "width": 0.8, "insert": (x, 20.0 + k)})
        msp.add_circle((x, 30.0), 1.5, dxfattribs={"layer": "TEREN PROJ."})
        points = [(x, 40.0), (x + 1.0, 41.0), (x + 2.0, 40.0), (x + 3.0, 41.0)]
        if r12:
            msp.add_polyline2d(points, dxfattribs={"layer": "TEREN PROJ."})
        else:
            msp.add_lwpolyline(points, dxfattribs={"layer": "TEREN PROJ."})
    doc.saveas(path, encoding="cp1250")


for version in ("R2000", "R12"):
    path = os.path.join(FOLDER, f"bench_ezdxf_{version}.dxf")
    start = time.perf_counter()
    write(version, path)
    seconds = time.perf_counter() - start
    size = os.path.getsize(path)
    os.remove(path)
    print(f"ezdxf {version} {ENTITIES} {seconds:.2f} s {size} bytes", flush=True)
