#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a shipped catalogue falls out of step with the texts of the sources:
a text missing, unfinished or left over; a translation that drops or adds a
placeholder (%1…%99) or the count (%n); or a desktop entry without its texts in a
catalogue's language.

Usage: check_catalogues.py LUPDATE SOURCE_DIR CATALOGUE_DIR DESKTOP_ENTRY...
The catalogues are lumora_<lang>.ts; lumora_en.ts holds only the plural forms."""
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d{1,2}|n)")
# Keys of a desktop entry that a user reads; Name is the program's own name.
DESKTOP_KEYS = ("GenericName", "Comment", "Keywords")


def messages(path):
    """{(context, source, disambiguation): message element} of a catalogue."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"), message.findtext("comment") or "")] = message
    return found


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text or ""))


def sources_catalogue(lupdate, source_dir, folder):
    files = sorted(os.path.join(root, name) for root, _, names in os.walk(source_dir)
                   for name in names if name.endswith((".qml", ".cpp", ".h")))
    listing = os.path.join(folder, "sources.txt")
    with open(listing, "w") as f:
        f.write("\n".join(files))
    path = os.path.join(folder, "sources.ts")
    subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-I", source_dir,
                    "@" + listing, "-ts", path], check=True, timeout=120)
    return messages(path)


def check_catalogue(path, wanted):
    problems = []
    shipped = messages(path)
    for key in sorted(wanted.keys() - shipped.keys()):
        problems.append("misses %r (context %s)" % (key[1], key[0]))
    for key in sorted(shipped.keys() - wanted.keys()):
        problems.append("holds %r, which no source has (context %s)" % (key[1], key[0]))
    for key in sorted(wanted.keys() & shipped.keys()):
        message = shipped[key]
        translation = message.find("translation")
        if translation.get("type"):
            problems.append("%r is %s" % (key[1], translation.get("type")))
            continue
        forms = [form.text for form in translation.findall("numerusform")] \
            if message.get("numerus") == "yes" else [translation.text]
        for form in forms:
            if not form:
                problems.append("%r has an empty translation" % key[1])
            elif placeholders(form) != placeholders(key[1]):
                problems.append("%r becomes %r: placeholders %s, not %s"
                                % (key[1], form, placeholders(form), placeholders(key[1])))
    return ["%s: %s" % (os.path.basename(path), problem) for problem in problems]


def check_desktop_entry(path, languages):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return ["%s: %s has no %s[%s]" % (os.path.basename(path), key, key, lang)
            for key in DESKTOP_KEYS if key in keys
            for lang in languages if not keys.get("%s[%s]" % (key, lang))]


def main(lupdate, source_dir, catalogue_dir, *desktop_entries):
    with tempfile.TemporaryDirectory() as folder:
        wanted = sources_catalogue(lupdate, source_dir, folder)
    plural = {key: message for key, message in wanted.items() if message.get("numerus") == "yes"}
    problems = []
    languages = []
    for path in sorted(glob.glob(os.path.join(catalogue_dir, "lumora_*.ts"))):
        lang = os.path.basename(path)[len("lumora_"):-len(".ts")]
        if lang == "en":
            problems += check_catalogue(path, plural)
        else:
            languages.append(lang)
            problems += check_catalogue(path, wanted)
    if not languages:
        problems.append("no catalogue in %s" % catalogue_dir)
    for entry in desktop_entries:
        problems += check_desktop_entry(entry, languages)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
