#!/usr/bin/env python3
"""Brings translations/orvel_pl.ts and orvel_de.ts up to date with the texts in the sources.

Runs lupdate (as the build does on its own copies) and carries its result into the tracked
catalogues without reordering them, so merges stay small:
- an entry that holds two source texts is split into one entry per text;
- entries whose text left the sources are removed;
- new texts are added at the end of their context; a text that only moved to another
  context keeps its translation, anything else is added unfinished for a translator
  (tst_catalogues fails until it is translated).

Usage: scripts/update-catalogues.py [--check]   (--check: change nothing, exit 1 when
the catalogues are not up to date)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ["base", "device", "service", "config", "analysis", "session", "app", "tables", "views"]
LANGUAGES = ["pl", "de"]


def lupdate():
    for name in ("lupdate-qt6", "lupdate", "/usr/lib/qt6/bin/lupdate"):
        found = shutil.which(name)
        if found:
            return found
    sys.exit("lupdate not found (scripts/deps.sh installs qt6-l10n-tools)")


def sources():
    files = []
    for d in SOURCE_DIRS:
        for folder, _, names in os.walk(os.path.join(ROOT, d)):
            files += [os.path.join(folder, n) for n in names if re.search(r"\.(cpp|h|ui)$", n)]
    return sorted(files)


MESSAGE = re.compile(r"( *)<message\b[^>]*>.*?</message>\n", re.S)
CONTEXT = re.compile(r"<context>\n\s*<name>(.*?)</name>\n(.*?)</context>\n", re.S)


def key_of(context, block):
    m = ET.fromstring(block)
    source = m.find("source")
    comment = m.find("comment")
    return (context, source.text or "", comment.text if comment is not None else "")


def translation_of(block):
    t = ET.fromstring(block).find("translation")
    return t


def split_damaged(text):
    """One entry per source text: "<source>a</source><translation>x</translation><source>b</source>..."."""
    def split(match):
        block = match.group(0)
        if block.count("<source>") < 2:
            return block
        indent = match.group(1)
        inner = re.findall(r"( *<source>.*?</source>\n(?: *<comment>.*?</comment>\n)?(?: *<translation\b.*?</translation>\n)?)",
                           block, re.S)
        return "".join(f"{indent}<message>\n{part}{indent}</message>\n" for part in inner)
    return MESSAGE.sub(split, text)


def messages(text):
    found = {}
    for c in CONTEXT.finditer(text):
        name = ET.fromstring(f"<n>{c.group(1)}</n>").text
        for m in MESSAGE.finditer(c.group(2)):
            found[key_of(name, m.group(0).strip())] = m.group(0)
    return found


def update(language, check):
    tracked = os.path.join(ROOT, "translations", f"orvel_{language}.ts")
    with open(tracked, encoding="utf-8") as f:
        original = f.read()
    text = split_damaged(original)
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, os.path.basename(tracked))
        with open(copy, "w", encoding="utf-8") as f:
            f.write(text)
        listing = os.path.join(tmp, "sources.lst")
        with open(listing, "w") as f:
            f.write("\n".join(sources()) + "\n")
        subprocess.run([lupdate(), "-silent", "-I", ROOT, "-locations", "none", "-no-ui-lines", "-no-obsolete",
                        "@" + listing, "-ts", copy], check=True)
        with open(copy, encoding="utf-8") as f:
            updated = messages(f.read())
    current = messages(text)
    gone = {k for k in current if k not in updated}
    new = [k for k in updated if k not in current]
    # A text that left one context and came to another keeps its translation.
    moved = {}
    for k in gone:
        moved.setdefault((k[1], k[2]), current[k])
    additions = {}
    for k in new:
        block = updated[k]
        earlier = moved.get((k[1], k[2]))
        if earlier is not None:
            old = re.search(r" *<translation\b.*?</translation>\n", earlier, re.S)
            block = re.sub(r" *<translation\b.*?</translation>\n", lambda _: old.group(0), block, count=1, flags=re.S)
        additions.setdefault(k[0], []).append(block)

    def rewrite(c):
        name = c.group(1)
        context = ET.fromstring(f"<n>{name}</n>").text
        body = MESSAGE.sub(lambda m: "" if key_of(context, m.group(0).strip()) in gone else m.group(0), c.group(2))
        body += "".join(additions.pop(context, []))
        return c.group(0)[:c.start(2) - c.start(0)] + body + "</context>\n"
    text = CONTEXT.sub(rewrite, text)
    for context, blocks in additions.items():
        name = context.replace("&", "&amp;").replace("<", "&lt;")
        text = text.replace("</TS>", f"<context>\n    <name>{name}</name>\n{''.join(blocks)}</context>\n</TS>", 1)
    unfinished = sum(1 for k in new if (k[1], k[2]) not in moved)
    changed = text != original
    print(f"orvel_{language}.ts: {len(gone)} removed, {len(new)} added ({unfinished} to translate)"
          + ("" if changed else ", up to date"))
    if changed and not check:
        with open(tracked, "w", encoding="utf-8") as f:
            f.write(text)
    return changed


def main():
    check = "--check" in sys.argv[1:]
    changed = [update(language, check) for language in LANGUAGES]
    return 1 if check and any(changed) else 0


if __name__ == "__main__":
    sys.exit(main())
