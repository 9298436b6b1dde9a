#!/usr/bin/python3
"""Prints, one per line, the layer and text of every TEXT entity in the model
space of the DXF file named on the command line, as ezdxf reads them."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("TEXT"):
    print(e.dxf.layer + "\t" + e.dxf.text)
