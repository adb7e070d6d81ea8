#!/usr/bin/python3
"""Rebuilds every picture and sound in resources/assets/, byte for byte, and the icon
theme's PNGs in packaging/icons/ beside icon-32.png.

Run with Debian's /usr/bin/python3 (needs python3-pil). The output is committed,
so the build never runs this script; rerun it only after changing a drawing.
Everything is deterministic: fixed seeds, no timestamps, no fonts.
"""

import io
import math
import os
import random
import struct
import sys
import wave

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "assets")
PREVIEW = "/tmp/assets-preview"
SHARP = "sharp"  # the larger pictures, under OUT
DESKTOP = "desktop"  # what only the desktop programs carry, under OUT
ICONS = os.path.join(HERE, "..", "packaging", "icons")

WHITE = (255, 255, 255)
RED = (255, 0, 0)


# ---------------------------------------------------------------- helpers


def supersampled(size, factor, mode="L", background=0):
    """A canvas `factor` times larger than `size`, drawn on at high resolution."""
    w, h = size
    img = Image.new(mode, (w * factor, h * factor), background)
    return img, ImageDraw.Draw(img)


def thick_polyline(draw, points, width, fill, scale):
    """A polyline with round joints and caps, points in final-pixel units."""
    pts = [(x * scale, y * scale) for x, y in points]
    w = width * scale
    draw.line(pts, fill=fill, width=int(round(w)))
    r = w / 2
    for x, y in pts:
        draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def info_header(width, height, bits, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size,
                       2835, 2835, colours, 0)


def pack_4bit_rows(indices, width, height):
    """Bottom-up rows of 4-bit indices, each row padded to 4 bytes."""
    stride = ((width * 4 + 31) // 32) * 4
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            v = indices[y * width + x]
            if x % 2 == 0:
                row[x // 2] |= v << 4
            else:
                row[x // 2] |= v
        out += row
    return bytes(out)


def palette_bytes(colours):
    colours = list(colours) + [(0, 0, 0)] * (16 - len(colours))
    return b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in colours)


def nearest(colour, palette):
    best, best_d = 0, None
    for i, p in enumerate(palette):
        d = sum((a - b) ** 2 for a, b in zip(colour, p))
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def save_preview(name, img, scale):
    os.makedirs(PREVIEW, exist_ok=True)
    if img.mode == "RGBA":
        # A checkerboard shows where the picture is see-through.
        board = Image.new("RGBA", img.size, (255, 255, 255, 255))
        px = board.load()
        for y in range(img.size[1]):
            for x in range(img.size[0]):
                if (x // 4 + y // 4) % 2:
                    px[x, y] = (220, 220, 220, 255)
        img = Image.alpha_composite(board, img)
    img.convert("RGB").resize((img.size[0] * scale, img.size[1] * scale),
                              Image.NEAREST).save(os.path.join(PREVIEW, name + ".png"))


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")


# ---------------------------------------------------------------- yes / no marks

# Coverage steps from white ground to pure red; the in-between ones smooth the edges.
MARK_LEVELS = [0.0, 0.25, 0.5, 0.75, 1.0]
MARK_PALETTE = [(255, round(255 * (1 - c)), round(255 * (1 - c))) for c in MARK_LEVELS]


def mark_mask(strokes, scale=1):
    """The mark's coverage, 80 x 80 pixels times `scale`."""
    size, ss = 80 * scale, 8
    mask, draw = supersampled((size, size), ss)
    for points in strokes:
        thick_polyline(draw, [(x * scale, y * scale) for x, y in points], 12 * scale, 255, ss)
    return mask.reduce(ss)


def mark_dib(strokes, preview_name):
    size = 80
    cover = list(mark_mask(strokes).getdata())
    indices = []
    for i, c in enumerate(cover):
        level = min(range(len(MARK_LEVELS)), key=lambda k: abs(MARK_LEVELS[k] - c / 255))
        if i >= size * (size - 1):
            level = 0  # the see-through colour is read from the bottom-left pixel
        indices.append(level)
    preview = Image.new("RGB", (size, size))
    preview.putdata([MARK_PALETTE[i] for i in indices])
    save_preview(preview_name, preview, 4)
    pixels = pack_4bit_rows(indices, size, size)
    return info_header(size, size, 4, len(pixels), 16) + palette_bytes(MARK_PALETTE) + pixels


YES_STROKES = [[(15, 43), (32, 60), (65, 19)]]
NO_STROKES = [[(20, 20), (60, 60)], [(60, 20), (20, 60)]]
# The box the browser edition shows a mark in, the mark at its top-left corner.
FEEDBACK_BOX = (89, 81)


def yes_mark():
    return mark_dib(YES_STROKES, "yes")


def no_mark():
    return mark_dib(NO_STROKES, "no")


def mark_png(strokes, scale):
    """The mark for screens of `scale` pixels per CSS pixel: red on see-through, in the
    feedback box's size."""
    mask = mark_mask(strokes, scale)
    img = Image.new("RGBA", (FEEDBACK_BOX[0] * scale, FEEDBACK_BOX[1] * scale), RED + (0,))
    alpha = Image.new("L", img.size, 0)
    alpha.paste(mask, (0, 0))
    img.putalpha(alpha)
    return png_bytes(img)


# ---------------------------------------------------------------- light bulb


def light_bulb_image(scale=1):
    w, h, ss = 26, 32, 8
    img, d = supersampled((w * scale, h * scale), ss, "RGB", WHITE)

    def s(*v):
        return [c * ss * scale for c in v]

    glass, rim = (255, 222, 60), (226, 150, 0)
    # Glass: a round top narrowing into a neck, outlined in deep orange.
    for colour, grow in ((rim, 1.1), (glass, 0.0)):
        d.ellipse(s(13 - 9.5 - grow, 11 - 9.5 - grow, 13 + 9.5 + grow, 11 + 9.5 + grow),
                  fill=colour)
        d.polygon([tuple(s(x, y)) for x, y in
                   ((7.2 - grow, 16), (18.8 + grow, 16), (17 + grow, 22.5), (9 - grow, 22.5))],
                  fill=colour)
    # A glowing filament and a shine make it read as a lit bulb.
    d.line([tuple(s(x, y)) for x, y in ((10.5, 20.5), (10.5, 14), (12, 12), (13, 14),
                                        (14, 12), (15.5, 14), (15.5, 20.5))],
           fill=(240, 120, 0), width=int(1.2 * ss * scale), joint="curve")
    d.ellipse(s(6.5, 5, 10.5, 10), fill=(255, 250, 215))
    # Screw base: grey bands with dark grooves, and a dark contact at the bottom.
    grey, groove = (170, 172, 178), (100, 102, 110)
    d.rounded_rectangle(s(8.5, 22, 17.5, 28.5), radius=1.2 * ss * scale, fill=groove)
    d.rounded_rectangle(s(9.3, 22.6, 16.7, 27.8), radius=0.8 * ss * scale, fill=grey)
    for y in (24.3, 26.1):
        d.line([tuple(s(9, y)), tuple(s(17, y))], fill=groove, width=int(0.8 * ss * scale))
    d.pieslice(s(10.5, 26.5, 15.5, 31.2), 0, 180, fill=(70, 72, 80))
    return img.reduce(ss)


def light_bulb():
    w, h = 26, 32
    img = light_bulb_image()
    save_preview("light", img, 8)

    stride = (w * 3 + 3) // 4 * 4
    px = img.load()
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = px[x, y]
            row += bytes((b, g, r))
        pixels += row + bytes(stride - len(row))
    header = info_header(w, h, 24, len(pixels), 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 54)
    return file_header + header + bytes(pixels)


# ---------------------------------------------------------------- sounds


def render(rate, count, voices, peak_dbfs=-3.0, edge=0.004):
    """Sum of voices (functions of time in seconds), scaled to the given peak,
    with a short fade at both ends and true silence in the last samples."""
    samples = []
    for n in range(count):
        t = n / rate
        samples.append(sum(v(t) for v in voices))
    fade = int(edge * rate)
    for i in range(fade):
        g = 0.5 - 0.5 * math.cos(math.pi * i / fade)
        samples[i] *= g
        samples[count - 1 - i] *= g
    peak = max(abs(x) for x in samples)
    gain = 10 ** (peak_dbfs / 20) / peak
    return [x * gain for x in samples]


def bell(freq, start, decay, partials):
    """A struck note: fast attack, exponential decay, a few soft partials."""
    attack = 0.006

    def voice(t):
        t -= start
        if t < 0:
            return 0.0
        env = math.exp(-t / decay) * (min(1.0, t / attack))
        return env * sum(a * math.sin(2 * math.pi * freq * k * t) * math.exp(-t * (k - 1) * 3)
                         for k, a in partials)
    return voice


def right_chime():
    rate, count = 11025, 11036
    partials = [(1, 1.0), (2, 0.28), (3, 0.08)]
    voices = [bell(1046.50, 0.010, 0.18, partials),   # C6
              bell(1318.51, 0.130, 0.18, partials),   # E6
              bell(1567.98, 0.250, 0.17, partials)]   # G6
    # The tail is long enough that the bell has died away before the final fade.
    samples = render(rate, count, voices, edge=0.06)
    data = bytes(max(0, min(255, 128 + round(x * 127))) for x in samples)
    return wav(rate, 1, data)


def soft_note(freq, start, length, glide=0.0):
    """A warm hummed note: rounded swell, a little vibrato, a slight pitch fall."""

    def voice(t):
        t -= start
        if t < 0 or t > length:
            return 0.0
        env = math.sin(math.pi * min(1.0, t / 0.05) / 2) ** 2
        env *= math.sin(math.pi * min(1.0, (length - t) / (length * 0.55)) / 2) ** 2
        phase = 2 * math.pi * (freq * t - glide * freq * t * t / (2 * length))
        phase += 0.25 * math.sin(2 * math.pi * 5.5 * t)
        return env * (math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase))
    return voice


def wrong_uh_oh():
    rate, count = 16000, 27390 // 2
    voices = [soft_note(392.00, 0.02, 0.30),            # G4 "uh"
              soft_note(311.13, 0.38, 0.42, glide=0.05)]  # E-flat4 "oh", sagging a bit
    samples = render(rate, count, voices)
    data = b"".join(struct.pack("<h", round(x * 32767)) for x in samples)
    return wav(rate, 2, data)


def wav(rate, width, frames):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(frames)
    return buf.getvalue()


# ---------------------------------------------------------------- background


# The question area that the browser edition stretches the background over.
BACKGROUND_SHOWN = (439, 319)


class Scaled:
    """ImageDraw with coordinates in the 400 x 300 design, drawn sx, sy times larger."""

    def __init__(self, img, sx, sy):
        self.d, self.sx, self.sy = ImageDraw.Draw(img), sx, sy

    def xy(self, points):
        if isinstance(points[0], tuple):
            return [(x * self.sx, y * self.sy) for x, y in points]
        return [v * (self.sx if i % 2 == 0 else self.sy) for i, v in enumerate(points)]

    def ellipse(self, box, fill):
        self.d.ellipse(self.xy(box), fill=fill)

    def polygon(self, points, fill):
        self.d.polygon(self.xy(points), fill=fill)

    def line(self, points, fill, width):
        self.d.line(self.xy(points), fill=fill, width=max(1, round(width * self.sx)))


def background_image(sx=1, sy=1):
    """The background: the 400 x 300 design at sx, sy times its size. At 1 x 1 it is drawn
    pixel by pixel as it always was; larger, its grain comes from a generator of its own so
    that the grass and the flowers fall where they fall at 1 x 1."""
    w, h = 400, 300
    W, H = round(w * sx), round(h * sy)
    rnd = random.Random(20240611)
    grain = rnd if (sx, sy) == (1, 1) else random.Random(20240611 + W)
    img = Image.new("RGB", (W, H))
    px = img.load()
    top, horizon = (196, 226, 248), (238, 247, 252)
    for y in range(H):
        f = min(1.0, y / sy / 150)
        c = tuple(round(a + (b - a) * f) for a, b in zip(top, horizon))
        for x in range(W):
            px[x, y] = c
    d = Scaled(img, sx, sy)

    # A pale sun and two small clouds keep to the top of the sky.
    for r, c in ((34, (250, 244, 214)), (26, (253, 236, 170)), (20, (255, 226, 120))):
        d.ellipse((352 - r, 40 - r, 352 + r, 40 + r), fill=c)
    for cx, cy, k in ((70, 34, 1.0), (200, 22, 0.75)):
        for dx, dy, r in ((-18, 6, 12), (0, 0, 17), (18, 5, 13), (-6, 9, 12), (9, 10, 12)):
            r *= k
            d.ellipse((cx + dx * k - r, cy + dy * k - r, cx + dx * k + r, cy + dy * k + r),
                      fill=(252, 253, 255))

    def hill(base, amp, waves, phase, colour):
        pts = [(x, base + amp * sum(math.sin(x / wl + phase * i) / (i + 1)
                                    for i, wl in enumerate(waves))) for x in range(-2, w + 3, 2)]
        d.polygon(pts + [(w + 2, h), (-2, h)], fill=colour)

    hill(138, 10, (70, 33), 1.3, (214, 236, 206))   # far, bluish and pale
    hill(168, 12, (90, 41), 0.4, (192, 226, 164))   # middle
    hill(214, 9, (120, 52), 2.1, (150, 206, 112))   # the meadow
    img = img.filter(ImageFilter.GaussianBlur(0.8 * sx))
    px = img.load()

    # Grain: barely there in the sky, stronger in the grass. Larger, it keeps the design's
    # grain size, which a dense screen shows as the 1x one looks and JPEG keeps small.
    if grain is rnd:
        for y in range(h):
            amp = 1.5 if y < 130 else (3.0 if y < 200 else 9.0)
            for x in range(w):
                n = rnd.uniform(-amp, amp)
                px[x, y] = tuple(max(0, min(255, round(v + n))) for v in px[x, y])
    else:
        noise = Image.new("L", (w, h))
        for y in range(h):
            amp = 1.5 if y < 130 else (3.0 if y < 200 else 9.0)
            for x in range(w):
                noise.putpixel((x, y), round(128 + grain.uniform(-amp, amp)))
        noise = noise.resize((W, H), Image.BILINEAR).load()
        for y in range(H):
            for x in range(W):
                n = noise[x, y] - 128
                px[x, y] = tuple(max(0, min(255, v + n)) for v in px[x, y])
        for _ in range(w * h):
            rnd.random()
    d = Scaled(img, sx, sy)

    # Grass blades in the meadow.
    for _ in range(1400):
        x = rnd.uniform(0, w)
        y = rnd.uniform(222, h + 4)
        length = rnd.uniform(4, 9) * (0.6 + 0.6 * (y - 222) / 80)
        lean = rnd.uniform(-2.5, 2.5)
        shade = rnd.choice([(112, 178, 80), (130, 192, 92), (170, 222, 130), (98, 164, 70)])
        d.line([(x, y), (x + lean, y - length)], fill=shade, width=1)

    # Small flowers scattered along the bottom, in child-friendly colours.
    petals = [(255, 140, 170), (255, 214, 60), (255, 255, 255), (186, 140, 235), (255, 160, 90)]
    for _ in range(34):
        x = rnd.uniform(6, w - 6)
        y = rnd.uniform(250, h - 4)
        r = rnd.uniform(2.6, 4.0) * (0.8 + 0.4 * (y - 250) / 50)
        colour = rnd.choice(petals)
        d.line([(x, y), (x + rnd.uniform(-1, 1), y + 7)], fill=(86, 150, 60), width=1)
        for k in range(5):
            a = 2 * math.pi * k / 5 + rnd.uniform(0, 1)
            px_, py_ = x + r * math.cos(a), y + r * math.sin(a)
            d.ellipse((px_ - r * 0.7, py_ - r * 0.7, px_ + r * 0.7, py_ + r * 0.7), fill=colour)
        c = r * 0.55
        d.ellipse((x - c, y - c, x + c, y + c), fill=(250, 190, 30) if colour != (255, 214, 60)
                  else (230, 110, 40))
    return img


def jpeg_near(img, wanted, name, subsamplings=(0, 1, 2), qualities=range(60, 97),
              compact=False):
    """The encoding that lands closest to the wanted size; compact ones are progressive
    with optimised tables."""
    best = None
    for sub in subsamplings:
        for q in qualities:
            buf = io.BytesIO()
            img.save(buf, "JPEG", quality=q, subsampling=sub, optimize=compact, progressive=compact)
            size = len(buf.getvalue())
            if best is None or abs(size - wanted) < abs(best[0] - wanted):
                best = (size, q, sub, buf.getvalue())
    print(f"{name}: quality {best[1]}, subsampling {best[2]}")
    return best[3]


def background():
    img = background_image()
    save_preview("background", img, 1)
    return jpeg_near(img, 44000, "background")


def background_jpeg(scale, wanted):
    """The background for screens of `scale` pixels per CSS pixel, in the size it is shown."""
    w, h = BACKGROUND_SHOWN
    img = background_image(w * scale / 400, h * scale / 300)
    return jpeg_near(img, wanted, f"background@{scale}x", subsamplings=(2,),
                     qualities=range(30, 90), compact=True)


# ---------------------------------------------------------------- button glyph


def pencil_glyph_image(scale=1):
    size, ss = 24 * scale, 8 * scale
    img = Image.new("RGBA", (size * 8, size * 8), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # The pencil lies from its tip at the lower left to its eraser at the upper right.
    tip = (3.0, 21.0)
    ux, uy = math.sqrt(0.5), -math.sqrt(0.5)   # along the pencil
    vx, vy = math.sqrt(0.5), math.sqrt(0.5)    # across it
    half = 3.6

    def at(u, v):
        return ((tip[0] + ux * u + vx * v) * ss, (tip[1] + uy * u + vy * v) * ss)

    outline = (90, 62, 40, 255)
    o = 0.9
    length = 23.5
    # Dark silhouette first, then the coloured parts inside it.
    d.polygon([at(-o * 1.4, 0), at(6, -half - o), at(length + o, -half - o),
               at(length + o, half + o), at(6, half + o)], fill=outline)
    d.polygon([at(0.4, 0), at(6, -half), at(6, half)], fill=(246, 206, 150, 255))   # wood
    d.polygon([at(0.4, 0), at(2.4, -half * 0.36), at(2.4, half * 0.36)], fill=outline)  # lead
    d.polygon([at(6, -half), at(18, -half), at(18, half), at(6, half)], fill=(255, 196, 32, 255))
    d.polygon([at(6, -half * 0.33), at(18, -half * 0.33), at(18, half * 0.33),
               at(6, half * 0.33)], fill=(255, 220, 90, 255))   # shine down the middle
    d.polygon([at(18, -half), at(20.3, -half), at(20.3, half), at(18, half)],
              fill=(178, 182, 190, 255))   # metal band
    d.polygon([at(20.3, -half), at(length, -half), at(length, half), at(20.3, half)],
              fill=(255, 128, 160, 255))   # eraser
    # A little sparkle says "something new".
    cx, cy, r = 5.0 * ss, 5.0 * ss, 4.2 * ss
    star = []
    for k in range(8):
        rr = r if k % 2 == 0 else r * 0.3
        a = math.pi / 4 * k
        star.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(star, fill=(255, 170, 0, 255))
    return img.resize((size, size), Image.BOX)


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def pencil_glyph():
    img = pencil_glyph_image()
    save_preview("glyph", img, 8)
    return png_bytes(img)


# ---------------------------------------------------------------- program icon

ICON_PALETTE = [
    (0, 0, 0),          # see-through (the mask decides)
    (38, 110, 214),     # tile
    (24, 78, 168),      # tile rim
    (255, 255, 255),    # digits
    (255, 214, 40),     # plus sign
    (96, 150, 226), (170, 198, 240),    # tile blended into white
    (100, 150, 160), (180, 184, 110),   # tile blended into yellow
    (31, 94, 191),      # tile blended into its rim
]


def icon_design(size, ss=8):
    """The icon's drawing at size x size pixels, RGBA, see-through around the tile."""
    img, d = supersampled((size, size), ss, "RGBA", (0, 0, 0, 0))
    unit = size * ss / 32

    def s(*v):
        return [c * unit for c in v]

    d.rounded_rectangle(s(1, 1, 31, 31), radius=7 * unit, fill=ICON_PALETTE[2])
    d.rounded_rectangle(s(2.2, 2.2, 29.8, 29.8), radius=6 * unit, fill=ICON_PALETTE[1])

    def one(x):
        d.rectangle(s(x - 1.8, 8, x + 1.8, 24), fill=WHITE)
        d.polygon([tuple(s(*p)) for p in ((x + 1.8, 8), (x - 1, 8), (x - 4.5, 11.5),
                                          (x - 2.8, 13.5))], fill=WHITE)

    one(9)
    one(25.5)
    d.rectangle(s(12.4, 14.7, 19.6, 17.3), fill=ICON_PALETTE[4])
    d.rectangle(s(14.7, 12.4, 17.3, 19.6), fill=ICON_PALETTE[4])
    return img.resize((size, size), Image.BOX)


def program_icon():
    size = 32
    img = icon_design(size)

    indices, mask = [], []
    for r, g, b, a in img.getdata():
        if a < 128:
            indices.append(0)
            mask.append(1)
        else:
            indices.append(nearest((r, g, b), ICON_PALETTE[1:]) + 1)
            mask.append(0)
    preview = Image.new("RGBA", (size, size))
    preview.putdata([(0, 0, 0, 0) if m else ICON_PALETTE[i] + (255,)
                     for i, m in zip(indices, mask)])
    save_preview("icon", preview, 8)

    colour_rows = pack_4bit_rows(indices, size, size)
    mask_rows = bytearray()
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            bits = (bits << 1) | mask[y * size + x]
        mask_rows += struct.pack(">I", bits)
    image = (info_header(size, size * 2, 4, len(colour_rows) + len(mask_rows), 0)
             + palette_bytes(ICON_PALETTE) + colour_rows + bytes(mask_rows))
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


# Every size of the icon file beside the 32 x 32 one: the sizes Windows asks for at 100 %
# to 200 % (16, 20, 24, 32, 40, 48, 64), and 256 for the shell's largest views.
ICON_SIZES = (16, 20, 24, 40, 48, 64, 256)
# The sizes the icon theme's hicolor folders have, beside the scalable drawing.
HICOLOR_SIZES = (16, 22, 24, 36, 48, 64, 72, 96, 128, 192, 256, 512)


def true_colour_icon_image(size):
    """One image of an icon file: 32-bit BGRA rows with their alpha, and the AND mask
    set where the drawing is fully see-through."""
    img = icon_design(size)
    px = img.load()
    colour, mask = bytearray(), bytearray()
    mask_stride = (size + 31) // 32 * 4
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = px[x, y]
            colour += bytes((b, g, r, a))
            if a == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = info_header(size, size * 2, 32, len(colour) + len(mask), 0)
    return header + bytes(colour) + bytes(mask)


def program_icon_sizes(small_icon):
    """The icon file the desktop programs carry: the 32 x 32 16-colour image of
    program.ico, byte for byte and first, then every other size; 256 as PNG."""
    count, entry_size = 1 + len(ICON_SIZES), 16
    first = small_icon[6 + 16:]
    images = [(32, 16, 4, first)]
    for size in ICON_SIZES:
        if size == 256:
            images.append((size, 0, 32, png_bytes(icon_design(size))))
        else:
            images.append((size, 0, 32, true_colour_icon_image(size)))
    out = struct.pack("<HHH", 0, 1, count)
    offset = 6 + entry_size * count
    for size, colours, bits, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data),
                           offset)
        offset += len(data)
    return out + b"".join(data for *_, data in images)


def hicolor_icons():
    os.makedirs(ICONS, exist_ok=True)
    for size in HICOLOR_SIZES:
        data = png_bytes(icon_design(size))
        with open(os.path.join(ICONS, f"icon-{size}.png"), "wb") as f:
            f.write(data)
        print(f"packaging/icons/icon-{size}.png: {len(data)} bytes")


def main():
    os.makedirs(os.path.join(OUT, SHARP), exist_ok=True)
    os.makedirs(os.path.join(OUT, DESKTOP), exist_ok=True)
    write("yes.dib", yes_mark())
    write("no.dib", no_mark())
    write("light.bmp", light_bulb())
    write("right.wav", right_chime())
    write("wrong.wav", wrong_uh_oh())
    write("background.jpg", background())
    write("glyph.png", pencil_glyph())
    icon = program_icon()
    write("program.ico", icon)
    write(f"{DESKTOP}/program.ico", program_icon_sizes(icon))
    hicolor_icons()
    sharp_pictures()
    return 0


# Sizes of the larger backgrounds' encodings, in bytes: a dense screen hides JPEG's
# artefacts, and every visitor's browser keeps all of them offline.
SHARP_BACKGROUND_BYTES = {2: 23000, 3: 38000}


def sharp_pictures():
    """The pictures the browser edition shows on screens of two and three pixels per CSS
    pixel, drawn from the same shapes; the desktop programs carry them too, for screens
    scaled above 100 %."""
    for scale in (2, 3):
        write(f"{SHARP}/light@{scale}x.png", png_bytes(light_bulb_image(scale)))
        write(f"{SHARP}/glyph@{scale}x.png", png_bytes(pencil_glyph_image(scale)))
        write(f"{SHARP}/yes@{scale}x.png", mark_png(YES_STROKES, scale))
        write(f"{SHARP}/no@{scale}x.png", mark_png(NO_STROKES, scale))
        write(f"{SHARP}/background@{scale}x.jpg",
              background_jpeg(scale, SHARP_BACKGROUND_BYTES[scale]))


if __name__ == "__main__":
    sys.exit(main())
