"""The app as a screen reader user meets it: signed in to the demo store through AT-SPI alone (its actions and
key events), from the login screen through the store chooser and the first sign-in's pop-ups to My Schedule, a
week's day, the side menu and every module the menu lists. On each screen every control shown must have a role
and a human name (the text the user reads, never an internal identifier), and the controls the road takes must
answer a screen reader's press.

    screenreader_test.py --app APP --server SERVER --user NAME --password WORD --store NAME --idiom phone|tablet
        [--logs DIR] [--survey]

--survey walks the same road but only counts, per screen, the controls without a role or a human name, and
falls back to a pointer click where a control has no press action (to count screens behind such a control).
"""

import argparse
import os
import re
import signal
import sys
import time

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
    return bool(name and name.strip()) and not IDENTIFIER.match(name.strip())


class Node:
    """What one walk read of an accessible: read once, so checks and searches do not ask the bus again."""

    __slots__ = ("acc", "role", "name", "actions", "showing", "focused", "selected", "path")

    def __init__(self, acc, path):
        self.acc = acc
        self.path = path
        self.role = acc.getRoleName()
        self.name = acc.name or ""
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
    def is_control(self):
        return self.role in CONTROL_ROLES or any(a not in PASSIVE_ACTIONS for a in self.actions)

    def __repr__(self):
        return f"{self.role} {self.name!r} {self.actions}"


class ScreenReader:
    def __init__(self, args):
        self.args = args
        self.survey = args.survey
        self.counts = []  # (screen, controls shown, without role or human name)
        self.faults = []

    # ------------------------------------------------------------------ reading the tree

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is not None and child.name == "kelvaro":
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

        def visit(acc, path):
            try:
                node = Node(acc, path)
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
                    visit(child, f"{path}/{node.role}")

        visit(app, "")
        return found

    def find(self, predicate, what, timeout=45):
        def look():
            for node in self.nodes():
                if predicate(node):
                    return node
            return None

        return wait_for(look, timeout, what, interval=0.5)

    def named(self, name, roles=None, timeout=45):
        return self.find(lambda n: n.name == name and (roles is None or n.role in roles),
                         f"{name!r} ({', '.join(sorted(roles)) if roles else 'any role'})", timeout)

    def check(self, screen):
        """Every control shown has a role and a human name; counts them for the report."""
        time.sleep(0.5)  # a screen that just came up may still be fading in
        controls = [n for n in self.nodes() if n.is_control]
        unnamed = [n for n in controls if n.role in ("unknown", "filler", "panel", "redundant object")
                   or not human(n.name)]
        self.counts.append((screen, len(controls), len(unnamed)))
        for node in unnamed:
            self.faults.append(f"{screen}: {node.role} named {node.name!r} (actions {node.actions}) at {node.path}")
        print(f"screen {screen}: {len(controls)} controls, {len(unnamed)} without a role or a human name",
              flush=True)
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

    def click(self, node):
        extents = node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2, extents.y + extents.height // 2,
                                            pyatspi.MOUSE_B1C)

    def key(self, keysym_name):
        pyatspi.Registry.generateKeyboardEvent(self.keysym(keysym_name), None, pyatspi.KEY_SYM)
        time.sleep(0.3)

    @staticmethod
    def keysym(name):
        return {"Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "space": 0x20}[name]

    def type(self, text):
        pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
        time.sleep(0.5)

    def focused(self):
        # A focus scope holds the active focus with the item inside it: the innermost is the one.
        return next((n for n in reversed(self.nodes()) if n.focused), None)

    # ------------------------------------------------------------------ the road

    def run(self):
        # The key events go to the window under the pointer (no window manager gives the focus here): rest it
        # on the app's window.
        frame = self.find(lambda n: n.role == "frame", "the app's window", timeout=120)
        extents = frame.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(extents.x + 5, extents.y + extents.height - 5, pyatspi.MOUSE_ABS)

        self.sign_in()
        self.choose_store()
        self.accept_pop_ups()
        self.my_schedule()
        self.side_menu_modules()

    def sign_in(self):
        user = self.named("User Name", {"text"}, timeout=120)
        self.check("login")
        password = self.named("Password", {"password text"})
        user.acc.queryAction().doAction(user.actions.index("SetFocus"))
        wait_for(lambda: getattr(self.focused(), "name", None) == "User Name", 10,
                 f"the focus on the user name (it is on {self.focused()}, user {user.actions})")
        self.type(self.args.user)
        # Tab goes on to the password field, in reading order.
        self.key("Tab")
        if not self.survey:
            focus = self.focused()
            if focus is None or focus.role != "password text":
                raise Failure(f"Tab from the user name reached {focus}, not the password field")
        else:
            password.acc.queryAction().doAction(password.actions.index("SetFocus"))
        self.type(self.args.password)
        self.press(self.named("Log In", {"push button"}) if not self.survey else
                   self.find(lambda n: n.role == "push button" and n.name in ("Log In", "loginButton"), "Log In"))

    def choose_store(self):
        row = self.named(self.args.store, {"list item"}, timeout=90)
        self.check("store chooser")
        self.press(row)
        wait_for(lambda: self.named(self.args.store, {"list item"}).selected, 10, "the chosen store marked")
        done = self.find(lambda n: n.role == "push button" and n.name in ("Done", "storeSelectDoneButton"), "Done")
        self.press(done)
        wait_for(lambda: not any(n.role == "list item" and n.name == self.args.store for n in self.nodes()), 60,
                 "the store chooser to close")
        # The password field under the shell holds nothing once signed in.
        if not self.survey:
            for node in self.nodes():
                if node.role == "password text" and node.acc.queryText().getText(0, -1):
                    raise Failure("the password stays readable once signed in")

    FORWARD = ("Accept", "View Message", "Next", "Done", "Acknowledge", "Close")

    def accept_pop_ups(self):
        # The first sign-in's steps: the terms, then any messages; each shown step is checked and moved on.
        seen = set()
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            nodes = self.nodes()
            if any(n.role == "push button" and n.name in ("Menu", "MagicMenuButton") for n in nodes) and \
                    not any(n.name in self.FORWARD and n.role == "push button" for n in nodes):
                return
            forward = next((n for name in self.FORWARD for n in nodes
                            if n.role == "push button" and n.name == name), None)
            if forward is None:
                time.sleep(0.5)
                continue
            screen = f"first sign-in: {forward.name}"
            if screen not in seen:
                seen.add(screen)
                self.check(screen)
            self.press(forward)
            time.sleep(1.5)
        raise Failure("the first sign-in's pop-ups did not end in the app's shell")

    def my_schedule(self):
        # A week's shift row reads its times first.
        week = self.find(lambda n: n.role == "list item" and re.match(r"^\d{1,2}:\d\d", n.name),
                         "a shift row of My Schedule's weeks", 60)
        self.check("My Schedule")
        self.press(week)
        detail = self.find(lambda n: n.role == "page tab", "a day's details", 45)
        self.check("day details")
        self.press(detail)
        time.sleep(1)
        back = self.find(lambda n: n.role == "push button" and n.name in ("Back", "Close"), "the way back", 20)
        self.press(back)
        self.find(lambda n: n.role == "push button" and n.name in ("Menu", "MagicMenuButton"), "the shell's menu", 30)

    def side_menu_modules(self):
        menu = self.find(lambda n: n.role == "push button" and n.name in ("Menu", "MagicMenuButton"), "the menu", 30)
        self.press(menu)
        rows = self.find(lambda n: n.role == "list item" and n.path.count("list") >= 1 and "sideMenu" not in n.name,
                         "the side menu's rows", 30)
        del rows
        menu_rows = [n.name for n in self.nodes() if n.role == "list item"]
        self.check("side menu")
        for module in menu_rows:
            row = self.named(module, {"list item"}, timeout=30)
            self.press(row)
            time.sleep(2.5)
            self.check(f"module {module}")
            menu = self.find(lambda n: n.role == "push button" and n.name in ("Menu", "MagicMenuButton"),
                             "the menu", 30)
            self.press(menu)
            time.sleep(1)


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
    args = parser.parse_args()

    # CTest ends a test that outlives its time with a signal: the session still stops what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    logs = args.logs or os.path.join(os.getcwd(), f"screenreader-{args.user}-{args.idiom}")
    session = atspisession.Session(args.app, args.server, args.idiom, logs)
    reader = ScreenReader(args)
    failure = None
    try:
        session.start()
        os.environ.update(session.env)
        import pyatspi as module
        pyatspi = module
        reader.run()
    except Failure as error:
        failure = str(error)
        # What the screen reader saw when it stopped, for whoever reads the failure.
        try:
            with open(os.path.join(logs, "tree.txt"), "w") as tree:
                for node in reader.nodes():
                    tree.write(f"{node.path}  {node!r}\n")
        except Exception as error:  # the app itself may be gone
            print(f"the tree could not be read: {error}")
    finally:
        session.stop()

    print("\nscreen | controls | without a role or a human name")
    for screen, controls, unnamed in reader.counts:
        print(f"{screen} | {controls} | {unnamed}")
    for fault in reader.faults:
        print("FAULT " + fault)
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
