"""The main job's page: its steps with their figures, the plots as images and a link to
every file the steps wrote and to their transcripts, from the list the example scripts
kept (examples/lib.sh). Links are relative, so the page opens from the file system.

    page.py MANIFEST PAGE
"""
import html
import os
import sys
import urllib.parse

KINDS = {
    ".dxf": "drawing", ".svg": "plot", ".xlsx": "workbook", ".html": "report page",
    ".txt": "report", ".vol": "VOL list", ".xml": "legend file", ".13d": "REB control file",
    ".reb": "REB file", ".d45": "REB file (DA045)", ".d59": "REB file (DA059)",
}


def kind(path):
    ext = os.path.splitext(path)[1].lower()
    if ext in KINDS:
        return KINDS[ext]
    if ext[1:].isdigit():
        return f"REB file (DA{ext[1:]})"
    return "file"


def read(manifest):
    blocks = []
    with open(manifest, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "block":
                blocks.append({"title": fields[1], "commands": fields[2], "sentence": fields[3],
                               "figures": [], "files": [], "transcripts": []})
            elif blocks and fields[0] in ("figure", "file", "transcript"):
                blocks[-1][fields[0] + "s"].append(fields[2])
    return blocks


def main(manifest, page):
    root = os.path.dirname(os.path.abspath(page))
    e = html.escape

    def link(path, text=None):
        rel = os.path.relpath(path, root)
        return f'<a href="{e(urllib.parse.quote(rel))}">{e(text or rel)}</a>'

    out = ["<!DOCTYPE html>", '<html lang="en">', "<head>", '<meta charset="utf-8">',
           "<title>VELM example job</title>",
           "<style>body{font-family:sans-serif;max-width:70em;margin:1em auto;padding:0 1em}"
           "section{border-top:1px solid #ccc;margin-top:1.5em}"
           "figure{display:inline-block;margin:.5em 1em .5em 0;vertical-align:top}"
           "figure img{max-width:100%;width:60em;border:1px solid #ccc;background:white}"
           "code{background:#f3f3f3}</style>", "</head>", "<body>",
           "<h1>VELM example job</h1>",
           "<p>The kit's commands on the example road and its data. Each step names the "
           "kit's commands, shows its figures and plots, and links the files it wrote and its "
           "whole transcript.</p>", "<ol>"]
    blocks = read(manifest)
    for n, b in enumerate(blocks, 1):
        out.append(f'<li><a href="#step{n}">{e(b["title"])}</a></li>')
    out.append("</ol>")
    for n, b in enumerate(blocks, 1):
        out.append(f'<section id="step{n}">')
        out.append(f"<h2>{n}. {e(b['title'])}</h2>")
        out.append(f"<p>{e(b['sentence'])}</p>")
        out.append(f"<p>Commands: <code>{e(b['commands'])}</code></p>")
        if b["figures"]:
            out.append("<ul>" + "".join(f"<li>{e(f)}</li>" for f in b["figures"]) + "</ul>")
        for path in b["files"]:
            if path.lower().endswith(".svg"):
                rel = urllib.parse.quote(os.path.relpath(path, root))
                out.append(f'<figure><a href="{e(rel)}"><img src="{e(rel)}" alt="plot {e(os.path.basename(path))}">'
                           f"</a><figcaption>{e(os.path.relpath(path, root))}</figcaption></figure>")
        if b["files"]:
            out.append("<p>Files:</p><ul>" + "".join(f"<li>{kind(p)}: {link(p)}</li>" for p in b["files"]) + "</ul>")
        if b["transcripts"]:
            out.append("<p>Transcript: " + ", ".join(link(p) for p in b["transcripts"]) + "</p>")
        out.append("</section>")
    out += ["</body>", "</html>", ""]
    with open(page, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: page.py MANIFEST PAGE")
    main(sys.argv[1], sys.argv[2])
