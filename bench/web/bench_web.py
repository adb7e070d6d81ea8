#!/usr/bin/python3
"""The browser edition's figures: the site's transfer size (each file gzip'd), the first
paint in headless Chromium against a floor page, "出题" with the repaint after it, and
Lighthouse's mobile preset (its performance score, Total Blocking Time, paints and layout
shift; Lighthouse pinned in bench/web/package.json, installed by scripts/bootstrap --bench).
Usage: bench_web.py SITE_DIR; prints a table in the style of bench/README.md."""

import base64
import gzip
import json
import os
import re
import subprocess
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

RUNS = 15
SOUND_RUNS = 7
LIGHTHOUSE_RUNS = 3
LIGHTHOUSE = os.path.join(HERE, "node_modules", ".bin", "lighthouse")
CHROME_FLAGS = ("--headless=new --no-sandbox --disable-background-networking "
                "--disable-component-update --disable-sync --no-first-run --disable-quic")
QUESTIONS = 200
BACKGROUND = os.path.join(HERE, "..", "..", "resources", "assets", "background.jpg")

# The first contentful paint, once the page has one.
FIRST_PAINT = """
const done = arguments[arguments.length - 1];
const look = () => {
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  if (paint && document.fonts.status === 'loaded') done(paint.startTime);
  else setTimeout(look, 20);
};
look();
"""

# "出题" and the page's share of the repaint: from the click until style and layout are
# done (forced at once), one question a frame. Rasterising is the compositor's, on its own
# thread, and waiting for the next frame would only measure the frame rate.
QUESTION = """
const done = arguments[arguments.length - 1];
const times = [];
const one = () => {
  const start = performance.now();
  btn2.click();
  document.getElementById('form').getBoundingClientRect();
  getComputedStyle(lbl1).fontSize;
  times.push(performance.now() - start);
  if (times.length < arguments[0]) requestAnimationFrame(one); else done(times);
};
one();
"""


# When the first pick's sound reaches the output: the click on an answer, then the moment
# the context's output timestamps pass the time the sound was started at.
SOUND_OUT = """
window.pickAt = null;
window.heard = null;
addEventListener('click', (e) => {
  if (pickAt === null && e.target.closest('#rg3')) pickAt = performance.now();
}, true);
const begin = AudioBufferSourceNode.prototype.start;
AudioBufferSourceNode.prototype.start = function (...args) {
  const started = begin.apply(this, args);
  if (this.buffer.length > 1 && heard === null) {
    const context = this.context, at = context.currentTime;
    heard = 0;
    const look = () => {
      const out = context.getOutputTimestamp();
      if (context.state === 'running' && out.contextTime > at)
        heard = out.performanceTime - (out.contextTime - at) * 1000;
      else setTimeout(look, 2);
    };
    look();
  }
  return started;
};
"""


def first_sound_delays(driver, url, ask_first):
    """The first pick's sound, after a tap on "出题" or as the page's first tap."""
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
    delays = []
    for _ in range(SOUND_RUNS):
        driver.get(url)
        WebDriverWait(driver, 20).until(
            lambda d: d.execute_script("return !app.classList.contains('waiting')"))
        time.sleep(0.5)  # the sounds decoded, as a child's first look at the page allows
        if ask_first:
            driver.find_element(By.ID, "btn2").click()
            time.sleep(0.5)
        driver.find_elements(By.CSS_SELECTOR, "#rg3 label")[0].click()
        WebDriverWait(driver, 10).until(lambda d: d.execute_script("return heard > 0"))
        delays.append(driver.execute_script("return heard - pickAt"))
    return delays


def transfer_size(site):
    total = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            total += len(gzip.compress(f.read(), 9))
    return total


def first_paints(driver, url):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    driver.get(url)
    return driver.execute_async_script(FIRST_PAINT)


def lighthouse(url):
    """Lighthouse's mobile preset (a slow phone on a slow network, simulated) on a fresh
    profile: the performance score and the audits' figures in ms (layout shift unitless)."""
    out = subprocess.run(
        [LIGHTHOUSE, url, "--only-categories=performance", "--output=json", "--quiet",
         "--chrome-flags=" + CHROME_FLAGS],
        env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"), check=True,
        capture_output=True, text=True).stdout
    report = json.loads(out)
    audits = report["audits"]
    figures = {"score": report["categories"]["performance"]["score"] * 100}
    for audit in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                  "cumulative-layout-shift", "interactive"):
        figures[audit] = audits[audit]["numericValue"]
    return figures


def row(name, unit, values, target=""):
    values = [values] if not isinstance(values, list) else values
    cells = [statistics.median(values), min(values), max(values)]
    print("| %-40s | %-5s | %8.3g | %8.3g | %8.3g | %-14s |" % ((name, unit) + tuple(cells)
                                                              + (target,)))


def main():
    import test_page as pages
    site = sys.argv[1]
    root = tempfile.mkdtemp(prefix="tolvi-bench-")
    shutil.copytree(site, root, dirs_exist_ok=True)
    shutil.copyfile(os.path.join(HERE, "floor.html"), os.path.join(root, "floor.html"))
    shutil.copyfile(BACKGROUND, os.path.join(root, "floor-background.jpg"))
    # The floor shows the first screen's part of the Song face, which the page carries inside
    # its style sheet, as a file under the name it had before names got hashes.
    sheet = next(n for n in os.listdir(site) if n.startswith("style.") and n.endswith(".css"))
    with open(os.path.join(site, sheet), encoding="utf-8") as f:
        face = re.search(r'url\("data:font/woff2;base64,([^"]+)"\)', f.read()).group(1)
    with open(os.path.join(root, "song.woff2"), "wb") as f:
        f.write(base64.b64decode(face))
    server = pages.Server(root)
    profile = tempfile.mkdtemp(prefix="tolvi-chromium-")
    driver = pages.chromium(profile)
    driver.set_script_timeout(120)
    try:
        page, floor = [], []
        first_paints(driver, server.url + "floor.html")  # the browser's own warm-up
        for _ in range(RUNS):
            page.append(first_paints(driver, server.url))
            floor.append(first_paints(driver, server.url + "floor.html"))
        ratios = [p / f for p, f in zip(page, floor)]
        driver.get(server.url)
        while driver.execute_script("return app.classList.contains('waiting')"):
            time.sleep(0.1)  # until the program has taken the first screen over
        time.sleep(1)
        asks = driver.execute_async_script(QUESTION, QUESTIONS)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SOUND_OUT})
        sound_after_ask = first_sound_delays(driver, server.url, True)
        sound_first = first_sound_delays(driver, server.url, False)
        driver.quit()
        driver = None
        audits = [lighthouse(server.url) for _ in range(LIGHTHOUSE_RUNS)]
    finally:
        if driver:
            driver.quit()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(root, ignore_errors=True)

    size = transfer_size(site) / 1024
    print("| measure                                  | unit  |   median |      min |      max | target         |")
    print("|------------------------------------------|-------|----------|----------|----------|----------------|")
    row("site transfer size, files gzip'd", "KiB", size,
        "<= 256 " + ("met" if size <= 256 else "MISSED"))
    row("first contentful paint: page", "ms", page)
    row("first contentful paint: floor", "ms", floor)
    ratio = statistics.median(ratios)
    row("first contentful paint: page/floor", "x", ratios,
        "<= 1.2 " + ("met" if ratio <= 1.2 else "MISSED"))
    ask = statistics.median(asks)
    row("出题 + style and layout", "ms", asks, "< 4 " + ("met" if ask < 4 else "MISSED"))
    for name, delays in (("first pick's sound, 出题 tapped before", sound_after_ask),
                         ("first pick's sound, the page's first tap", sound_first)):
        row(name, "ms", delays, "<= 100 " + ("met" if max(delays) <= 100 else "MISSED"))
    figures = lambda name: [a[name] for a in audits]
    score = statistics.median(figures("score"))
    row("Lighthouse mobile: performance", "", figures("score"),
        ">= 95 " + ("met" if score >= 95 else "MISSED"))
    blocking = statistics.median(figures("total-blocking-time"))
    row("Lighthouse mobile: total blocking time", "ms", figures("total-blocking-time"),
        "<= 200 " + ("met" if blocking <= 200 else "MISSED"))
    for name, unit in (("first-contentful-paint", "ms"), ("largest-contentful-paint", "ms"),
                       ("interactive", "ms"), ("cumulative-layout-shift", "")):
        row("Lighthouse mobile: " + name.replace("-", " "), unit, figures(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
