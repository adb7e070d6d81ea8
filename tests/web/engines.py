"""The three browser engines behind one small driver: Chromium (chromedriver) and WebKitGTK
(WebKitWebDriver under a virtual display) through selenium, Firefox ESR over WebDriver BiDi
through firefox_bridge.mjs. Each page test says what it does in these words: get, reload,
js, on_new_document, find, click, context_click, type, key, new_tab, close_tab."""

import json
import os
import shutil
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
ENGINES = ("chromium", "webkit", "firefox")


class VirtualDisplay:
    """The tests' private desktop (tests/common/virtual-desktop): Xvfb with openbox."""

    LAUNCHER = os.path.join(HERE, "..", "common", "virtual-desktop")

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory(prefix="tolvi-desktop-")
        started = subprocess.run([self.LAUNCHER, "start", self.dir.name], capture_output=True,
                                 text=True, timeout=120)
        if started.returncode != 0:
            raise RuntimeError(started.stderr)
        self.name = started.stdout.strip()

    def stop(self):
        subprocess.run([self.LAUNCHER, "stop", self.dir.name], timeout=60)
        self.dir.cleanup()


class SeleniumDriver:
    def __init__(self, driver, display=None):
        self.driver = driver
        self.display = display

    def get(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def js(self, body, *args):
        return self.driver.execute_script(body, *args)

    def on_new_document(self, source):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def find(self, selector):
        """An element to click later: WebKit's WebDriver reads the page's clock while it
        looks an element up, so a test that scripts the clock finds its elements first."""
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def click(self, target):
        """A click on `target`: a selector, or an element that find() gave."""
        if isinstance(target, str):
            target = self.find(target)
        target.click()

    def context_click(self, selector):
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        ActionChains(self.driver).context_click(element).perform()

    def type(self, selector, text):
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        # Emptied in the box: leaving it would bring the range box within the range.
        self.driver.execute_script("arguments[0].focus(); arguments[0].select()", element)
        element.send_keys(Keys.BACKSPACE, text)

    def key(self, name):
        ActionChains(self.driver).send_keys({"Enter": Keys.ENTER, "Escape": Keys.ESCAPE}[name]).perform()

    def new_tab(self, url):
        self.driver.switch_to.new_window("tab")
        self.driver.get(url)

    def close_tab(self):
        self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])

    def quit(self):
        self.driver.quit()
        if self.display:
            self.display.stop()


class FirefoxDriver:
    def __init__(self, profile, width, height, touch=False):
        self.process = subprocess.Popen(
            ["node", os.path.join(HERE, "firefox_bridge.mjs"), profile, str(width), str(height)]
            + (["coarse"] if touch else []),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, cwd=HERE)

    def call(self, command, *args):
        self.process.stdin.write(json.dumps({"do": command, "args": list(args)}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("Firefox's bridge ended")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(answer["error"])
        return answer["value"]

    def get(self, url):
        self.call("get", url)

    def reload(self):
        self.call("reload")

    def js(self, body, *args):
        return self.call("js", body, *args)

    def on_new_document(self, source):
        self.call("onNewDocument", source)

    def find(self, selector):
        return selector  # puppeteer reads no clock of the page's while it looks

    def click(self, selector):
        self.call("click", selector)

    def context_click(self, selector):
        self.call("contextClick", selector)

    def type(self, selector, text):
        self.call("type", selector, text)

    def key(self, name):
        self.call("key", name)

    def new_tab(self, url):
        self.call("newTab", url)

    def close_tab(self):
        self.call("closeTab")

    def quit(self):
        try:
            self.call("quit")
        except RuntimeError:
            pass
        self.process.wait(timeout=60)


def chromium_options(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--disable-quic", "--autoplay-policy=user-gesture-required",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    return options


def settle_window(driver, steady=0.5, limit=10):
    """Waits, bounded, until the window manager has given the window its size for good: a
    page measured before then would see its viewport change under it."""
    last, since, end = None, time.monotonic(), time.monotonic() + limit
    while time.monotonic() < end:
        size = driver.execute_script("return [innerWidth, innerHeight]")
        if size != last:
            last, since = size, time.monotonic()
        elif time.monotonic() - since > steady:
            return
        time.sleep(0.1)


def launch(engine, profile, width=1092, height=724, touch=False):
    """A driver of `engine` with a fresh profile in `profile`, its viewport width x height;
    with touch, a touch screen's pointer (Chromium and Firefox)."""
    if engine == "chromium":
        from selenium.webdriver.chrome.service import Service
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                  options=chromium_options(profile))
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        if touch:
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                   {"enabled": True, "maxTouchPoints": 5})
        return SeleniumDriver(driver)
    if engine == "webkit":
        display = VirtualDisplay()
        os.environ["DISPLAY"] = display.name
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        driver.set_window_size(width, height)
        settle_window(driver)
        return SeleniumDriver(driver, display)
    if engine == "firefox":
        return FirefoxDriver(profile, width, height, touch)
    raise ValueError(engine)


class Browser:
    """A driver with its own profile folder, removed when it quits."""

    def __init__(self, engine, **viewport):
        self.profile = tempfile.mkdtemp(prefix="tolvi-%s-" % engine)
        self.driver = launch(engine, self.profile, **viewport)

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
