#!/usr/bin/python3
"""A phone's first and repeat visit in headless Chromium: 390 x 844 at three device pixels
per CSS pixel with touch, the CPU four times slower, every answer of the host held 300-560 ms
as on a slow mobile network (DevTools' throttling would not slow the service worker's). For each visit: the first contentful paint, when the
touch layout first shows (the form as wide as the viewport), the layout shift summed over
every entry, and the longest main-thread task. Usage: bench_phone.py SITE_DIR [RUNS]."""

import functools
import http.server
import os
import random
import shutil
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

RECORDER = """
window.figures = {touchAt: null, shifted: 0, longest: 0};
new PerformanceObserver((l) => l.getEntries().forEach((e) => { figures.shifted += e.value; }))
  .observe({type: 'layout-shift', buffered: true});
new PerformanceObserver((l) => l.getEntries().forEach((e) => {
  figures.longest = Math.max(figures.longest, e.duration); })).observe({type: 'longtask', buffered: true});
const after = new MessageChannel();
after.port1.onmessage = () => {
  const form = document.getElementById('form');
  if (form && figures.touchAt === null && form.getBoundingClientRect().width === innerWidth)
    figures.touchAt = performance.now();
  if (figures.touchAt === null) requestAnimationFrame(() => after.port2.postMessage(0));
};
requestAnimationFrame(() => after.port2.postMessage(0));
"""


class SlowHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        time.sleep(random.uniform(0.3, 0.56))
        return super().send_head()

    def log_message(self, *args):
        pass


def visits(site, runs):
    import test_page as pages
    from selenium.webdriver.support.ui import WebDriverWait
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                            functools.partial(SlowHandler, directory=site))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % httpd.server_address[1]
    figures = {"first": [], "repeat": []}
    try:
        for _ in range(runs):
            profile = tempfile.mkdtemp(prefix="tolvi-chromium-")
            driver = pages.chromium(profile, 390, 844, 3, touch=True)
            try:
                driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
                for visit in ("first", "repeat"):
                    if visit == "first":
                        driver.get(url)
                    else:
                        WebDriverWait(driver, 60).until(lambda d: d.execute_script(
                            "return !!navigator.serviceWorker.controller"
                            " || (location.reload(), false)"))
                        driver.refresh()
                    WebDriverWait(driver, 60).until(lambda d: d.execute_script(
                        "return !app.classList.contains('waiting') && figures.touchAt !== null"))
                    time.sleep(1)
                    figures[visit].append(driver.execute_script("""return [
                        performance.getEntriesByName('first-contentful-paint')[0].startTime,
                        figures.touchAt, figures.shifted, figures.longest]"""))
            finally:
                driver.quit()
                shutil.rmtree(profile, ignore_errors=True)
    finally:
        httpd.shutdown()
        httpd.server_close()
    return figures


def main():
    site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5
    figures = visits(site, runs)
    print("| figure | first visit (median, min-max) | repeat visit (median, min-max) |")
    print("|---|---|---|")
    for i, name in enumerate(("first contentful paint, ms", "touch layout shows, ms",
                              "layout shift, every entry", "longest main-thread task, ms")):
        cells = []
        for visit in ("first", "repeat"):
            values = [v[i] for v in figures[visit]]
            cells.append("%.3g (%.3g-%.3g)" % (statistics.median(values), min(values), max(values)))
        print("| %s | %s | %s |" % (name, cells[0], cells[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
