"""Builds the MSI from tolvi-math.wxs with wixl, Chinese texts and all, the same bytes each time.

Debian 12's wixl (msitools 0.101) cannot store a text that mixes ASCII with other characters:
it crashes on one, and leaves a Chinese-only one empty. So wixl gets the package with each
such text replaced by ASCII of the same length in code page 936, and the placeholders are
then overwritten in the finished file with the texts in that code page; the lengths the
string pool and the summary stream keep stay right. The database and the summary are marked
as code page 936. wixl also ignores the package code and the language it is given, and dates
the summary now: the summary gets PackageCode, Chinese as its language and the time
SOURCE_DATE_EPOCH when that is set.

    build-msi.py WXS OUTPUT FILES_DIR NAME=VALUE...

FILES_DIR holds the files the package takes (wixl finds files by relative names only); the
NAME=VALUE pairs are wixl's -D variables, PackageCode among them.
"""

import os
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

import olefile

CODE_PAGE = "cp936"
CODE_PAGE_NUMBER = 936
LANGUAGE = b"2052"


def placeholder(index, length):
    mark = f"~{index}~"
    if length < len(mark):
        raise SystemExit(f"build-msi: a text of {length} bytes is too short to stand in for")
    return (mark + "~" * length)[:length]


def with_placeholders(source, defines):
    """The package's source with every non-ASCII text, variables expanded, stood in for."""
    texts = {}

    def stand_in(match):
        text = re.sub(r"\$\(var\.(\w+)\)", lambda v: defines[v.group(1)], match.group(2))
        if text.isascii():
            return match.group(0)
        encoded = text.encode(CODE_PAGE)
        mark = texts.setdefault(text, placeholder(len(texts), len(encoded)).encode())
        return f'{match.group(1)}"{mark.decode()}"'

    source = re.sub(r"<!--.*?-->", "", source, flags=re.S)
    source = re.sub(r'(\w+=)"([^"]*)"', stand_in, source)
    if not source.isascii():
        raise SystemExit("build-msi: only attribute values may be other than ASCII")
    return source, {mark: text.encode(CODE_PAGE) for text, mark in texts.items()}


def stream_name(name):
    """A stream's name as MSI spells it: table streams are stored under an encoded name."""
    def letter(code):
        return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz._"[code]

    decoded = ""
    for char in name:
        code = ord(char)
        if code == 0x4840:
            decoded += "!"
        elif 0x3800 <= code < 0x4800:
            decoded += letter((code - 0x3800) & 0x3F) + letter(((code - 0x3800) >> 6) & 0x3F)
        elif 0x4800 <= code < 0x4840:
            decoded += letter(code - 0x4800)
        else:
            decoded += char
    return decoded


# The streams that hold the package's texts: the string pool's and the summary's.
TEXT_STREAMS = ("!_StringData", "\x05SummaryInformation")


def replace_in_streams(msi, replacements):
    found = set()
    with olefile.OleFileIO(msi, write_mode=True) as ole:
        for stream in ole.listdir(streams=True, storages=False):
            if stream_name(stream[-1]) not in TEXT_STREAMS:
                continue
            data = ole.openstream(stream).read()
            patched = data
            for mark, text in replacements.items():
                if mark in patched:
                    patched = patched.replace(mark, text)
                    found.add(mark)
            if patched != data:
                ole.write_stream(stream, patched)
    missing = set(replacements) - found
    if missing:
        raise SystemExit(f"build-msi: texts not found in the package: {sorted(missing)}")


def summary_patched(data, package_code):
    """The summary property set with the code page, the package code, the language and the
    times set; every value keeps its size."""
    data = bytearray(data)
    section = struct.unpack_from("<I", data, 44)[0]
    count = struct.unpack_from("<I", data, section + 4)[0]
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    for index in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * index)
        at = section + offset
        kind = struct.unpack_from("<I", data, at)[0]
        if pid == 1 and kind == 2:  # code page, VT_I2
            struct.pack_into("<h", data, at + 4, CODE_PAGE_NUMBER)
        elif pid == 7 and kind == 30:  # template, "platform;language"
            length = struct.unpack_from("<I", data, at + 4)[0]
            template = bytes(data[at + 8:at + 8 + length - 1])
            platform = template.split(b";")[0]
            patched = platform + b";" + LANGUAGE
            if len(patched) != len(template):
                raise SystemExit(f"build-msi: unexpected template {template}")
            data[at + 8:at + 8 + len(patched)] = patched
        elif pid == 9 and kind == 30:  # revision number: the package code
            length = struct.unpack_from("<I", data, at + 4)[0]
            code = package_code.upper().encode()
            if len(code) != length - 1:
                raise SystemExit("build-msi: the package code is not a braced GUID")
            data[at + 8:at + 8 + len(code)] = code
        elif pid in (12, 13) and kind == 64 and epoch:  # created, saved: FILETIME
            struct.pack_into("<Q", data, at + 4, (int(epoch) + 11644473600) * 10**7)
    return bytes(data)


def mark_code_page(msi, package_code):
    with olefile.OleFileIO(msi, write_mode=True) as ole:
        for stream in ole.listdir(streams=True, storages=False):
            name = stream_name(stream[-1])
            if name == "!_StringPool":
                pool = bytearray(ole.openstream(stream).read())
                struct.pack_into("<H", pool, 0, CODE_PAGE_NUMBER)
                ole.write_stream(stream, bytes(pool))
            elif name == "\x05SummaryInformation":
                summary = ole.openstream(stream).read()
                ole.write_stream(stream, summary_patched(summary, package_code))


def main():
    wxs, output, files_dir, *pairs = sys.argv[1:]
    defines = dict(pair.split("=", 1) for pair in pairs)
    source, replacements = with_placeholders(pathlib.Path(wxs).read_text(encoding="utf-8"),
                                             defines)
    with tempfile.TemporaryDirectory() as work:
        ascii_wxs = pathlib.Path(work) / "package.wxs"
        ascii_wxs.write_text(source, encoding="ascii")
        command = ["wixl", "-a", "x64", "-o", str(pathlib.Path(output).resolve())]
        for pair in pairs:
            command += ["-D", pair]
        subprocess.run(command + [str(ascii_wxs)], cwd=files_dir, check=True)
    replace_in_streams(output, replacements)
    mark_code_page(output, defines["PackageCode"])


if __name__ == "__main__":
    main()
