"""The app under a screen reader's eyes: a display, a session bus with the accessibility bus on it, the demo
server and the app, all private to one run, and the AT-SPI tree of the app read through pyatspi."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


class Failure(Exception):
    pass


def wait_for(predicate, timeout, what, interval=0.2):
    """Polls `predicate` until it answers something true; the answer, or Failure naming `what`."""
    deadline = time.monotonic() + timeout
    while True:
        answer = predicate()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


class Session:
    """Starts Xvfb, a D-Bus session (the accessibility bus is activated on it), the demo server and the app."""

    def __init__(self, app, server, idiom, log_dir):
        self.app_path = app
        self.server_path = server
        self.idiom = idiom
        self.log_dir = log_dir
        self.state = tempfile.mkdtemp(prefix="kelvaro-atspi.")
        self.processes = []
        self.env = {}

    def _spawn(self, name, argv, env, stdout=None):
        log = open(os.path.join(self.log_dir, f"{name}.log"), "wb")
        process = subprocess.Popen(argv, env=env, stdout=stdout or log, stderr=log, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        self.processes.append((name, process, log))
        return process

    def start(self):
        os.makedirs(self.log_dir, exist_ok=True)
        run = os.path.join(self.state, "run")
        os.makedirs(run, mode=0o700)
        tmp = os.path.join(self.state, "tmp")
        os.makedirs(tmp, mode=0o700)
        base = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI", "DISPLAY", "WAYLAND"))}
        base.update({
            "XDG_CONFIG_HOME": os.path.join(self.state, "config"),
            "XDG_DATA_HOME": os.path.join(self.state, "data"),
            "XDG_CACHE_HOME": os.path.join(self.state, "cache"),
            "XDG_RUNTIME_DIR": run,
            # The app keeps one instance a user through a socket in the temporary folder: a folder of its
            # own, so runs side by side (and an app the user runs already) each start their own.
            "TMPDIR": tmp,
            "KELVARO_GROUP_DIR": os.path.join(self.state, "group"),
            "NO_AT_BRIDGE": "0",
        })

        # The display: Xvfb picks a free number and writes it to the pipe.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1400x1100x24", "-nolisten",
                                 "tcp", "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.log_dir, "xvfb.log"), "wb"),
                                start_new_session=True)
        os.close(write_end)
        self.processes.append(("xvfb", xvfb, None))
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise Failure("Xvfb did not start (see xvfb.log)")
                number += chunk
        base["DISPLAY"] = ":" + number.decode().strip()

        # The session bus, started with the display set: the accessibility registry it activates makes the
        # key events a screen reader sends on that display.
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=base, capture_output=True, text=True, check=True)
        address, pid = bus.stdout.split("\n")[:2]
        self.bus_pid = int(pid)
        base["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env = base
        # The accessibility bus comes up before the app, so the app's bridge finds it at start.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.a11y.Bus.GetAddress"], env=base, capture_output=True, check=True, timeout=30)

        server_out = os.path.join(self.state, "server.out")
        with open(server_out, "wb") as out:
            server = self._spawn("server", [self.server_path, "--demo"], base, stdout=out)

        def listening():
            if server.poll() is not None:
                raise Failure("the demo server stopped (see server.log)")
            with open(server_out) as out:
                line = out.readline()
            return line[len("listening on "):].strip() if line.startswith("listening on ") else None

        url = wait_for(listening, 30, "the demo server")

        app_env = dict(base)
        app_env.update({
            # A real platform: the offscreen one has no accessibility bridge.
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            # Xvfb's GL is a software one: Qt Quick's own software renderer draws the same for less CPU.
            "QT_QUICK_BACKEND": "software",
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
            # The leak checker reports at exit; this run ends the app with a signal. The browser engine's own
            # allocator frees with sizes the sanitizer does not know (the terms and messages are web pages).
            "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0",
        })
        self.app = self._spawn("app", [self.app_path, "--server", url, "--idiom", self.idiom, "--in-memory-keychain"],
                               app_env)
        self.url = url
        self.app_env = app_env

    def start_widget(self, widget):
        """The home-screen widget beside the app, over the same server and shared folder (the app's keychain
        here is its own memory, so the widget reads as signed out)."""
        return self._spawn("widget", [widget, "--server", self.url, "--family", "medium"], self.app_env)

    def cpu_seconds(self):
        """The CPU time each process of the session has used so far, by name (a two-core CI machine runs
        four of these sessions)."""
        tick = os.sysconf("SC_CLK_TCK")
        used = {}
        for name, process, _ in self.processes:
            try:
                with open(f"/proc/{process.pid}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            # utime, stime, and those of its waited-for children (fields 14 to 17 of stat(5)).
            used[name] = sum(int(f) for f in fields[11:15]) / tick
        return used

    def stop(self):
        for name, process, log in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
            if log:
                log.close()
        if getattr(self, "bus_pid", None):
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.state, ignore_errors=True)
