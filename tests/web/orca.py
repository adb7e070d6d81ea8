"""The screen reader Orca on the tests' private desktop, with its own session bus, its own
accessibility bus and a fresh home, as a blind user's session has it; and the two browsers
it reads, started as a user starts them (not headless, a fresh profile, accessibility on).
What Orca speaks comes from its debug log, which it writes line by line on a pseudo-terminal.
Every wait is bounded."""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from engines import VirtualDisplay
from test_engines import wait

# Orca's say-all writes its lines without the voice that follows the others.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")
START_SECONDS = 60


def stop_group(process, seconds=5):
    """Ends a helper started with start_new_session, with all it started in its group."""
    if process is None or process.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=seconds)
            return
        except subprocess.TimeoutExpired:
            pass


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True)
    return found.stdout.split()


class OrcaSession:
    TOOLS = ("orca", "speech-dispatcher", "espeak-ng", "dbus-daemon", "script", "xdotool")

    @classmethod
    def missing_tools(cls):
        missing = [tool for tool in cls.TOOLS if not shutil.which(tool)]
        if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
            missing.append("at-spi-bus-launcher")
        return missing

    def __init__(self):
        self.display = VirtualDisplay()
        self.home = tempfile.mkdtemp(prefix="tolvi-orca-")
        self.log = os.path.join(self.home, "orca.log")
        self.spoken = []
        self.read = 0
        self.partial = b""
        self.helpers = []
        try:
            self.start()
        except BaseException:
            self.stop()
            raise

    def start(self):
        os.makedirs(os.path.join(self.home, "run"), mode=0o700)
        with open(os.path.join(self.home, "pulse-client.conf"), "w") as conf:
            conf.write("autospawn = no\n")
        self.env = self.environment()
        bus = self.helper(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        if not self.env["DBUS_SESSION_BUS_ADDRESS"]:
            raise RuntimeError("dbus-daemon did not start")
        subprocess.run(["gsettings", "set", "org.gnome.desktop.interface",
                        "toolkit-accessibility", "true"], env=self.env, timeout=30)
        self.helper(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stderr=subprocess.DEVNULL)
        self.start_orca()

    def start_orca(self):
        # Orca refuses to start beside another of the same user's (another test's): it is
        # started again once that one has ended.
        for _ in range(3):
            wait(lambda: not other_orcas(), 300, "another Orca to end")
            # On a pseudo-terminal, so that the debug log comes line by line.
            orca = self.helper(["script", "-qfec", "orca --debug-file=/dev/tty", self.log],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait(lambda: self.since(0) or orca.poll() is not None, START_SECONDS,
                 "Orca to speak")
            if self.since(0):
                return
        raise RuntimeError("Orca did not start")

    def environment(self):
        env = dict(os.environ)
        for name in ("XAUTHORITY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS",
                     "WAYLAND_DISPLAY"):
            env.pop(name, None)
        env.update({
            "HOME": self.home, "DISPLAY": self.display.name,
            "XDG_RUNTIME_DIR": os.path.join(self.home, "run"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "LANG": "zh_CN.UTF-8", "LC_ALL": "zh_CN.UTF-8",
            # No sound device is needed: no sound server is started, nor looked for.
            "PULSE_SERVER": os.path.join(self.home, "run", "no-sound-server"),
            "PULSE_CLIENTCONFIG": os.path.join(self.home, "pulse-client.conf"),
            "GNOME_ACCESSIBILITY": "1",
        })
        return env

    def helper(self, command, **options):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.helpers.append(process)
        return process

    def stop(self):
        for process in reversed(self.helpers):
            stop_group(process)
        pid_file = os.path.join(self.home, "run", "speech-dispatcher", "pid",
                                "speech-dispatcher.pid")
        try:
            with open(pid_file) as f:
                os.kill(int(f.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass
        self.display.stop()
        if os.environ.get("TOLVI_ORCA_LOG"):  # Orca's whole debug log, to look into
            shutil.copy(self.log, os.environ["TOLVI_ORCA_LOG"])
        shutil.rmtree(self.home, ignore_errors=True)

    def read_log(self):
        try:
            with open(self.log, "rb") as f:
                f.seek(self.read)
                self.partial += f.read()
                self.read = f.tell()
        except FileNotFoundError:
            return
        *lines, self.partial = self.partial.split(b"\n")
        for line in lines:
            match = SPEECH.search(line.decode("utf-8", "replace"))
            if match:
                self.spoken.append(match.group(1).strip())

    def mark(self):
        self.read_log()
        return len(self.spoken)

    def since(self, mark):
        self.read_log()
        return self.spoken[mark:]

    def wait_for(self, mark, pattern, seconds):
        """The first line spoken after `mark` that matches `pattern`, or None after `seconds`."""
        wanted = re.compile(pattern)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for line in self.since(mark):
                if wanted.search(line):
                    return line
            time.sleep(0.1)
        return None

    def key(self, name):
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, check=True,
                       timeout=30)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, timeout=30)


FIREFOX_PREFS = {
    # A fresh profile leaves accessibility to the browser's own guess: force it on.
    "accessibility.force_disabled": 0,
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "browser.newtab.preload": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
}


def browser_command(engine, profile, url):
    """How a user starts `engine` on `url`: a window of its own, a fresh profile."""
    if engine == "chromium":
        command = ["chromium", "--force-renderer-accessibility", "--user-data-dir=" + profile,
                   "--no-first-run", "--no-default-browser-check", "--disable-sync",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-features=Translate", "--password-store=basic",
                   "--window-position=0,0", "--window-size=1280,1024", url]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        # An English browser offers to translate the Chinese page, in a bar of its own.
        os.makedirs(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w") as prefs:
            json.dump({"translate": {"enabled": False}}, prefs)
        return command
    if engine == "firefox":
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in FIREFOX_PREFS.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        return ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, url]
    raise ValueError(engine)
