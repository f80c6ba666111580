#!/usr/bin/env python3
"""The main window edit as a user might script it instead of the tool: read
the whole skin file, make the five replacements with str.replace, and write
it back through a temporary file in the same folder, moved over the old one.

Usage: python_peer.py FILE [fsync]   (with fsync, the new file is flushed
before it is moved, as the tool flushes its own)
"""
import os
import sys
import tempfile

ROWS = [
    ('<element name="image_ticker_tr" height_offset="-62"/>',
     '<element name="image_ticker_tr" height_offset="-00"/>'),
    ('<tr name="image_ticker_tr" height="62">', '<tr name="image_ticker_tr" height="00">'),
    ('<tr name="main_bottom_tr" height="18">', '<tr name="main_bottom_tr" height="00">'),
    ('<element name="info_message_panel" height_offset="-21"/>',
     '<element name="info_message_panel" height_offset="-00"/>'),
    ('<tr name="info_message_panel" height="21">', '<tr name="info_message_panel" height="00">'),
]


def main():
    path = sys.argv[1]
    flush = len(sys.argv) > 2 and sys.argv[2] == "fsync"
    with open(path, encoding="utf-16", newline="") as source:
        text = source.read()
    for pattern, replacement in ROWS:
        text = text.replace(pattern, replacement)
    handle, temporary = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(path)))
    with os.fdopen(handle, "w", encoding="utf-16", newline="") as target:
        target.write(text)
        if flush:
            target.flush()
            os.fsync(target.fileno())
    os.replace(temporary, path)


if __name__ == "__main__":
    main()
