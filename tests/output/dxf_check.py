#!/usr/bin/python3
"""Checks DXF files as an independent reader sees them.

Each file named on the command line is loaded with ezdxf and audited; then its
group codes are read once more to check what ezdxf forgives: the file holds
only Windows-1250 bytes and CR LF line ends, handles are unique, every handle
that the file names exists, $HANDSEED lies above every handle, table counts
match their records, no table holds a name twice or a name that a DXF symbol
cannot hold, and every layer, line type and text style that is named exists.

Prints one line per file and one per problem; exit status 1 when any file
has a problem.
"""
import sys

import ezdxf
from ezdxf.lldxf.const import DXFError

FORBIDDEN = set('<>/\\":;?*|=`')
REFERENCE_CODES = {330, 340, 350, 360, 390, 331}
TABLE_NAME_REFS = {  # header variable -> (table, group code of its value)
    "$CLAYER": "LAYER",
    "$TEXTSTYLE": "STYLE",
    "$DIMSTYLE": "DIMSTYLE",
}


def read_pairs(raw):
    text = raw.decode("cp1250")  # strict: a byte that Windows-1250 lacks fails
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if "\n" in "".join(lines) or "\r" in "".join(lines):
        raise ValueError("line ends other than CR LF")
    if len(lines) % 2:
        raise ValueError("odd number of lines")
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines), 2)]


def split_objects(pairs):
    """Groups pairs into (section, [pairs of one structure starting at code 0])."""
    section = None
    objects = []
    current = None
    for i, (code, value) in enumerate(pairs):
        if code == 0:
            if value == "SECTION":
                section = pairs[i + 1][1]
            current = [(code, value)]
            objects.append((section, current))
        elif current is not None:
            current.append((code, value))
    return objects


def check_structure(pairs):
    problems = []
    objects = split_objects(pairs)
    version = next((v for c, v in pairs if c == 1), "")
    r12 = version == "AC1009"

    header = {}
    for i, (code, value) in enumerate(pairs):
        if code == 9:
            header[value] = pairs[i + 1][1]
        if code == 0 and value == "ENDSEC":
            break

    handles = {}
    for section, obj in objects:
        if section == "HEADER":
            continue
        if obj[0][1] == "DIMSTYLE" and section == "TABLES":
            handle_codes = () if r12 else (105,)  # group 5 is a block name there
        else:
            handle_codes = (5,)
        for code, value in obj:
            if code in handle_codes:
                if value in handles:
                    problems.append(f"handle {value} used twice ({handles[value]}, {obj[0][1]})")
                handles[value] = obj[0][1]
                break

    for section, obj in objects:
        in_xdata = False
        for code, value in obj:
            if code >= 1000:
                in_xdata = True
            if in_xdata or code not in REFERENCE_CODES or value == "0":
                continue
            if value not in handles:
                problems.append(f"{obj[0][1]} names handle {value} that no object has")

    seed = header.get("$HANDSEED")
    if seed is not None and handles:
        top = max(int(h, 16) for h in handles)
        if int(seed, 16) <= top:
            problems.append(f"$HANDSEED {seed} not above the highest handle {top:X}")

    # Tables: counts, names, duplicates.
    tables = {}
    table = None
    for section, obj in objects:
        if section != "TABLES":
            continue
        kind = obj[0][1]
        if kind == "TABLE":
            name = next(v for c, v in obj if c == 2)
            count = next(int(v) for c, v in obj if c == 70)
            table = tables.setdefault(name, {"count": count, "records": []})
        elif kind == "ENDTAB":
            table = None
        elif table is not None and kind not in ("SECTION",):
            table["records"].append(obj)
    names = {}
    for name, t in tables.items():
        if t["count"] != len(t["records"]):
            problems.append(f"table {name} says {t['count']} records and holds {len(t['records'])}")
        seen = set()
        for rec in t["records"]:
            rec_name = next((v for c, v in rec if c == 2), "")
            key = rec_name.upper()
            if key in seen:
                problems.append(f"table {name} holds {rec_name!r} twice")
            seen.add(key)
            if not rec_name or FORBIDDEN & set(rec_name) or rec_name != rec_name.strip():
                if name != "VPORT" and not (name == "BLOCK_RECORD" and rec_name.startswith("*")):
                    problems.append(f"table {name} holds the invalid name {rec_name!r}")
        names[name] = seen

    for var, table_name in TABLE_NAME_REFS.items():
        if var in header and header[var].upper() not in names.get(table_name, set()):
            problems.append(f"{var} names {header[var]!r}, not in table {table_name}")
    line_types = names.get("LTYPE", set()) | {"BYLAYER", "BYBLOCK"}
    for rec in tables.get("LAYER", {"records": []})["records"]:
        lt = next((v for c, v in rec if c == 6), "")
        if lt.upper() not in line_types:
            problems.append(f"layer line type {lt!r} not in table LTYPE")
    for section, obj in objects:
        if section not in ("ENTITIES", "BLOCKS") or obj[0][1] in ("SECTION", "ENDSEC"):
            continue
        for code, value in obj:
            if code == 8 and value.upper() not in names.get("LAYER", set()):
                problems.append(f"{obj[0][1]} on layer {value!r} that the file lacks")
            if code == 7 and obj[0][1] == "TEXT" and value.upper() not in names.get("STYLE", set()):
                problems.append(f"TEXT in style {value!r} that the file lacks")
    if pairs[-1] != (0, "EOF"):
        problems.append("no EOF at the end")
    return problems


def check_file(path):
    problems = []
    try:
        doc = ezdxf.readfile(path)
    except (IOError, DXFError, UnicodeError) as exc:
        return [f"ezdxf cannot read it: {exc}"], "?"
    auditor = doc.audit()
    problems += [f"audit error {e.code}: {e.message}" for e in auditor.errors]
    problems += [f"audit fix {e.code}: {e.message}" for e in auditor.fixes]
    if doc.encoding != "cp1250":
        problems.append(f"read as {doc.encoding}, not cp1250")
    try:
        with open(path, "rb") as f:
            problems += check_structure(read_pairs(f.read()))
    except (ValueError, UnicodeError, StopIteration) as exc:
        problems.append(f"malformed: {exc}")
    return problems, doc.dxfversion


def main():
    status = 0
    for path in sys.argv[1:]:
        problems, version = check_file(path)
        print(f"{path}: {version} problems={len(problems)}")
        for p in problems:
            print(f"  {p}")
        if problems:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
