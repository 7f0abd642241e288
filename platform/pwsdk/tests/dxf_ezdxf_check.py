"""Reads a drawing file with an independent DXF reader and prints what it sees.

Usage: dxf_ezdxf_check.py FILE

Prints, one item a line: the audit's error count, the layers, the model-space
entity types with counts, the named-objects dictionary's keys, every xrecord
reachable from it with its tags, and the extended data of model-space entities.
Reals are printed with "%.17g", texts decoded, binary data as upper-case hex.
"""
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def text(value):
    decoded = decode_dxf_unicode(value)
    # Characters beyond 16 bits arrive as surrogate pairs: join them.
    return decoded.encode("utf-16", "surrogatepass").decode("utf-16")


def value(tag_value):
    if isinstance(tag_value, float):
        return "%.17g" % tag_value
    if isinstance(tag_value, (bytes, bytearray)):
        return tag_value.hex().upper()
    if isinstance(tag_value, (tuple, list)) or hasattr(tag_value, "x"):
        return ",".join("%.17g" % c for c in tag_value)
    if isinstance(tag_value, str):
        return text(tag_value)
    return str(tag_value)


def tags(items):
    return ";".join("%d=%s" % (t.code, value(t.value)) for t in items)


def walk(dictionary, path, out):
    for key, entry in sorted(dictionary.items()):
        if entry is None:
            continue
        kind = entry.dxftype()
        if kind == "DICTIONARY":
            walk(entry, path + key + "/", out)
        elif kind == "XRECORD":
            out.append("xrecord %s%s %s" % (path, key, tags(entry.tags)))


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    lines = ["audit errors %d" % len(auditor.errors)]
    lines += ["layer %s" % text(layer.dxf.name) for layer in doc.layers]
    counts = {}
    for entity in doc.modelspace():
        counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    lines += ["entity %s %d" % (kind, n) for kind, n in sorted(counts.items())]
    lines += ["dictionary %s" % key for key in sorted(doc.rootdict.keys())]
    walk(doc.rootdict, "", lines)
    for entity in doc.modelspace():
        if entity.xdata is None:
            continue
        for app, items in entity.xdata.data.items():
            lines.append("xdata %s %s %s" % (entity.dxf.handle, app, tags(items)))
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
