"""The main job's page read by an HTML parser: every file it links or shows exists,
every plot it links is shown as an image, and every drawing, plot, workbook, VOL list
and DA066 file in the job's folders is linked.

    check_page.py PAGE
"""
import html.parser
import os
import sys
import urllib.parse

# The kinds of file the job writes and never copies in.
WRITTEN = (".dxf", ".svg", ".xlsx", ".vol", ".066")


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.hrefs, self.images = [], []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "a" and "href" in attrs:
            self.hrefs.append(attrs["href"])
        if tag == "img":
            self.images.append(attrs.get("src", ""))


def main(page):
    root = os.path.dirname(os.path.abspath(page))
    parser = Links()
    with open(page, encoding="utf-8") as f:
        parser.feed(f.read())
    parser.close()
    problems = []
    local = lambda link: os.path.normpath(os.path.join(root, urllib.parse.unquote(link)))
    for link in parser.hrefs + parser.images:
        if link.startswith("#"):
            continue
        if urllib.parse.urlparse(link).scheme or link.startswith("/"):
            problems.append(f"{link}: not a link relative to the page")
        elif not os.path.isfile(local(link)):
            problems.append(f"{link}: no such file")
    shown = {local(src) for src in parser.images}
    if not shown:
        problems.append("the page shows no plot")
    for src in parser.images:
        if not src.endswith(".svg"):
            problems.append(f"{src}: an image that is not a plot")
    linked = {local(h) for h in parser.hrefs if not h.startswith("#")}
    for path in linked:
        if path.endswith(".svg") and path not in shown:
            problems.append(f"{os.path.relpath(path, root)}: a plot not shown as an image")
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if name.lower().endswith(WRITTEN) and path not in linked:
                problems.append(f"{os.path.relpath(path, root)}: written by the job but not linked")
    for p in problems:
        print(f"{page}: {p}", file=sys.stderr)
    print(f"{page}: {len(parser.hrefs)} links and {len(parser.images)} plots checked")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
