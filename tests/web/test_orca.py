"""The browser edition read by the real screen reader, Orca, keyboard only, as a blind child
hears it, in the browser $TOLVI_ENGINE (chromium or firefox) on the tests' private desktop:
the load, the range box, Enter, Tab to the answers with their numbers, the picks and their
outcomes, the menu by key and Escape, the notice. Each step waits (bounded) for what Orca
speaks, so a slow machine only makes it slower. The transcript (key → speech) is written to
$TOLVI_TRANSCRIPT."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from orca import OrcaSession, browser_command, stop_group, wait
from test_page import QuietHandler, Server

ENGINE = os.environ.get("TOLVI_ENGINE", "chromium")
SITE = os.environ.get("TOLVI_SITE", "")
TRANSCRIPT = os.environ.get("TOLVI_TRANSCRIPT", "")
TITLE = "少儿数学软件"
STEP_SECONDS = 20
QUIET_SECONDS = 1.0
ANSWER = r"^\d+\.?$"  # an answer as Orca names it, with or without a full stop
QUESTION = r"(\d+) 加 (\d+) 等于几？上面 \1 个灯泡，下面 \2 个灯泡。"


def said(number, spoken):
    return any(line.rstrip(".") == number for line in spoken)


class SiteWithoutManifest(QuietHandler):
    """The site as scripts/run-web serves it, but not installable: the menu's 桌面快捷 then
    shows its notice in both browsers, never a browser's own install dialog."""

    def send_head(self):
        if self.path.endswith(".webmanifest"):
            self.send_error(404)
            return None
        return super().send_head()


class Orca(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        missing = OrcaSession.missing_tools()
        if missing:
            raise AssertionError("missing: %s (scripts/bootstrap installs them)" % missing)
        cls.server = Server(SITE, SiteWithoutManifest)
        cls.orca = OrcaSession()
        cls.profile = tempfile.mkdtemp(prefix="tolvi-%s-" % ENGINE)
        cls.browser = cls.orca.helper(browser_command(ENGINE, cls.profile, cls.server.url),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.transcript = []

    @classmethod
    def tearDownClass(cls):
        if TRANSCRIPT:
            with open(TRANSCRIPT, "w") as out:
                out.write("\n".join(cls.transcript) + "\n")
        stop_group(cls.browser)
        cls.orca.stop()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.failures = []

    def settle(self, mark):
        """Waits (bounded) until Orca has been quiet a moment; returns what it spoke."""
        end = time.monotonic() + 3 * STEP_SECONDS
        count, quiet_since = -1, time.monotonic()
        while time.monotonic() < end:
            spoken = self.orca.since(mark)
            if len(spoken) != count:
                count, quiet_since = len(spoken), time.monotonic()
            elif time.monotonic() - quiet_since > QUIET_SECONDS:
                break
            time.sleep(0.1)
        return self.orca.since(mark)

    def step(self, key, pattern, what):
        """Presses `key` (None: none) and returns the match of `pattern` in the first line
        Orca speaks after it that has one; a step that hears none is noted as a failure."""
        mark = self.orca.mark()
        if key:
            self.orca.key(key)
        found = self.orca.wait_for(mark, pattern or ".", STEP_SECONDS if pattern else 2)
        spoken = self.settle(mark)
        self.transcript.append("%s → %s" % (key or "(load)", " | ".join(spoken)))
        if found is None or not pattern:
            if pattern:
                self.failures.append("%s: %s not heard in %r" % (key, what, spoken))
            return None, spoken
        return re.search(pattern, found), spoken

    def never(self, spoken, pattern, what):
        if any(re.search(pattern, line) for line in spoken):
            self.failures.append("%s in %r" % (what, spoken))

    def test_keyboard_only_session(self):
        wait(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", TITLE], env=self.orca.env,
            capture_output=True).stdout.strip(), 60, "the browser's window")

        # The load: Orca reads the page by itself from the top (its say-all), the checked
        # operation, which has the focus, among the rest.
        self.step(None, r"^加\(\+\)", "the checked operation on load")

        # The range box is a spin button that Up and Down step.
        _, spoken = self.step("shift+Tab", r"^运算范围", "the range box")
        self.never(spoken, r"输入", "the range box read as a text entry")
        self.step("Up", r"^6$", "the range stepped up")
        self.step("Down", r"^5$", "the range stepped down")
        self.step("Tab", r"^加\(\+\)", "the operations")

        # Enter asks, and the question is spoken.
        asked, _ = self.step("Return", "^" + QUESTION + "$", "the question")
        right = int(asked.group(1)) + int(asked.group(2)) if asked else None

        # Entering the answers: the question again with the six choices, then the focused
        # answer with the number it shows.
        listed, spoken = self.step("Tab", QUESTION + r"选项：((\d+、){5}\d+)。", "the choices")
        choices = listed.group(3).split("、") if listed else []
        if choices and not said(choices[0], spoken):
            self.failures.append("the first answer %s not in %r" % (choices[0], spoken))

        # Each answer's number as it is reached, and picks with their outcomes: the first
        # two and the right one (the first three answers where the choices went unheard).
        heard = set()
        checked = None
        for i in range(len(choices) or 3):
            number = choices[i] if choices else None
            if i > 0:
                _, spoken = self.step("Down", ANSWER, "the next answer")
                if number and not said(number, spoken):
                    self.failures.append("answer %d: %s not in %r" % (i, number, spoken))
            if number is None:
                self.step("space", r"^\d+，[对错]", "an outcome")
            elif i < 2 or int(number) == right:
                outcome = number + ("，对！" if int(number) == right else "，错。")
                self.step("space", "^" + re.escape(outcome) + "$", "the outcome " + outcome)
                heard.add(outcome.endswith("对！"))
                checked = i

        # In Orca's focus mode (Orca+A) the arrows pick, as on the desktop.
        # Up from the last answer; past the checked one, whose outcome is not told again.
        if len(choices) > 2:
            self.step("Insert+a", "焦点模式", "focus mode")
            target = len(choices) - 2
            if target == checked:
                self.step("Up", ANSWER, "the checked answer")
                target -= 1
            number = choices[target]
            outcome = number + ("，对！" if int(number) == right else "，错。")
            self.step("Up", "^" + re.escape(outcome) + "$", "the outcome " + outcome)
            self.step("Insert+a", "浏览模式", "browse mode")

        # The menu by key, the program's own only; Escape hands the focus back at once.
        for key in ("shift+F10", "Menu"):
            _, spoken = self.step(key, r"桌面快捷|永在最前", "the program's menu")
            self.never(spoken, r"^(?!左 Shift).*[A-Za-z]{4,}", "a browser's own menu")
            _, spoken = self.step("Escape", ANSWER, "the answer, after Escape")

        # 桌面快捷 and its notice; Escape closes it.
        self.step("Menu", r"桌面快捷|永在最前", "the program's menu")
        self.step("End", r"^桌面快捷", "桌面快捷")
        # Chromium reads the notice whole; Orca in Firefox names only its focused button.
        if ENGINE == "chromium":
            _, spoken = self.step("Return", r"^提示 对话框 .*添加到主屏幕", "the notice")
        else:
            self.step("Return", r"^确定 按钮", "the notice's button")
        # Closing it is not heard in Chromium: it takes its focused button away together.
        self.step("Escape", None, "")

        # Enter on the answers asks the next question.
        self.step("Return", "^" + QUESTION + "$", "the next question")

        self.assertEqual(self.failures, [], "\n" + "\n".join(self.transcript))
        self.assertEqual(heard, {True, False})


if __name__ == "__main__":
    unittest.main()
