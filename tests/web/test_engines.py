"""The page in the engine named by $TOLVI_ENGINE (chromium, webkit or firefox): the first
screen and its taking over, the practice against the core, the menu and its notice, offline
reload, and an update from one build to the next under a host's caching headers. The site is
$TOLVI_SITE; questions are checked against the core compiled for node
($TOLVI_SCRIPTED_QUESTION). test_page.py holds what only Chromium can do."""

import base64
import functools
import hashlib
import http.server
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

import engines
import first_frames

SITE = os.environ.get("TOLVI_SITE", "")
SCRIPTED_QUESTION = os.environ.get("TOLVI_SCRIPTED_QUESTION", "")
ENGINE = os.environ.get("TOLVI_ENGINE", "chromium")

# After the page's script: records each sound the page starts (the program starts its
# sounds through the prototype, so a spy put in later still sees them).
SOUND_SPY = """
if (!window.soundLog) {
  window.soundLog = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    // The silent sample that turns sound on at the first tap is no sound of its own.
    if (this.buffer.length > 1) soundLog.push(this.buffer.duration);
    return start.apply(this, args);
  };
}
"""

# The state of a load: "broken" once the page shows a failure, "working" once the program has
# started and taken the first screen over, else null.
LOAD_STATE = """
if (window.stale) return null;
if (!document.getElementById('failure') || !document.getElementById('app')) return null;
if (!document.getElementById('failure').hidden) return 'broken:' + failure.textContent;
return document.getElementById('app').classList.contains('waiting') ? null : 'working';
"""


def wait(condition, timeout=60, what="the page"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("waited %d s for %s" % (timeout, what))
        time.sleep(0.1)


class Host:
    """A static host on a free port: serves one folder, which a deploy swaps for another, with
    the caching headers a host may send, or goes offline (connections closed unanswered)."""

    def __init__(self, root, headers=None):
        self.root = root
        self.headers = headers or {}
        self.offline = False
        self.held = {}  # file name -> the event that lets its answer go
        host = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                self.directory = host.root
                return super().translate_path(path)

            def send_head(self):
                if host.offline:
                    self.close_connection = True
                    return None
                name = self.path.split("?")[0].lstrip("/")
                if name in host.held:
                    host.held[name].wait(120)
                return super().send_head()

            def end_headers(self):
                extension = os.path.splitext(self.path.split("?")[0])[1]
                if extension in host.headers:
                    self.send_header("Cache-Control", host.headers[extension])
                super().end_headers()

            def log_message(self, *args):
                pass

        class Server(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                pass  # a browser that drops a load it no longer needs

        self.httpd = Server(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class EnginePage(unittest.TestCase):
    viewport = {}

    @classmethod
    def setUpClass(cls):
        cls.browser = engines.Browser(ENGINE, **cls.viewport)
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def state(self):
        def now():
            try:
                return self.driver.js(LOAD_STATE)
            except Exception:  # a page between two documents
                return None
        return wait(now, what="the program to start")

    def assert_working(self):
        self.assertEqual(self.state(), "working")

    def build(self):
        return self.driver.js("return document.documentElement.dataset.build || ''")

    def until_controlled(self):
        # Left to load: a reload before the page has registered its worker would start over.
        wait(lambda: self.driver.js("return navigator.serviceWorker.getRegistration()"
                                    ".then(r => !!(r && r.active))"),
             what="the service worker to be active")
        wait(lambda: self.driver.js("return !!navigator.serviceWorker.controller"
                                    " || (location.reload(), false)"),
             what="a page that the service worker controls")


class FirstScreen(EnginePage):
    """The page as served holds the window; the program takes those elements over."""

    def setUp(self):
        self.host = Host(SITE)

    def tearDown(self):
        self.host.stop()

    def test_served_page_holds_the_window_which_the_program_takes_over(self):
        with open(os.path.join(SITE, "index.html"), encoding="utf-8") as f:
            served = f.read()
        for text in ("运算范围:", "加(+)", "除(÷)", ">5<", ">+<", ">6<", ">=<", ">11<", "得数",
                     "出题", 'id="img1"'):
            self.assertIn(text, served)
        self.assertEqual(re.findall(r'<span data-first>(\d)</span>', served),
                         ["1", "2", "3", "4", "5", "6"])
        self.driver.get(self.host.url)
        self.driver.js("window.firstForm = document.getElementById('form');"
                       "window.firstBox = firstForm.getBoundingClientRect().toJSON();")
        self.assert_working()
        taken = self.driver.js("""const box = form.getBoundingClientRect();
            return [form === window.firstForm, document.querySelectorAll('.form').length,
                    document.querySelectorAll('[data-first]').length,
                    ['left', 'top', 'width', 'height'].every(k => Math.abs(box[k] - firstBox[k]) < 0.5)]""")
        self.assertEqual(taken, [True, 1, 0, True], self.driver.js(
            "return JSON.stringify([firstBox, form.getBoundingClientRect(), innerWidth, innerHeight])"))

    def test_tap_before_the_program_is_ready_is_kept(self):
        module = next(n for n in os.listdir(SITE) if re.fullmatch(r"tolvi\..*\.wasm", n))
        self.host.held[module] = release = threading.Event()
        try:
            self.driver.get(self.host.url)
            self.assertTrue(self.driver.js("return app.classList.contains('waiting')"))
            self.driver.click("#btn2")
            self.assertEqual(self.driver.js("return lbl5.textContent"), "11")
            self.assertTrue(self.driver.js("return btn2.classList.contains('taken')"),
                            "the button shows pressed until the program takes the tap")
        finally:
            release.set()
        wait(lambda: self.driver.js("return lbl5.textContent === '?'"), what="the kept tap")
        self.assertEqual(self.driver.js("return document.querySelectorAll('.taken').length"), 0)


class TouchFirstFrames(EnginePage):
    """A phone upright in Firefox: its first painted frame, long before the program has
    started, already shows the layout for fingers as the program keeps it. (Chromium's
    first frames are test_page.py's; this WebKitGTK has no touch.)"""

    viewport = {"width": 390, "height": 844, "touch": True}

    @classmethod
    def setUpClass(cls):
        if ENGINE != "firefox":
            raise unittest.SkipTest("Firefox only")
        super().setUpClass()

    def test_first_frame_is_the_final_layout(self):
        host = Host(SITE)
        module = next(n for n in os.listdir(SITE) if re.fullmatch(r"tolvi\..*\.wasm", n))
        host.held[module] = release = threading.Event()
        try:
            self.driver.on_new_document(first_frames.RECORDER)
            self.driver.get(host.url)
            time.sleep(0.5)  # frames painted while the module is held
            release.set()
            self.assert_working()
            time.sleep(0.5)
            frames, shifted = self.driver.js("return [paintedFrames, shifted]")
            first_frames.check(self, frames, shifted, 390, 844)
        finally:
            release.set()
            host.stop()


class Practice(EnginePage):
    """The practice as a user meets it: questions from the core, picks with their pictures and
    sounds, the range box, Enter, the menu with its notice, and a reload without network."""

    def setUp(self):
        if ENGINE == "chromium":
            self.skipTest("test_page.py covers these in Chromium")
        self.host = Host(SITE)
        self.driver.get(self.host.url)
        self.assert_working()
        self.driver.js(SOUND_SPY)

    def tearDown(self):
        if hasattr(self, "host"):
            self.host.stop()

    def equation(self):
        return self.driver.js("return [lbl1, lbl2, lbl3, lbl4, lbl5].map(l => l.textContent)")

    def choices(self):
        return self.driver.js("return [...document.querySelectorAll('#rg3 label')]"
                              ".map(l => l.textContent)")

    def test_questions_and_picks(self):
        for tag, sign in enumerate(["+", "-", "×", "÷"]):
            with self.subTest(tag=tag):
                self.driver.get(self.host.url)  # the clock counts its readings from the start
                self.assert_working()
                self.driver.js(SOUND_SPY)
                self.driver.click("input[name=operation][data-tag='%d']" % tag)
                self.driver.type("#SpinEdit1", "23")
                ask = self.driver.find("#btn2")
                self.driver.js("let t = arguments[0]; performance.now = () => (t += 1.25);",
                               1000 + tag)
                self.driver.click(ask)
                expected = subprocess.run(
                    ["node", "--no-experimental-fetch", SCRIPTED_QUESTION, str(1000 + tag),
                     "1.25", str(tag), "23"], check=True, capture_output=True,
                    text=True).stdout.splitlines()[0].split()
                self.assertEqual(self.equation(), [expected[0], sign, expected[1], "=", "?"])
                self.assertEqual(self.choices(), expected[2:])
        left, _, right, _, _ = self.equation()
        answer = str(int(left) // int(right))
        self.assertIn(answer, self.choices())
        wrong = next(c for c in self.choices() if c != answer)
        for pick, picture in ((answer, "yes"), (wrong, "no")):
            index = self.choices().index(pick)
            self.driver.click("#rg3 label:nth-of-type(%d)" % (index + 1))
            self.assertEqual(self.driver.js("return lbl5.textContent"), pick)
            self.assertFalse(self.driver.js("return Image1.hidden"))
            wait(lambda: self.driver.js("return Image1.complete && Image1.naturalWidth > 0"))
        wait(lambda: len(self.driver.js("return soundLog")) == 2, what="both sounds")

    def test_range_box_and_enter(self):
        for typed, shown in (("0", "1"), ("1000", "1000"), ("9999", "1000"), ("-5", "5"),
                             ("abc", "1")):
            with self.subTest(typed=typed):
                self.driver.type("#SpinEdit1", typed)
                self.driver.key("Enter")
                self.assertEqual(self.driver.js("return lbl5.textContent"), "?")
                self.assertEqual(self.driver.js("return SpinEdit1.value"), shown)

    def test_menu_and_notice(self):
        self.driver.context_click("#img1")
        self.assertFalse(self.driver.js("return pm1.hidden"))
        self.assertEqual(self.driver.js("return [N1.textContent, N3.textContent]"),
                         ["永在最前", "桌面快捷"])
        self.driver.key("Escape")
        wait(lambda: self.driver.js("return pm1.hidden"), 10, "the menu to close")
        self.driver.context_click("#rg3")
        self.driver.click("#N3")
        self.assertTrue(self.driver.js("return notice.open"))
        # Each browser is told its own steps; Firefox on a computer cannot install.
        steps = "加入书签" if ENGINE == "firefox" else "添加到主屏幕"
        self.assertIn(steps, self.driver.js("return noticeText.textContent"))
        self.driver.click("#notice .ok")
        self.assertFalse(self.driver.js("return notice.open"))

    def test_offline_reload(self):
        self.until_controlled()
        self.host.offline = True
        self.driver.reload()
        self.assert_working()


def program_names(site):
    return sorted(n for n in os.listdir(site) if re.fullmatch(r"tolvi\.[0-9a-f]+\.(js|wasm)", n))


def renamed_imports(module, old, new):
    """The module with its imports' module name `old` changed to `new` (one byte each), so
    that it links only with a script that offers its imports under `new`."""
    data = bytearray(module)

    def leb(at):
        value, shift = 0, 0
        while True:
            byte = data[at]
            value |= (byte & 0x7f) << shift
            at += 1
            shift += 7
            if byte < 0x80:
                return value, at

    at = 8
    while at < len(data):
        section, at = data[at], at + 1
        size, at = leb(at)
        end = at + size
        if section == 2:
            count, at = leb(at)
            for _ in range(count):
                length, at = leb(at)
                if bytes(data[at:at + length]) == old:
                    data[at:at + length] = new
                at += length
                length, at = leb(at)
                at += length
                kind, at = data[at], at + 1
                if kind == 0:
                    _, at = leb(at)
                elif kind == 1:
                    at += 1
                    flags, at = leb(at)
                    _, at = leb(at)
                    if flags & 1:
                        _, at = leb(at)
                elif kind == 2:
                    flags, at = leb(at)
                    _, at = leb(at)
                    if flags & 1:
                        _, at = leb(at)
                else:
                    at += 2
            return bytes(data)
        at = end
    raise ValueError("no import section")


def with_script_hashes(page):
    """The page with its policy naming the hashes of its inline scripts as they now are."""
    digests = " ".join("'sha256-%s'" % base64.b64encode(hashlib.sha256(s.encode()).digest())
                       .decode() for s in re.findall(r"<script>(.*?)</script>", page, re.S))
    return re.sub(r"'wasm-unsafe-eval'( 'sha256-[^']+')+", "'wasm-unsafe-eval' " + digests, page)


def marked_build(site, into, mark, incompatible):
    """A copy of the site marked as build `mark`; an incompatible one's script and module work
    only with each other, under names of their own, as two real builds' do."""
    shutil.copytree(site, into)
    js, wasm = program_names(site)
    with open(os.path.join(site, js), encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(site, wasm), "rb") as f:
        module = f.read()
    if incompatible:
        assert script.count('{"a":asmLibraryArg}') == 1
        script = script.replace('{"a":asmLibraryArg}', '{"b":asmLibraryArg}')
        module = renamed_imports(module, b"a", b"b")
    stem = "tolvi." + hashlib.sha256(script.encode() + module).hexdigest()[:10]
    for old in (js, wasm):
        os.remove(os.path.join(into, old))
    with open(os.path.join(into, stem + ".js"), "w", encoding="utf-8") as f:
        f.write(script)
    with open(os.path.join(into, stem + ".wasm"), "wb") as f:
        f.write(module)
    for name in ("index.html", "sw.js"):
        path = os.path.join(into, name)
        with open(path, encoding="utf-8") as f:
            text = f.read().replace(js[:-3], stem)
        text = text.replace('<html lang="zh-CN">', '<html lang="zh-CN" data-build="%s">' % mark)
        text = re.sub(r"const VERSION = 'tolvi-([0-9a-f]+)'",
                      lambda m: "const VERSION = 'tolvi-%s-%s'" % (m.group(1), mark), text)
        if name == "index.html":
            text = with_script_hashes(text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    # Put on the host an hour apart, as deploys are: the host tells them apart by date too.
    stamp = time.time() - (3600 if mark == "A" else 0)
    for name in os.listdir(into):
        os.utime(os.path.join(into, name), (stamp, stamp))


class Update(EnginePage):
    """Build A installed, then build B put on a host that lets browsers keep scripts for a
    day and modules for ten minutes: every load works, A or B, and B comes within two loads."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tolvi-builds-")
        self.builds = {}
        for mark, incompatible in (("A", False), ("B", True)):
            self.builds[mark] = os.path.join(self.folder, mark)
            marked_build(SITE, self.builds[mark], mark, incompatible)
        self.host = Host(self.builds["A"], {".js": "max-age=86400", ".wasm": "max-age=600"})

    def tearDown(self):
        self.host.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def load(self, how):
        """One load, as `how` makes it; the build it shows, which must work."""
        self.driver.js("window.stale = true")
        how()
        self.assert_working()
        self.driver.js("btn2.click()")
        self.assertEqual(self.driver.js("return lbl5.textContent"), "?")
        return self.build()

    def workers(self):
        """The build of the newest cache, and the states of the workers."""
        return self.driver.js("""return navigator.serviceWorker.getRegistration().then(r =>
            caches.keys().then(k => [k[k.length - 1].slice(-1), ['installing', 'waiting',
            'active'].map(n => r[n] ? r[n].state : '').join(',')]))""")

    def test_update_never_mixes_builds(self):
        url = self.host.url
        self.driver.get(url)
        self.assert_working()
        self.until_controlled()
        self.assertEqual(self.load(self.driver.reload), "A")

        self.host.root = self.builds["B"]
        quick = [self.load(self.driver.reload), self.load(self.driver.reload)]
        self.assertIn("B", quick, "B within two loads")
        self.assertEqual(self.load(lambda: self.driver.js("location.reload()")), "B")
        time.sleep(2)
        self.assertEqual(self.load(self.driver.reload), "B")
        self.assertEqual(self.load(lambda: self.driver.new_tab(url)), "B")
        self.driver.close_tab()

        # Without a network, B once its worker has kept it; until then A is right too.
        try:
            wait(lambda: self.workers() == ["B", ",,activated"], timeout=20)
            kept = "B"
        except AssertionError:
            kept = None
        self.host.offline = True
        self.assertIn(self.load(self.driver.reload), [kept or "A", "B"])
        self.assertIn(self.load(lambda: self.driver.new_tab(url)), [kept or "A", "B"])
        self.driver.close_tab()
        self.host.offline = False
        self.assertEqual(self.load(lambda: self.driver.get(url)), "B")

    def test_update_while_loading(self):
        """Reloads that cut the load before short, just as the new build takes over."""
        self.driver.get(self.host.url)
        self.until_controlled()
        self.host.root = self.builds["B"]
        shown = []
        for _ in range(3):
            shown.append(self.load(lambda: self.driver.js(
                "location.reload(); setTimeout(() => location.reload(), 30)")))
        self.assertEqual(shown[-1], "B")


if __name__ == "__main__":
    unittest.main()
