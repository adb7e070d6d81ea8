#!/usr/bin/python3
"""Writes the browser edition's static site: the page and its loader, the compiled window,
the Song face cut down to the characters the page shows (with its licence), the manifest
with icons drawn from the program's icon design, and a service worker whose cache is named
by the hash of everything else."""

import argparse
import base64
import hashlib
import html.parser
import io
import re
import json
import os
import shutil
import subprocess
import sys

from fontTools import subset

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "resources"))
import generate_assets  # noqa: E402  (the icon's drawing)

SONG = "/usr/share/fonts/truetype/arphic/uming.ttc"
SONG_LICENCE = "/usr/share/doc/fonts-arphic-uming/copyright"
TILE = "#%02x%02x%02x" % generate_assets.ICON_PALETTE[1]


def shown_texts(texts_program):
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    out = subprocess.run(["node", "--no-experimental-fetch", texts_program], env=env,
                         check=True, capture_output=True, text=True).stdout
    lines = out.split("\n")
    caption, characters = lines[:2]
    said = dict(line.split("=", 1) for line in lines[2:] if line)
    return caption, "".join(sorted(set(characters))), said


def song_subset(characters, path):
    options = subset.Options()
    options.flavor = "woff2"
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(SONG, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    subset.save_font(font, path, options)


class ShownText(html.parser.HTMLParser):
    """The text of markup that shows: none inside hidden elements or a closed dialog."""

    VOID = {"img", "input", "br", "meta", "link"}

    def __init__(self, markup):
        super().__init__()
        self.text, self.hiding = [], 0
        self.feed(markup)

    def handle_starttag(self, tag, attrs):
        if tag in self.VOID:
            return
        if self.hiding or tag == "dialog" or "hidden" in dict(attrs):
            self.hiding += 1

    def handle_endtag(self, tag):
        if self.hiding and tag not in self.VOID:
            self.hiding -= 1

    def handle_data(self, data):
        if not self.hiding:
            self.text.append(data)


def unicode_range(characters):
    return ", ".join("U+%X" % ord(c) for c in sorted(characters))


def song_faces(characters, first_screen, staging):
    """The Song face in two parts: what the first screen shows (with every digit and sign an
    equation shows) as a data: address inside the style sheet, so that the first paint
    already shows it, and the rest (the menu's, the notices') as a file, loaded once the
    program runs. Returns the style sheet's @-names mapped to their values."""
    shown = set("".join(ShownText(first_screen).text))
    first = "".join(sorted(c for c in characters if c in shown or c in "0123456789?+-×÷="))
    rest = "".join(sorted(set(characters) - set(first)))
    faces = {}
    path = os.path.join(staging, "song.woff2")
    song_subset(first, path)
    faces["song-first"] = "data:font/woff2;base64," + base64.b64encode(read(path)).decode()
    faces["song-first-range"] = unicode_range(first)
    song_subset(rest, path)
    faces["song-rest-range"] = unicode_range(rest)
    return faces


def first_screen_markup(program, site):
    """The window as the program builds it, built under node with a document of its own: the
    page shows it before the program has loaded, and the program then takes it over. The
    pictures it shows are written beside it under names from their content."""
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    return subprocess.run(["node", "--no-experimental-fetch", program, site.staging], env=env,
                          check=True, capture_output=True, text=True).stdout.strip()


def png(image):
    data = io.BytesIO()
    image.save(data, "PNG", optimize=True)
    return data.getvalue()


def icons(out):
    from PIL import Image
    for size in (192, 512):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(png(generate_assets.icon_design(size, 2)))
    # A maskable icon is cut to any shape inside its middle 80%: the design sits in the
    # middle 70% on the tile's colour.
    size, inner = 512, 358
    tile = Image.new("RGBA", (size, size), generate_assets.ICON_PALETTE[1] + (255,))
    design = generate_assets.icon_design(inner, 2)
    tile.alpha_composite(design, ((size - inner) // 2, (size - inner) // 2))
    with open(os.path.join(out, "icon-maskable-512.png"), "wb") as f:
        f.write(png(tile))


def apple_touch_icon(out):
    """iOS puts its own rounded corners on the home-screen icon and paints what is
    see-through black: the design on an opaque tile of its own colour."""
    from PIL import Image
    size = 180
    tile = Image.new("RGBA", (size, size), generate_assets.ICON_PALETTE[1] + (255,))
    tile.alpha_composite(generate_assets.icon_design(size, 2))
    with open(os.path.join(out, "apple-touch-icon.png"), "wb") as f:
        f.write(png(tile.convert("RGB")))


def sharp_pictures(out, pictures):
    """The pictures for screens of two and three pixels per CSS pixel, which the window
    names beside its stored 1x ones, and the 1x background, which the module does not
    carry: the first screen shows it before the module has loaded. `pictures` is their
    paths from the asset list, separated by "|"."""
    for path in sorted(pictures.split("|")):
        shutil.copyfile(path, os.path.join(out, os.path.basename(path)))


def manifest(name, caption):
    return {
        "name": name,
        "short_name": name,
        "description": caption,
        "lang": "zh-CN",
        "dir": "ltr",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "any",
        "background_color": TILE,
        "theme_color": TILE,
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
        ],
    }


# Run as soon as the style sheet is there, long before the first screen is laid out: the
# part of the Song face inside it is then decoded in time for the first paint.
FONT_LOADER = "document.fonts.load('1em TolviSong', '0');"


def policy(scripts):
    """The page's Content-Security-Policy: the site's own files, the inline scripts by their
    hashes, the module compiled (wasm-unsafe-eval), the first screen's style attributes, the
    first screen's part of the Song face inside the style sheet, and the pictures the program
    draws (data: and blob: addresses)."""
    digests = " ".join("'sha256-%s'" % base64.b64encode(hashlib.sha256(s.encode()).digest())
                       .decode() for s in scripts)
    return "; ".join([
        "default-src 'self'",
        "script-src 'self' 'wasm-unsafe-eval' " + digests,
        "style-src 'self'",
        "style-src-attr 'unsafe-inline'",
        "font-src 'self' data:",
        "img-src 'self' data: blob:",
        "object-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])


def html_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def hashed_name(name, data):
    """The name with the content's hash before its extension: a host or a browser may cache
    it as long as it likes, since other content gets another name."""
    stem, dot, ext = name.partition(".")
    return "%s.%s.%s" % (stem, hashlib.sha256(data).hexdigest()[:10], ext)


def without_comments_css(text):
    """The style sheet without its comments and indentation: the first paint waits for it."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return "\n".join(line.strip() for line in text.splitlines() if line.strip()) + "\n"


def without_comment_lines_js(text):
    """The loader without its whole-line comments: it is part of the page the first paint
    waits for."""
    return "\n".join(line for line in text.splitlines() if not line.strip().startswith("//")) + "\n"


def with_names(text, names):
    """The text with each @name@ replaced by that file's hashed name."""
    for name, final in names.items():
        text = text.replace("@%s@" % name, final)
    return text


class Site:
    def __init__(self, staging):
        self.staging = staging
        self.names = {}

    def write(self, name, data):
        with open(os.path.join(self.staging, name), "wb") as f:
            f.write(data)

    def write_hashed(self, name, data, key=None):
        final = hashed_name(name, key if key is not None else data)
        self.names[name] = final
        self.write(final, data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    for arg in ("program", "texts", "first-screen", "sources", "pictures", "name", "out"):
        parser.add_argument("--" + arg, required=True)
    args = parser.parse_args()

    staging = args.out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    site = Site(staging)
    caption, characters, said = shown_texts(args.texts)

    # The script and its module share one name: a page never pairs one build's with another's.
    program = {name: read(os.path.join(args.program, name)) for name in ("tolvi.js", "tolvi.wasm")}
    key = program["tolvi.js"] + program["tolvi.wasm"]
    for name, data in program.items():
        site.write_hashed(name, data, key)
    first_screen = first_screen_markup(args.first_screen, site)
    faces = song_faces(characters, first_screen, staging)
    font = os.path.join(staging, "song.woff2")
    site.write_hashed("song.woff2", read(font))
    os.remove(font)
    style = with_names(read(os.path.join(args.sources, "style.css")).decode(), site.names)
    style = without_comments_css(with_names(style, faces))
    site.write_hashed("style.css", style.encode())

    loader = with_names(read(os.path.join(args.sources, "loader.js")).decode(), site.names)
    for name, text in said.items():
        loader = loader.replace(name, json.dumps(text, ensure_ascii=False))
    loader = without_comment_lines_js(loader).replace("</", "<\\/")
    page = read(os.path.join(args.sources, "index.html")).decode()
    page = with_names(page, site.names).replace("@CAPTION@", html_escape(caption))
    page = page.replace("@NO_SCRIPT@", html_escape(said["@NO_SCRIPT@"]))
    page = page.replace("@THEME@", TILE).replace("@FIRST_SCREEN@", first_screen)
    page = page.replace("@POLICY@", policy([FONT_LOADER, loader]))
    page = page.replace("@FONT_LOADER@", FONT_LOADER).replace("@LOADER@", loader)
    site.write("index.html", page.encode())
    shutil.copyfile(SONG_LICENCE, os.path.join(staging, "song-licence.txt"))
    icons(staging)
    apple_touch_icon(staging)
    sharp_pictures(staging, args.pictures)
    with open(os.path.join(staging, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest(args.name, caption), f, ensure_ascii=False, indent=1)

    files = sorted(os.listdir(staging))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + read(os.path.join(staging, name)))
    worker = read(os.path.join(args.sources, "sw.js")).decode()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    site.write("sw.js", worker.encode())

    shutil.rmtree(args.out, ignore_errors=True)
    os.rename(staging, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
