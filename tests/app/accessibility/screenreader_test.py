"""The app as a screen reader user meets it: signed in to the demo store through AT-SPI alone (its actions and
key events), from the login screen through the store chooser and the first sign-in's pop-ups to My Schedule, a
week's day, the side menu and every module the menu lists. On each screen every control shown must have a role
and a human name (the text the user reads, never an internal identifier), and the controls the road takes must
answer a screen reader's press.

    screenreader_test.py --app APP --server SERVER --user NAME --password WORD --store NAME --idiom phone|tablet
        [--logs DIR] [--survey] [--widget WIDGET]

--widget reads the home-screen widget too, once the walk is done.
--survey walks the same road but only counts, per screen, the controls without a role or a human name, and
falls back to a pointer click where a control has no press action (to count screens behind such a control).
"""

import argparse
import datetime
import os
import re
import signal
import sys
import time
import traceback
import zoneinfo

import atspisession
from atspisession import Failure, wait_for

pyatspi = None  # imported once the session's bus is known

# Roles a user acts on, by their AT-SPI names.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "list item", "menu item", "page tab", "link",
    "text", "password text", "combo box", "slider", "spin button", "switch", "check menu item",
    "radio menu item", "entry", "tree item", "table cell",
}
# Actions that only move the focus do not make a node a control.
PASSIVE_ACTIONS = {"SetFocus", "setFocus"}
IDENTIFIER = re.compile(r"^[A-Za-z][A-Za-z0-9]*([_.][A-Za-z0-9]+)+$|^[a-z]+[A-Z][A-Za-z0-9]*$|"
                        r"^[A-Za-z]+(Button|Field|Cell|Label|View|Row|Card|Page|Sheet)(_\d+)?$")


def human(name):
    """A name a person says: words or numbers (a bare symbol such as "+" reads as nothing useful), never an
    identifier."""
    name = (name or "").strip()
    return any(c.isalnum() for c in name) and not IDENTIFIER.match(name)


class Node:
    """What one walk read of an accessible: read once, so checks and searches do not ask the bus again."""

    __slots__ = ("acc", "role", "name", "description", "actions", "showing", "focused", "selected", "ancestors")

    def __init__(self, acc, ancestors):
        self.acc = acc
        self.ancestors = ancestors  # (role, name) of each node above, the application first
        self.role = acc.getRoleName()
        self.name = acc.name or ""
        self.description = acc.description or ""
        # This Qt's bridge gives a password field no name, whatever the page says; a screen reader reads
        # its description (the text it asks for) in its place.
        if self.role == "password text" and not self.name:
            self.name = acc.description or ""
        states = acc.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.focused = states.contains(pyatspi.STATE_FOCUSED)
        self.selected = states.contains(pyatspi.STATE_SELECTED)
        try:
            action = acc.queryAction()
            self.actions = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            self.actions = []

    @property
    def path(self):
        return "/".join(f"{role} {name!r}" if name else role for role, name in self.ancestors)

    def within(self, role, name):
        return (role, name) in self.ancestors

    @property
    def is_control(self):
        return self.role in CONTROL_ROLES or any(a not in PASSIVE_ACTIONS for a in self.actions)

    def __repr__(self):
        return f"{self.role} {self.name!r} {self.actions}"


class ScreenReader:
    def __init__(self, args, logs):
        self.args = args
        self.logs = logs
        self.survey = args.survey
        self.counts = []  # (screen, controls shown, without role or human name)
        self.faults = []
        self.app_name = "kelvaro"  # the process whose tree is read

    # ------------------------------------------------------------------ reading the tree

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is not None and child.name == self.app_name:
                # Every walk reads the tree as it is now: a cached state (the focus, a selection) is stale
                # the moment the app changes it.
                child.set_cache_mask(0)
                return child
        return None

    def nodes(self):
        """Every shown node of the app, in reading (tree) order."""
        found = []
        app = self.app()
        if app is None:  # not on the accessibility bus yet
            return found

        def visit(acc, ancestors):
            try:
                node = Node(acc, ancestors)
            except Exception:  # a node that went away while the walk read it
                return
            if not node.showing and node.role not in ("application",):
                return
            found.append(node)
            try:
                count = acc.childCount
            except Exception:
                return
            for i in range(count):
                try:
                    child = acc.getChildAtIndex(i)
                except Exception:
                    continue
                if child is not None:
                    visit(child, ancestors + ((node.role, node.name),))

        visit(app, ())
        return found

    def now(self, predicate):
        """The first node of one walk that answers `predicate`, or None."""
        return next((node for node in self.nodes() if predicate(node)), None)

    def find(self, predicate, what, timeout=45):
        return wait_for(lambda: self.now(predicate), timeout, what, interval=0.3)

    def named(self, name, roles=None, timeout=45):
        return self.find(lambda n: n.name == name and (roles is None or n.role in roles),
                         f"{name!r} ({', '.join(sorted(roles)) if roles else 'any role'})", timeout)

    def gone(self, predicate, what, timeout=45):
        wait_for(lambda: self.now(predicate) is None, timeout, what, interval=0.3)

    @staticmethod
    def signature(nodes):
        return [(n.role, n.name, n.selected) for n in nodes]

    def settled(self, what, timeout=60, walks=8):
        """The tree once it reads the same on three walks in a row: a screen that came up may still be
        filling in or fading in, and a walk of a changing tree may read half of each state. The wait is
        counted in walks as well: on a loaded machine one walk of a large screen takes seconds, so it lasts
        at least `walks` of the longest walk seen."""
        seen = []
        start = time.monotonic()
        longest = 0.0
        count = 0
        while True:
            began = time.monotonic()
            nodes = self.nodes()
            longest = max(longest, time.monotonic() - began)
            count += 1
            seen.append(self.signature(nodes))
            del seen[:-3]
            if len(seen) == 3 and seen[0] == seen[1] == seen[2]:
                return nodes
            if time.monotonic() > start + max(timeout, walks * (longest + 0.3)):
                raise Failure(f"timed out waiting for {what} to settle ({count} walks, the longest "
                              f"{longest:.1f} s)")
            time.sleep(0.3)

    def write_tree(self, nodes, file_name):
        with open(os.path.join(self.logs, file_name), "w") as tree:
            for node in nodes:
                tree.write(f"{'  ' * len(node.ancestors)}{node!r}\n")

    def check(self, screen):
        """Every control shown has a role and a human name; counts them for the report, and leaves the tree
        read in the logs (screen-NN.txt) for whoever reads a failure."""
        nodes = self.settled(screen)
        self.write_tree(nodes, f"screen-{len(self.counts) + 1:02d}.txt")
        controls = [n for n in nodes if n.is_control]
        unnamed = [n for n in controls if n.role in ("unknown", "filler", "panel", "redundant object")
                   or not human(n.name)]
        self.counts.append((screen, len(controls), len(unnamed)))
        for node in unnamed:
            self.faults.append(f"{screen}: {node.role} named {node.name!r} (actions {node.actions}) at {node.path}")
        print(f"screen {screen}: {len(controls)} controls, {len(unnamed)} without a role or a human name "
              f"(screen-{len(self.counts):02d}.txt)", flush=True)
        return controls

    # ------------------------------------------------------------------ acting as a screen reader does

    def press(self, node):
        names = node.actions
        for wanted in ("Press", "press", "Toggle", "toggle", "click", "activate"):
            if wanted in names:
                node.acc.queryAction().doAction(names.index(wanted))
                return
        if self.survey:
            self.click(node)
            return
        raise Failure(f"{node} has no press action")

    def press_found(self, predicate, what, timeout=45):
        """Finds a node and presses it. A list may remake its rows between the read and the press, and the row
        read is then gone from the bus (its action interface with it): the press finds the row again, until
        `timeout`, and fails with what the last try met."""
        deadline = time.monotonic() + timeout
        while True:
            node = self.find(predicate, what, max(1.0, deadline - time.monotonic()))
            try:
                self.press(node)
                return node
            except Failure:
                raise
            except Exception as error:  # the bus's answer for an accessible that went away
                if time.monotonic() > deadline:
                    raise Failure(f"{what} could not be pressed: {error!r}") from error
                print(f"{what} went away before its press ({error!r}); finding it again", flush=True)
                time.sleep(0.3)

    def click(self, node):
        x, y, width, height = self.extents(node) or (0, 0, 0, 0)
        pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, pyatspi.MOUSE_B1C)

    @staticmethod
    def extents(node):
        """Where the node is on the screen, or None once it went away."""
        try:
            box = node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:
            return None
        return box.x, box.y, box.width, box.height

    def key(self, keysym_name):
        pyatspi.Registry.generateKeyboardEvent(self.keysym(keysym_name), None, pyatspi.KEY_SYM)

    @staticmethod
    def keysym(name):
        return {"Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "space": 0x20}[name]

    def type(self, text, field):
        """Types into the focused field and waits until the field holds as many characters (a password
        field reads its bullets)."""
        pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
        wait_for(lambda: field.acc.queryText().characterCount == len(text), 30, f"the typing into {field}")

    def focused(self):
        # A focus scope holds the active focus with the item inside it: the innermost is the one.
        return next((n for n in reversed(self.nodes()) if n.focused), None)

    # ------------------------------------------------------------------ the road

    def run(self):
        # The key events go to the window under the pointer (no window manager gives the focus here): rest it
        # on the app's window.
        frame = self.find(lambda n: n.role == "frame", "the app's window", timeout=240)
        x, y, width, height = self.extents(frame) or (0, 0, 0, 0)
        pyatspi.Registry.generateMouseEvent(x + 5, y + height - 5, pyatspi.MOUSE_ABS)

        self.sign_in()
        self.choose_store()
        self.accept_pop_ups()
        self.my_schedule()
        self.side_menu_modules()
        if self.start_widget:
            self.widget()

    def widget(self):
        # The home-screen widget: in every layout the whole widget is one button that opens the schedule,
        # read with its name.
        self.start_widget()
        self.app_name = "kelvaro-widget"
        self.find(lambda n: n.role == "frame", "the widget's window", timeout=120)
        self.find(lambda n: n.role == "push button" and n.name == "Open the schedule" and "Press" in n.actions,
                  "the widget's button that opens the schedule", timeout=60)
        self.check("home-screen widget")

    def sign_in(self):
        user = self.named("User Name", {"text"}, timeout=120)
        self.check("login")
        password = self.named("Password", {"password text"})
        user.acc.queryAction().doAction(user.actions.index("SetFocus"))
        wait_for(lambda: getattr(self.focused(), "name", None) == "User Name", 10,
                 f"the focus on the user name (it is on {self.focused()}, user {user.actions})")
        self.type(self.args.user, user)
        # Tab goes on to the password field, in reading order.
        self.key("Tab")
        if not self.survey:
            wait_for(lambda: getattr(self.focused(), "role", None) == "password text", 10,
                     f"Tab from the user name to the password field (it is on {self.focused()})")
        else:
            password.acc.queryAction().doAction(password.actions.index("SetFocus"))
        self.type(self.args.password, password)
        self.press(self.named("Log In", {"push button"}) if not self.survey else
                   self.find(lambda n: n.role == "push button" and n.name in ("Log In", "loginButton"), "Log In"))

    def choose_store(self):
        row = self.named(self.args.store, {"list item"}, timeout=90)
        self.check("store chooser")
        self.press(row)
        wait_for(lambda: self.named(self.args.store, {"list item"}).selected, 10, "the chosen store marked")
        done = self.find(lambda n: n.role == "push button" and n.name in ("Done", "storeSelectDoneButton"), "Done")
        self.press(done)
        self.gone(lambda n: n.role == "list item" and n.name == self.args.store, "the store chooser to close", 60)
        # The password field under the shell holds nothing once signed in.
        if not self.survey:
            for node in self.nodes():
                if node.role == "password text" and node.acc.queryText().getText(0, -1):
                    raise Failure("the password stays readable once signed in")

    FORWARD = ("Accept", "View Message", "Next", "Done", "Acknowledge", "Close")
    MENU = ("Menu", "MagicMenuButton")

    def menu_button(self, nodes):
        return next((n for n in nodes if n.role == "push button" and n.name in self.MENU), None)

    def accept_pop_ups(self):
        # The first sign-in's steps: the terms, then any messages; each step shown is checked and moved on.
        seen = set()
        deadline = time.monotonic() + 180
        while time.monotonic() < deadline:
            nodes = self.settled("the first sign-in's pop-ups")
            forward = next((n for name in self.FORWARD for n in nodes
                            if n.role == "push button" and n.name == name), None)
            if forward is None:
                if self.menu_button(nodes):
                    return
                continue
            screen = f"first sign-in: {forward.name}"
            if screen not in seen:
                seen.add(screen)
                self.check(screen)
            before = self.signature(nodes)
            self.press(forward)
            wait_for(lambda: self.signature(self.nodes()) != before, 60, f"the step after {forward.name}")
        raise Failure("the first sign-in's pop-ups did not end in the app's shell")

    def my_schedule(self):
        # A week's shift row reads its times first; a user without shifts this week opens a day's open
        # shifts, else a day he is not scheduled on (its details then show the coworkers alone, without
        # the tabs).
        def week_rows(nodes):
            return [n for n in nodes if n.role == "list item" and not n.within("list", "Menu")]

        def first_row():
            rows = week_rows(self.settled("My Schedule's weeks"))
            shifts = [n for n in rows if re.match(r"^\d{1,2}:\d\d", n.name)]
            open_shifts = [n for n in rows if "Available" in n.name]
            return (shifts or open_shifts or rows or [None])[0]

        week = wait_for(first_row, 90, "a row of My Schedule's weeks")
        self.check("My Schedule")
        # Row by row a screen reader reads a shift or "Not Scheduled"; the row also tells its day.
        if not re.search(r"\d", week.description):
            raise Failure(f"the week's row {week} does not tell its day (description {week.description!r})")
        before = self.signature(self.nodes())

        def tabs():
            return self.now(lambda n: n.role == "page tab" and n.name == "Everyone Else")

        def details_open():
            if tabs() is not None:
                return True
            if self.args.idiom == "phone":
                return self.now(lambda n: n.role == "push button" and n.name == "Back") is not None
            return self.signature(self.nodes()) != before

        self.press(week)
        wait_for(details_open, 45, f"a day's details after {week}")
        self.check("day details")
        # The day's details open on My Shift; its other tab is a page tab a screen reader chooses.
        everyone = tabs()
        if everyone is not None:
            self.press(everyone)
            wait_for(lambda: getattr(tabs(), "selected", False), 30, "Everyone Else chosen")
            self.check("day details: Everyone Else")
        if self.args.idiom == "phone":
            self.press(self.named("Back", {"push button"}))
            self.gone(lambda n: n.role == "push button" and n.name == "Back", "the day's details to close")
        self.find(self.menu_button_predicate, "the shell's menu", 30)

    def menu_button_predicate(self, node):
        return node.role == "push button" and node.name in self.MENU

    # ------------------------------------------------------------------ the side menu

    @staticmethod
    def menu_rows(nodes):
        return [n for n in nodes if n.role == "list item" and n.within("list", "Menu")]

    def menu_open(self):
        """Whether the menu is open: the dimmed front then reads as a button that closes it."""
        return self.now(lambda n: n.role == "push button" and n.name == "Close menu") is not None

    def open_menu(self):
        if not self.menu_open():
            self.press(self.find(self.menu_button_predicate, "the menu button", 30))
        wait_for(self.menu_open, 30, "the side menu to open")

    def side_menu_modules(self):
        self.open_menu()
        modules = [n.name for n in self.menu_rows(self.settled("the side menu"))]
        if not modules:
            raise Failure("the side menu lists no module")
        self.check("side menu")
        for module in modules:
            self.open_menu()
            self.press_found(lambda n, m=module: n.name == m and bool(self.menu_rows([n])), module, 30)
            if self.args.idiom == "tablet":
                # The rail beside the front marks the module shown. A tablet keeps its menu open over the
                # module already in front, and opens it by itself the first time a module appears: once
                # the module is up, the menu button closes it as a user would.
                wait_for(lambda m=module: any(n.name == m and n.selected for n in self.menu_rows(self.nodes())),
                         60, f"{module} marked in the menu's rail")
                self.settled(f"{module} in front")
                if self.menu_open():
                    self.press(self.find(self.menu_button_predicate, "the menu button", 30))
            wait_for(lambda: not self.menu_open(), 60, f"the menu to close on {module}")
            self.check(f"module {module}")


def main():
    global pyatspi
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--store", required=True)
    parser.add_argument("--idiom", default="phone")
    parser.add_argument("--logs", default=None)
    parser.add_argument("--survey", action="store_true")
    parser.add_argument("--widget", default=None, help="the home-screen widget, read after the modules")
    args = parser.parse_args()

    # CTest ends a test that outlives its time with a signal: the session still stops what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    logs = args.logs or os.path.join(os.getcwd(), f"screenreader-{args.user}-{args.idiom}")
    # As the test main does: unpinned, the walk takes today's date at 10:00 in the store, so the app and the
    # server it starts hold at whatever hour the walk begins.
    if not os.environ.get("KELVARO_TEST_NOW"):
        today = datetime.datetime.now(zoneinfo.ZoneInfo("America/New_York")).date().isoformat()
        os.environ["KELVARO_TEST_NOW"] = f"{today}T10:00"
    session = atspisession.Session(args.app, args.server, args.idiom, logs)
    reader = ScreenReader(args, logs)
    reader.start_widget = (lambda: session.start_widget(args.widget)) if args.widget else None
    failure = None
    try:
        session.start()
        os.environ.update(session.env)
        import pyatspi as module
        pyatspi = module
        reader.run()
    except Exception as error:  # a Failure, or a fault of the script itself: the tree is written either way
        failure = str(error) if isinstance(error, Failure) else traceback.format_exc()
        # What the screen reader saw when it stopped, for whoever reads the failure.
        try:
            reader.write_tree(reader.nodes(), "tree.txt")
        except Exception as error:  # the app itself may be gone
            print(f"the tree could not be read: {error}")
    finally:
        cpu = session.cpu_seconds()
        session.stop()

    print("\nscreen | controls | without a role or a human name")
    for screen, controls, unnamed in reader.counts:
        print(f"{screen} | {controls} | {unnamed}")
    for fault in reader.faults:
        print("FAULT " + fault)
    own = os.times()
    cpu["screen reader"] = own.user + own.system
    print("CPU seconds: " + ", ".join(f"{name} {seconds:.1f}" for name, seconds in cpu.items()))
    if failure:
        print(f"FAILED: {failure} (logs in {logs})")
        return 1
    if reader.faults and not args.survey:
        print(f"FAILED: {len(reader.faults)} controls without a role or a human name")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
