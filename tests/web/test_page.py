"""The browser edition in headless Chromium through chromedriver: the site in $TOLVI_SITE
served over HTTP as scripts/run-web serves it, questions checked against the core compiled
for node ($TOLVI_SCRIPTED_QUESTION)."""

import contextlib
import functools
import glob
import http.server
import io
import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest
import wave

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

import first_frames
from engines import chromium_options

SITE = os.environ.get("TOLVI_SITE", "")
SCRIPTED_QUESTION = os.environ.get("TOLVI_SCRIPTED_QUESTION", "")
SCREENSHOTS = os.environ.get("TOLVI_SCREENSHOTS", "")  # kept for review
CHOICE_PATTERNS = os.environ.get("TOLVI_CHOICE_PATTERNS", "")
ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "assets")
AXE = os.path.join(os.path.dirname(__file__), "node_modules", "axe-core", "axe.min.js")

# Before the page's own script runs: records every sound the page starts and stops.
SOUND_SPY = """
// Whether the browser offers to install the page depends on its own heuristics: the tests
// hand the page an offer of their own where they want one.
window.addEventListener('beforeinstallprompt', (e) => {
  if (e.isTrusted) e.stopImmediatePropagation();
}, true);
window.violations = [];
document.addEventListener('securitypolicyviolation',
                          (e) => violations.push(e.violatedDirective + ' ' + e.blockedURI));
window.soundLog = [];
const start = AudioBufferSourceNode.prototype.start;
AudioBufferSourceNode.prototype.start = function (...args) {
  // The silent sample that turns sound on at the first tap is no sound of its own.
  if (this.buffer.length > 1) soundLog.push(['start', this.buffer.duration]);
  return start.apply(this, args);
};
const stop = AudioBufferSourceNode.prototype.stop;
AudioBufferSourceNode.prototype.stop = function (...args) {
  soundLog.push(['stop']);
  return stop.apply(this, args);
};
"""


def wave_seconds(name):
    with wave.open(os.path.join(ASSETS, name)) as w:
        return w.getnframes() / w.getframerate()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """python3 -m http.server's handler on a free port, in a thread."""

    def __init__(self, root, handler=QuietHandler):
        handler = functools.partial(handler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium(profile, width=1092, height=724, scale=1, touch=False):
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                              options=chromium_options(profile))
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SOUND_SPY})
    return driver


class Page(unittest.TestCase):
    """One browser and one server for the class; a fresh page for each test."""

    viewport = {}

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="tolvi-chromium-")
        cls.server = Server(SITE)
        cls.driver = chromium(cls.profile, **cls.viewport)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.open()

    def open(self):
        self.driver.get(self.server.url)
        # The served page already shows the window: wait until the program has taken it over.
        self.wait_for("return !document.getElementById('app').classList.contains('waiting')")

    def wait_for(self, script, timeout=20):
        WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(script))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def by_id(self, name):
        return self.driver.find_element(By.ID, name)

    def equation(self):
        return [self.by_id(name).text for name in ("lbl1", "lbl2", "lbl3", "lbl4", "lbl5")]

    def choices(self):
        return self.js("return [...document.querySelectorAll('#rg3 label')]"
                       ".map(l => l.textContent)")

    def answer_label(self, text):
        return self.js("return [...document.querySelectorAll('#rg3 label')]"
                       ".find(l => l.textContent === arguments[0])", text)

    def operation(self, tag):
        self.driver.find_element(By.CSS_SELECTOR, f"input[name=operation][data-tag='{tag}']").click()

    def set_range(self, text):
        box = self.by_id("SpinEdit1")
        # Emptied as a user does, in the box: leaving it would bring it within the range.
        self.js("arguments[0].focus(); arguments[0].select()", box)
        box.send_keys(Keys.BACKSPACE, text)

    def script_clock(self, start, step):
        self.js("let t = arguments[0]; performance.now = () => (t += arguments[1]);",
                start, step)

    @staticmethod
    def core_lines(start, step, tag, n):
        return subprocess.run(
            ["node", "--no-experimental-fetch", SCRIPTED_QUESTION, str(start), str(step),
             str(tag), str(n)], check=True, capture_output=True, text=True).stdout.splitlines()

    @classmethod
    def core_question(cls, start, step, tag, n):
        """Left, right and the six choices from a practice asking on the same clock."""
        return cls.core_lines(start, step, tag, n)[0].split()

    @classmethod
    def core_speech(cls, start, step, tag, n):
        """What the core gives a screen reader to speak of that question, and of each pick."""
        lines = cls.core_lines(start, step, tag, n)
        return lines[1], dict(zip(lines[0].split()[2:], lines[2:8]))

    def live_text(self):
        return self.js("return document.querySelector('[aria-live]').textContent")

    def sounds(self):
        return self.js("return soundLog")

    def red_pixels(self, element):
        image = Image.open(io.BytesIO(element.screenshot_as_png)).convert("RGB")
        return {(x, y) for x in range(image.width) for y in range(image.height)
                if image.getpixel((x, y))[0] > 200 and max(image.getpixel((x, y))[1:]) < 90}


class DesktopPage(Page):

    def test_scripted_clock_gives_the_core_question(self):
        for tag, sign in enumerate(["+", "-", "×", "÷"]):
            with self.subTest(tag=tag):
                self.open()  # the page's clock counts its readings from the start
                self.operation(tag)
                self.set_range("23")
                self.script_clock(1000 + tag, 1.25)
                self.by_id("btn2").click()
                expected = self.core_question(1000 + tag, 1.25, tag, 23)
                self.assertEqual(self.equation(), [expected[0], sign, expected[1], "=", "?"])
                self.assertEqual(self.choices(), expected[2:])
                marks = self.js("return [pb1, pb2].map(p => p.querySelectorAll('img').length)")
                self.assertEqual(marks, [min(int(v), 21) for v in expected[:2]])

    def test_choices_on_the_page_clock_give_nothing_away(self):
        # 1,000 additions at range 5 as fast as the page asks them, on its own clock.
        self.operation(0)
        self.set_range("5")
        questions = self.js("""
            const lines = [];
            for (let i = 0; i < 1000; i++) {
              btn2.click();
              const choices = [...document.querySelectorAll('#rg3 label')].map(l => l.textContent);
              lines.push([lbl1.textContent, lbl3.textContent, ...choices].join(' '));
            }
            return lines.join('\\n');""")
        figures = subprocess.run(["node", "--no-experimental-fetch", CHOICE_PATTERNS],
                                 input=questions, capture_output=True, text=True)
        print(figures.stdout, end="")
        self.assertEqual(figures.returncode, 0, figures.stdout + figures.stderr)

    def test_right_then_wrong_pick_shows_tick_and_cross_and_sounds(self):
        self.script_clock(500, 0.75)
        self.by_id("btn2").click()
        left, _, right, _, _ = self.equation()
        answer = str(int(left) + int(right))
        wrong = next(c for c in self.choices() if c != answer)

        self.answer_label(answer).click()
        self.assertEqual(self.by_id("lbl5").text, answer)
        tick = self.red_pixels(self.by_id("Image1"))
        self.answer_label(wrong).click()
        self.assertEqual(self.by_id("lbl5").text, wrong)
        cross = self.red_pixels(self.by_id("Image1"))

        self.assertGreater(len(tick), 100)
        self.assertGreater(len(cross), 100)
        self.assertGreater(len(tick ^ cross), 100)  # two different marks
        # The picture's white is see-through: the sky shows in its corner, not white.
        corner = Image.open(io.BytesIO(self.by_id("Image1").screenshot_as_png)).getpixel((2, 2))
        self.assertNotEqual(corner[:3], (255, 255, 255))
        self.wait_for("return soundLog.length === 3")
        log = self.sounds()
        self.assertEqual(log[0][0], "start")
        self.assertAlmostEqual(log[0][1], wave_seconds("right.wav"), places=2)
        self.assertEqual(log[1], ["stop"])  # the right sound cut off by the wrong one
        self.assertAlmostEqual(log[2][1], wave_seconds("wrong.wav"), places=2)
        self.assertIn(self.by_id("Image1").get_attribute("hidden"), (None, "false"))
        self.assertEqual(self.live_text(), self.core_speech(500, 0.75, 0, 5)[1][wrong])

    def test_new_question_clears_the_pick(self):
        self.by_id("btn2").click()
        self.driver.find_elements(By.CSS_SELECTOR, "#rg3 label")[0].click()
        self.by_id("btn2").click()
        self.assertEqual(self.by_id("lbl5").text, "?")
        self.assertTrue(self.js("return Image1.hidden"))
        self.assertFalse(self.js("return [...document.querySelectorAll('#rg3 input')]"
                                 ".some(i => i.checked)"))

    def test_enter_asks_with_the_range_the_box_stands_for(self):
        # The box drops what it does not take as it is typed: a minus sign, letters, spaces.
        cases = [("", "1"), ("0", "1"), ("1", "1"), ("1000", "1000"), ("9999", "1000"),
                 ("５０", "50"), ("-5", "5"), ("abc", "1"), (" 7", "7"), ("12345", "1000")]
        for typed, shown in cases:
            with self.subTest(typed=typed):
                self.set_range(typed)
                self.by_id("SpinEdit1").send_keys(Keys.ENTER)
                self.assertEqual(self.by_id("lbl5").text, "?")
                self.assertEqual(self.by_id("SpinEdit1").get_attribute("value"), shown)
                left, right = int(self.by_id("lbl1").text), int(self.by_id("lbl3").text)
                self.assertTrue(1 <= left <= int(shown) and 1 <= right <= int(shown))

    def test_range_box_holds_four_characters_until_it_is_left(self):
        for typed, held, left in [("1001", "1001", "1000"), ("12345", "1234", "1000"),
                                  ("0", "0", "1"), ("", "", "1"), ("42", "42", "42")]:
            with self.subTest(typed=typed):
                self.set_range(typed)
                self.assertEqual(self.by_id("SpinEdit1").get_attribute("value"), held)
                self.js("SpinEdit1.blur()")
                self.assertEqual(self.by_id("SpinEdit1").get_attribute("value"), left)

    def test_range_box_checks_its_whole_text_after_every_change(self):
        # Typed key by key, the sign inside is refused; pasted whole, the text is refused and
        # the box keeps what it had (5).
        self.set_range("1+2")
        self.assertEqual(self.by_id("SpinEdit1").get_attribute("value"), "12")
        for pasted, kept in [("1+2", "5"), ("abc", "5"), (" 42 ", "42"), ("９９", "99")]:
            with self.subTest(pasted=pasted):
                self.set_range("5")
                self.js("const box = arguments[0]; box.select();"
                        "box.setRangeText(arguments[1], 0, box.value.length, 'end');"
                        "box.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}))",
                        self.by_id("SpinEdit1"), pasted)
                self.assertEqual(self.by_id("SpinEdit1").get_attribute("value"), kept)

    def test_arrow_keys_go_through_the_operations_in_the_designs_order(self):
        checked = "return document.querySelector('input[name=operation]:checked').dataset.tag"
        self.operation(0)
        tags = []
        for _ in range(4):
            ActionChains(self.driver).send_keys(Keys.ARROW_RIGHT).perform()
            tags.append(self.js(checked))
        self.assertEqual(tags, ["1", "3", "2", "0"])

    def test_no_operation_checked_asks_as_the_core_does(self):
        # Both operands show as 0, as a practice asks them.
        self.js("document.querySelectorAll('input[name=operation]')"
                ".forEach(i => { i.checked = false; })")
        self.by_id("btn2").click()
        self.assertEqual(self.equation(), ["0", "+", "0", "=", "?"])

    def test_enter_anywhere_asks_once(self):
        expected = self.core_question(700, 0.5, 0, 5)
        for focus in ("btn2", "RadioButton", "rg3Item"):
            with self.subTest(focus=focus):
                self.open()
                self.js("document.querySelector(arguments[0]).focus()",
                        {"btn2": "#btn2", "RadioButton": "input[name=operation]",
                         "rg3Item": "input[name=answer]"}[focus])
                self.script_clock(700, 0.5)
                ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                # A second question would have read the clock on from where this one stopped.
                self.assertEqual(self.equation(), [expected[0], "+", expected[1], "=", "?"])

    def test_held_enter_asks_once(self):
        self.js("document.querySelector('input[name=operation]').focus()")
        self.js("window.readings = 0; const now = performance.now.bind(performance);"
                "performance.now = () => { readings++; return now(); };")
        for repeat in (False, True, True, True):
            for kind in ("rawKeyDown", "char"):
                self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": "Enter", "code": "Enter", "text": "\r",
                    "windowsVirtualKeyCode": 13, "autoRepeat": repeat})
            if not repeat:
                once = self.js("return readings")
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13})
        self.assertGreater(once, 0)
        self.assertEqual(self.js("return readings"), once, "the repeats asked again")

    def test_policy_blocks_nothing_the_page_needs(self):
        policy = self.js("return document.querySelector("
                         "'meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'self'", policy)
        self.assertNotIn("'unsafe-inline'", policy.split("style-src-attr")[0])
        self.by_id("btn2").click()
        self.driver.find_elements(By.CSS_SELECTOR, "#rg3 label")[0].click()
        ActionChains(self.driver).context_click(self.by_id("img1")).perform()
        self.by_id("N3").click()
        self.wait_for("return notice.open && document.fonts.status === 'loaded'")
        self.wait_for("return Image1.complete && [...document.images].every(i => i.complete)")
        self.assertEqual(self.js("return violations"), [])

    def test_numbers_shrink_to_fit(self):
        self.set_range("1000")
        self.operation(2)
        self.by_id("btn2").click()
        sizes = self.js("return [lbl1, lbl3].map(l => parseFloat(l.style.fontSize))")
        widths = self.js("return [lbl1, lbl3].map(l => l.scrollWidth)")
        self.assertTrue(all(size < 67 for size in sizes) or any(w <= 73 for w in widths))
        self.assertTrue(all(width <= 73 for width in widths), widths)

    def test_menu_on_the_picture_and_the_notice(self):
        ActionChains(self.driver).context_click(self.by_id("img1")).perform()
        menu = self.by_id("pm1")
        self.assertTrue(menu.is_displayed())
        self.assertEqual([self.by_id("N1").text, self.by_id("N3").text], ["永在最前", "桌面快捷"])
        has_pip = self.js("return 'documentPictureInPicture' in window")
        self.assertEqual(self.by_id("N1").is_enabled(), has_pip)
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.wait_for("return pm1.hidden", 5)

        ActionChains(self.driver).context_click(self.by_id("rg3")).perform()
        self.by_id("N3").click()
        notice = self.by_id("notice")
        self.assertTrue(notice.is_displayed())
        self.assertEqual(notice.find_element(By.CLASS_NAME, "title").text, "提示")
        self.assertIn("添加到主屏幕", notice.text)
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(notice.is_displayed())

        ActionChains(self.driver).context_click(self.by_id("img1")).perform()
        self.by_id("N3").click()
        notice.find_element(By.CLASS_NAME, "ok").click()
        self.assertFalse(notice.is_displayed())

    def test_always_on_top_moves_the_practice_and_back(self):
        if not self.js("return 'documentPictureInPicture' in window"):
            self.skipTest("this Chromium has no Document Picture-in-Picture")
        ActionChains(self.driver).context_click(self.by_id("img1")).perform()
        self.by_id("N1").click()
        self.wait_for("return documentPictureInPicture.window !== null")
        on_top = self.js("""const w = documentPictureInPicture.window;
            const form = w.document.getElementById('form');
            return [document.getElementById('form') === null, form !== null,
                    w.document.getElementById('N1').getAttribute('aria-checked'),
                    form.getBoundingClientRect().right <= w.innerWidth + 0.01]""")
        self.assertEqual(on_top, [True, True, "true", True])
        # The tab it left says where it is, and brings it back.
        self.assertEqual(self.by_id("app").text.split("\n"), ["练习正在永在最前的小窗口里。", "回到这里"])
        self.by_id("back").click()
        self.wait_for("return document.getElementById('form') !== null")
        self.assertFalse(self.by_id("back").is_displayed())
        self.assertEqual(self.by_id("N1").get_attribute("aria-checked"), "false")
        self.by_id("btn2").click()
        self.assertEqual(self.by_id("lbl5").text, "?")

    def test_install_offer_then_installed(self):
        self.js("""const offer = new Event('beforeinstallprompt', {cancelable: true});
            offer.prompt = () => { window.prompted = true; };
            offer.userChoice = Promise.resolve({outcome: 'accepted'});
            window.dispatchEvent(offer);""")
        texts = []
        for _ in range(2):
            ActionChains(self.driver).context_click(self.by_id("img1")).perform()
            self.by_id("N3").click()
            self.wait_for("return notice.open")
            texts.append(self.by_id("noticeText").text)
            self.js("notice.close()")
        self.assertTrue(self.js("return window.prompted"))
        self.assertEqual(texts, ["快捷方式己建立", "快捷方式己存在,不能重复建立"])

    def test_installed_page_says_the_shortcut_exists(self):
        self.js("window.matchMedia = () => ({matches: true})")
        ActionChains(self.driver).context_click(self.by_id("img1")).perform()
        self.by_id("N3").click()
        self.assertIn("快捷方式己存在,不能重复建立", self.by_id("notice").text)

    def test_window_reads_as_form_controls(self):
        self.assertEqual(self.driver.title, "少儿数学软件-Mavrin软件工作室")
        names = self.js("""return [...document.querySelectorAll('input, button, fieldset, [role]')]
            .filter(e => !e.closest('[hidden], dialog:not([open])') && e.getClientRects().length)
            .map(e => e.getAttribute('aria-label') || (e.labels ? e.labels[0].textContent : ''))""")
        # The operations in the design's tab order, as the arrow keys go through them.
        self.assertEqual(names, ["运算范围", "运算方式", "加(+)", "减(-)", "除(÷)", "乘(×)",
                                 "上排灯泡: 0", "加号", "等号", "下排灯泡: 0", "", "得数",
                                 "1", "2", "3", "4", "5", "6", "出题"])
        self.assertEqual(self.by_id("SpinEdit1").get_attribute("inputmode"), "numeric")
        self.assertEqual(self.js("return document.querySelector('[aria-live]') !== null"), True)

    def test_offline_reload_comes_from_the_service_worker(self):
        self.wait_for("return navigator.serviceWorker.controller !== null"
                      " || (location.reload(), false)", timeout=30)
        self.server.stop()
        try:
            self.open()
            self.by_id("btn2").click()
            self.assertEqual(self.by_id("lbl5").text, "?")
            self.assertTrue(self.js("return !!navigator.serviceWorker.controller"))
        finally:
            self.server = Server(SITE)  # for any test after this one
            type(self).server = self.server


class ScreenReaderPage(Page):
    """What a screen reader gets of the page: the live region, axe-core's checks, and the
    menu from the keyboard."""

    def key(self, key, code, key_code, shift=False):
        """A key as the keyboard sends it, also the ones WebDriver has no name for."""
        for kind in ("rawKeyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                "modifiers": 8 if shift else 0})

    def shift_f10(self):
        self.key("F10", "F10", 121, shift=True)

    def menu_key(self):
        self.key("ContextMenu", "ContextMenu", 93)

    def focused(self):
        return self.js("return document.activeElement.id ||"
                       " document.activeElement.closest('[id]').id + ':' +"
                       " (document.activeElement.getAttribute('data-tag') ||"
                       " document.activeElement.nextSibling.textContent)")

    def axe_violations(self):
        if not self.js("return !!window.axe"):
            with open(AXE, encoding="utf-8") as f:
                self.js(f.read())
        return self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            axe.run(document).then(r => done(r.violations.map(
                v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))));""")

    def test_live_region_speaks_the_question_and_each_pick(self):
        for tag in range(4):
            with self.subTest(tag=tag):
                self.open()
                self.operation(tag)
                self.set_range("12")
                self.script_clock(900 + tag, 1.5)
                self.by_id("SpinEdit1").send_keys(Keys.ENTER)
                question, outcomes = self.core_speech(900 + tag, 1.5, tag, 12)
                self.assertEqual(self.live_text(), question)
                for choice in list(outcomes)[:3]:
                    self.answer_label(choice).click()
                    self.assertEqual(self.live_text(), outcomes[choice])
        # Heard, never seen: clipped to nothing.
        live = self.js("""const l = document.querySelector('[aria-live]');
            return [l.getAttribute('aria-live'), getComputedStyle(l).clipPath]""")
        self.assertEqual(live, ["polite", "inset(50%)"])

    def test_axe_finds_no_violation_in_any_state(self):
        self.assertEqual(self.axe_violations(), [], "fresh")
        self.by_id("btn2").click()
        self.assertEqual(self.axe_violations(), [], "asked")
        self.driver.find_elements(By.CSS_SELECTOR, "#rg3 label")[0].click()
        self.assertEqual(self.axe_violations(), [], "picked")
        self.shift_f10()
        self.assertTrue(self.by_id("pm1").is_displayed())
        self.assertEqual(self.axe_violations(), [], "menu")
        self.by_id("N3").click()
        self.assertTrue(self.by_id("notice").is_displayed())
        self.assertEqual(self.axe_violations(), [], "notice")

    def test_menu_from_the_keyboard(self):
        has_pip = self.js("return 'documentPictureInPicture' in window")
        first = "N1" if has_pip else "N3"
        for where, opens in (("input[name=answer]", self.shift_f10),
                             ("input[name=operation]", self.menu_key)):
            with self.subTest(where=where):
                self.js("document.querySelector(arguments[0]).focus()", where)
                before = self.focused()
                opens()
                self.assertTrue(self.by_id("pm1").is_displayed())
                self.assertEqual(self.focused(), first)
                walk = []
                for key in (Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_UP):
                    ActionChains(self.driver).send_keys(key).perform()
                    walk.append(self.focused())
                self.assertEqual(walk, ["N3", "N1", "N3"] if has_pip else ["N3"] * 3)
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.assertEqual(self.focused(), before)
                self.wait_for("return pm1.hidden", 5)  # and the choice is still unpicked
                self.assertFalse(self.js("return [...document.querySelectorAll('input')]"
                                         ".some(i => i.name === 'answer' && i.checked)"))

        # Enter on an item does what a click does; the notice hands the focus back.
        shown = self.by_id("lbl5").text
        self.js("document.querySelector('input[name=answer]').focus()")
        self.menu_key()
        ActionChains(self.driver).send_keys(Keys.END, Keys.ENTER).perform()
        self.assertTrue(self.by_id("notice").is_displayed())
        self.wait_for("return pm1.hidden", 5)
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertEqual(self.focused(), "rg3:1")
        self.assertEqual(self.by_id("lbl5").text, shown)  # Enter on the menu asked nothing

    def test_menu_key_on_the_range_box_and_the_question_button_leaves_the_menu_shut(self):
        # The operations and the answers open it (test_menu_from_the_keyboard); the range box
        # keeps the browser's own edit menu, as the desktops' box keeps its own.
        for where in ("SpinEdit1", "btn2"):
            with self.subTest(where=where):
                self.js("arguments[0].focus()", self.by_id(where))
                self.shift_f10()
                self.assertFalse(self.by_id("pm1").is_displayed())
                self.assertEqual(self.js("return document.activeElement.id"), where)

    def test_range_box_is_a_spin_button_that_the_arrows_step(self):
        box = self.by_id("SpinEdit1")
        self.assertEqual([box.get_attribute(a) for a in
                          ("role", "aria-valuemin", "aria-valuemax", "aria-valuenow")],
                         ["spinbutton", "1", "1000", "5"])
        walk = []
        for typed, keys in (("5", [Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_DOWN]),
                            ("1000", [Keys.ARROW_UP]), ("1", [Keys.ARROW_DOWN]),
                            ("4000", [Keys.ARROW_DOWN])):
            self.set_range(typed)
            for key in keys:
                box.send_keys(key)
                walk.append((box.get_attribute("value"), box.get_attribute("aria-valuenow")))
        self.assertEqual(walk, [("6", "6"), ("7", "7"), ("6", "6"), ("1000", "1000"),
                                ("1", "1"), ("999", "999")])

    def test_each_answer_is_named_with_its_number_when_asked(self):
        for _ in range(3):
            self.by_id("btn2").click()
            names = self.js("return [...document.querySelectorAll('#rg3 input')]"
                            ".map(i => [i.getAttribute('aria-label'), i.labels[0].textContent])")
            self.assertEqual([shown for shown, _ in names], [text for _, text in names])
        # The question and its choices go with the answers while the focus is elsewhere,
        # and with the one it enters; moving among them drops them.
        spoken = self.js("return SpinEdit1.focus(), [...document.querySelectorAll('#rg3 input')]"
                         ".map(i => i.getAttribute('aria-description'))")
        self.assertEqual(len(set(spoken)), 1)
        self.assertIn("选项：" + "、".join(t for _, t in names) + "。", spoken[0])
        self.js("document.querySelector('#rg3 input').focus()")
        ActionChains(self.driver).send_keys(Keys.ARROW_DOWN).perform()
        self.assertEqual(self.js("return [...document.querySelectorAll('#rg3 [aria-description]')]"
                                 ".length"), 0)


class TouchPage(Page):
    """The layout for fingers, at one viewport of a phone or tablet with a touch screen."""

    viewport = {}

    def tap(self, element):
        box = self.js("const r = arguments[0].getBoundingClientRect();"
                      "return [r.left + r.width / 2, r.top + r.height / 2]", element)
        point = [{"x": box[0], "y": box[1]}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": point})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})

    def long_press(self, element):
        box = self.js("const r = arguments[0].getBoundingClientRect();"
                      "return [r.left + 40, r.top + 40]", element)
        point = [{"x": box[0], "y": box[1]}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": point})
        time.sleep(1)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})

    def boxes(self, selector):
        return self.js("""return [...document.querySelectorAll(arguments[0])].map(e => {
            const r = e.getBoundingClientRect();
            return [e.id || e.textContent, r.left, r.top, r.right, r.bottom]; })""", selector)

    def assert_targets(self, boxes):
        """Each at least 48 x 48 CSS px, inside the viewport, and 8 px from every other."""
        width, height = self.viewport["width"], self.viewport["height"]
        for name, left, top, right, bottom in boxes:
            with self.subTest(target=name):
                self.assertGreaterEqual(right - left, 48 - 0.01)
                self.assertGreaterEqual(bottom - top, 48 - 0.01)
                self.assertGreaterEqual(left, 0)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(right, width + 0.01)
                self.assertLessEqual(bottom, height + 0.01)
        for i, (a, *ra) in enumerate(boxes):
            for b, *rb in boxes[i + 1:]:
                gap = max(rb[0] - ra[2], ra[0] - rb[2], rb[1] - ra[3], ra[1] - rb[3])
                self.assertGreaterEqual(gap, 8 - 0.01, (a, b))

    def test_touch_targets_are_large_and_apart(self):
        self.assertTrue(self.js("return matchMedia('(pointer: coarse)').matches"))
        self.assert_targets(self.boxes(
            "#rg3 label, [role=radiogroup] label, .stepper, #SpinEdit1, #btn2"))
        self.long_press(self.by_id("img1"))
        self.assertTrue(self.by_id("pm1").is_displayed())
        self.assert_targets(self.boxes("#pm1 .item"))
        self.tap(self.by_id("N3"))
        self.assertTrue(self.by_id("notice").is_displayed())
        self.assert_targets(self.boxes("#notice .ok"))
        self.tap(self.by_id("notice").find_element(By.CLASS_NAME, "ok"))
        self.assertFalse(self.by_id("notice").is_displayed())

    def test_nothing_scrolls_or_is_cut_off_and_the_numbers_are_large(self):
        fit = self.js("""const r = document.getElementById('form').getBoundingClientRect();
            const stage = document.querySelector('.stage').getBoundingClientRect();
            const q = document.querySelector('.question').getBoundingClientRect();
            return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight,
                    document.documentElement.scrollWidth, document.documentElement.scrollHeight,
                    q.left >= stage.left - 0.01 && q.right <= stage.right + 0.01 &&
                    q.top >= stage.top - 0.01 && q.bottom <= stage.bottom + 0.01,
                    lbl1.getBoundingClientRect().height,
                    parseFloat(getComputedStyle(document.querySelector('#rg3 span')).fontSize)]""")
        left, top, right, bottom, width, height, scroll_width, scroll_height = fit[:8]
        question_inside, digit_height, answer_size = fit[8:]
        self.assertEqual([left, top, right, bottom], [0, 0, width, height])
        self.assertLessEqual(scroll_width, width)
        self.assertLessEqual(scroll_height, height)
        self.assertTrue(question_inside)
        self.assertGreaterEqual(digit_height, 40)  # the design's 67 px line, scaled
        self.assertGreaterEqual(answer_size, 24)
        overflowing = self.js("""return [...form.querySelectorAll('label, button, legend, .caption')]
            .filter(e => e.getClientRects().length && e.scrollWidth > e.clientWidth + 1)
            .map(e => e.textContent)""")
        self.assertEqual(overflowing, [])
        # Both strips still have room for 21 bulbs.
        self.set_range("1000")
        self.script_clock(1000, 1.25)
        self.tap(self.by_id("btn2"))
        marks = self.js("return [pb1, pb2].map(p => p.querySelectorAll('img').length)")
        self.assertEqual(marks, [21, 21])

    def test_steppers_move_the_range(self):
        up, down = self.by_id("SpinEdit1").find_element(By.XPATH, "following-sibling::button"), \
            self.by_id("SpinEdit1").find_element(By.XPATH, "preceding-sibling::button")
        self.tap(up)
        self.tap(up)
        self.assertEqual(self.by_id("SpinEdit1").get_attribute("value"), "7")
        self.tap(down)
        self.assertEqual(self.by_id("SpinEdit1").get_attribute("value"), "6")
        self.assertEqual([up.get_attribute("aria-label"), down.get_attribute("aria-label")],
                         ["运算范围加一", "运算范围减一"])

    def test_question_with_a_tap_pick(self):
        times = self.driver.find_element(By.CSS_SELECTOR, "input[name=operation][data-tag='2']")
        self.tap(times.find_element(By.XPATH, "ancestor::label"))
        self.tap(self.by_id("btn2"))
        left, sign, right, _, shown = self.equation()
        self.assertEqual([sign, shown], ["×", "?"])
        answer = str(int(left) * int(right))
        self.tap(self.answer_label(answer))
        self.assertEqual(self.by_id("lbl5").text, answer)
        self.assertFalse(self.js("return Image1.hidden"))
        self.wait_for("return soundLog.some(s => s[0] === 'start')")
        self.wait_for("return Image1.complete && [...document.images].every(i => i.complete)")
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.driver.save_screenshot(os.path.join(
                SCREENSHOTS, "touch-%(width)dx%(height)d.png" % self.viewport))


# The viewports of phones and tablets, upright and on their side; 390 x 844 at the pixel
# ratio of its phone, which also shows the pictures drawn for it.
for width, height, scale in ((360, 640, 2), (390, 844, 3), (844, 390, 3), (768, 1024, 2),
                             (1024, 1366, 2)):
    name = "TouchPage%dx%d" % (width, height)
    globals()[name] = type(name, (TouchPage,), {"viewport": {
        "width": width, "height": height, "scale": scale, "touch": True}})
del TouchPage


class SlowHandler(QuietHandler):
    """Every file but the page answered after a while, as on a slow phone network."""

    def send_head(self):
        if self.path.split("?")[0] not in ("/", "/index.html"):
            time.sleep(0.3)
        return super().send_head()


class FirstFrames(unittest.TestCase):
    """A phone's first and repeat visit: from the first painted frame on, the controls are
    where and as large as they are once the program runs, in the Song face, and nothing
    shifts."""

    def visits(self, width, height, orientation):
        profile = tempfile.mkdtemp(prefix="tolvi-chromium-")
        httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(SlowHandler, directory=SITE))
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        url = "http://127.0.0.1:%d/" % httpd.server_address[1]
        driver = chromium(profile, width, height, 3, touch=True)
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": first_frames.RECORDER})
            visits = []
            for visit in ("first", "repeat"):
                if visit == "first":
                    driver.get(url)
                else:
                    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
                        "return !!navigator.serviceWorker.controller || (location.reload(), false)"))
                    driver.refresh()
                WebDriverWait(driver, 30).until(lambda d: d.execute_script(
                    "return !app.classList.contains('waiting')"))
                time.sleep(0.5)  # a few frames after the program has taken over
                visits.append((visit, driver.execute_script(
                    "return [paintedFrames, shifted, matchMedia('(orientation: %s)').matches]"
                    % orientation)))
            return visits
        finally:
            driver.quit()
            httpd.shutdown()
            httpd.server_close()
            shutil.rmtree(profile, ignore_errors=True)

    def test_first_frame_is_the_final_layout(self):
        for width, height, orientation in ((390, 844, "portrait"), (844, 390, "landscape"),
                                           (320, 568, "portrait")):
            for visit, (frames, shifted, oriented) in self.visits(width, height, orientation):
                with self.subTest(viewport=(width, height), visit=visit):
                    self.assertTrue(oriented)
                    first_frames.check(self, frames, shifted, width, height,
                                       before_start=visit == "first")


class SharpPictures(Page):
    """A screen of three device pixels per CSS pixel shows the pictures drawn for it."""

    viewport = {"width": 1092, "height": 724, "scale": 3}

    def test_pictures_drawn_for_three_pixels_are_used(self):
        self.by_id("btn2").click()
        self.answer_label(self.choices()[0]).click()
        self.wait_for("return [...document.images].every(i => i.complete)")
        used = self.js("""return [img1, pb1.querySelector('img'), document.querySelector('.glyph'),
            Image1].map(i => i.currentSrc.split('/').pop())""")
        self.assertEqual([u.split("@")[-1] for u in used], ["3x.jpg", "3x.png", "3x.png", "3x.png"])
        self.assertEqual([u.split("@")[0] for u in used[:3]], ["background", "light", "glyph"])
        self.assertIn(used[3], ("yes@3x.png", "no@3x.png"))
        sizes = self.js("return [img1, Image1].map(i => [i.naturalWidth, i.naturalHeight])")
        self.assertEqual(sizes, [[439, 319], [89, 81]])  # drawn for the boxes they fill


class Failure(unittest.TestCase):
    """A site with a file missing, and a browser without WebAssembly."""

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="tolvi-chromium-")
        self.root = tempfile.mkdtemp(prefix="tolvi-site-")
        shutil.copytree(SITE, self.root, dirs_exist_ok=True)
        os.remove(os.path.join(self.root, "sw.js"))  # so nothing is kept between cases
        self.server = Server(self.root)
        self.driver = chromium(self.profile)
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})

    def tearDown(self):
        self.driver.quit()
        self.server.stop()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.root, ignore_errors=True)

    def failure_text(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.find_element(By.ID, "failure").is_displayed())
        return self.driver.find_element(By.ID, "failure").text

    def site_file(self, pattern):
        return os.path.basename(glob.glob(os.path.join(self.root, pattern))[0])

    def test_missing_file_is_named(self):
        for pattern in ("tolvi.*.wasm", "tolvi.*.js"):
            name = self.site_file(pattern)
            with self.subTest(name=name):
                moved = os.path.join(self.root, name)
                os.rename(moved, moved + ".away")
                try:
                    self.driver.get(self.server.url)
                    self.assertIn("“%s”没有载入" % name, self.failure_text())
                    self.assertIn("重新加载", self.failure_text())
                finally:
                    os.rename(moved + ".away", moved)

    def test_program_fault_is_not_a_missing_file(self):
        """A fault as the program starts, and a module that arrives but is no program: each
        says the program failed, and the console keeps what failed."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.trace = [];
            const error = console.error;
            console.error = (...args) => { trace.push(args.map(String).join(' ')); error(...args); };
            if (location.hash === '#fault')
              HTMLCanvasElement.prototype.getContext = () => { throw new Error('no canvas here'); };"""})
        module = os.path.join(self.root, self.site_file("tolvi.*.wasm"))
        for case, expected in (("fault", "no canvas here"), ("damaged", "CompileError")):
            with self.subTest(case=case):
                if case == "damaged":
                    shutil.copyfile(os.path.join(self.root, "index.html"), module)
                    os.utime(module)
                self.driver.get(self.server.url + "#" + case)
                self.driver.refresh()
                text = self.failure_text()
                self.assertIn("本程序出了错", text)
                self.assertNotIn("没有载入", text)
                self.assertTrue(self.driver.find_element(By.ID, "app").get_attribute("hidden"))
                trace = " ".join(self.driver.execute_script("return trace"))
                self.assertIn(expected, trace)

    def test_no_webassembly(self):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": "delete window.WebAssembly;"})
        self.driver.get(self.server.url)
        self.assertIn("WebAssembly", self.failure_text())


if __name__ == "__main__":
    unittest.main()
