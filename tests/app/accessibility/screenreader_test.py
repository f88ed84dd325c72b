"""The app as a screen reader user meets it: signed in to the demo store through AT-SPI alone (its actions and
key events), from the login screen through the store chooser and the first sign-in's pop-ups to My Schedule, a
week's day, the side menu and every module the menu lists. On each screen every control shown must have a role
and a human name (the text the user reads, never an internal identifier), and the controls the road takes must
answer a screen reader's press. What the user hears is checked too: the facts a sighted user reads to decide
(the pop-ups' texts, the offers' days and what each answer acts on, a day's shift), each screen's heard texts
are left in the logs (heard-NN.txt), and a pop-up, sheet or open menu hides what it covers and holds the focus.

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
# Roles whose nodes a screen reader reads as the screen's texts.
TEXT_ROLES = {"label", "static", "heading", "paragraph", "section", "document web", "document frame", "caption"}
DAY = r"\b(Sun|Mon|Tue|Wed|Thu|Fri|Sat)[a-z]*\b"
TIME = r"\d{1,2}:\d\d\s?[AP]M"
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
    def heard(self):
        """What a screen reader says for the node: its name and description, or the text it holds (a web
        page's paragraphs hold theirs as text)."""
        said = " ".join(part for part in (self.name, self.description) if part)
        if said or self.role not in TEXT_ROLES:
            return said
        try:
            return self.acc.queryText().getText(0, -1).strip()
        except Exception:
            return ""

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
        self.last = nodes
        with open(os.path.join(self.logs, f"heard-{len(self.counts) + 1:02d}.txt"), "w") as heard:
            heard.write(f"{screen}\n")
            for node in nodes:
                if node.heard and (node.role in TEXT_ROLES or node.is_control):
                    heard.write(f"  [{node.role}] {node.heard}\n")
        controls = [n for n in nodes if n.is_control]
        unnamed = [n for n in controls if n.role in ("unknown", "filler", "panel", "redundant object")
                   or not human(n.name)]
        self.counts.append((screen, len(controls), len(unnamed)))
        for node in unnamed:
            self.faults.append(f"{screen}: {node.role} named {node.name!r} (actions {node.actions}) at {node.path}")
        print(f"screen {screen}: {len(controls)} controls, {len(unnamed)} without a role or a human name "
              f"(screen-{len(self.counts):02d}.txt)", flush=True)
        return controls

    def hears(self, screen, wanted, patience=0):
        """Each (roles, pattern, what) of `wanted` is heard on the screen: a shown node of one of the roles
        (any role for None) says something that matches the pattern. A web page's text comes to the reader
        after the page has drawn: for `patience` seconds the screen is read again until all is heard."""
        def missing(nodes):
            return [(roles, pattern, what) for roles, pattern, what in wanted
                    if not any((roles is None or n.role in roles) and re.search(pattern, n.heard) for n in nodes)]

        left = missing(self.last)
        if left and patience:
            try:
                wait_for(lambda: not missing(self.nodes()), patience, f"what {screen} says")
                left = []
            except Failure:
                nodes = self.nodes()
                left = missing(nodes)
                self.write_tree(nodes, f"unheard-{len(self.counts):02d}.txt")
        for roles, pattern, what in left:
            self.faults.append(f"{screen}: the reader does not hear {what} (no "
                               f"{'/'.join(sorted(roles)) if roles else 'node'} saying {pattern!r})")

    def full_tree(self):
        """Every node of the app, shown or not, each with whether it is shown (its ancestors all shown)."""
        found = []
        app = self.app()

        def visit(acc, ancestors, shown):
            try:
                node = Node(acc, ancestors)
            except Exception:
                return
            shown = shown and (node.showing or node.role == "application")
            found.append((node, shown))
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
                    visit(child, ancestors + ((node.role, node.name),), shown)

        if app is not None:
            visit(app, (), True)
        return found

    def holds_focus(self, screen, inside=None):
        """The focus is on a shown node (within `inside`, a predicate, when given), never on a covered one:
        what a modal layer covers is neither heard nor focused."""
        def placed():
            tree = self.full_tree()
            return ([n for n, shown in tree if n.focused and shown], [n for n, shown in tree if n.focused and not shown])

        try:
            wait_for(lambda: (lambda shown, hidden: shown and not hidden and (inside is None or any(
                inside(n) for n in shown)))(*placed()), 10, f"the focus in {screen}")
        except Failure:
            shown, hidden = placed()
            self.faults.append(f"{screen}: the focus is on {shown or 'no shown node'}"
                               + (f", and on covered {hidden}" if hidden else ""))

    def covers(self, screen, covered, what):
        """Nothing `covered` (a predicate) of the screen underneath is shown to the reader."""
        shown = [n for n in self.last if covered(n)]
        if shown:
            self.faults.append(f"{screen}: {what} still shows to the reader under it: {shown[:3]}")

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
        # The chooser is a sheet over the signed-out login form.
        if not self.survey:
            self.covers("store chooser", lambda n: n.name in ("User Name", "Log In"), "the login form")
            self.holds_focus("store chooser")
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
                # The shell: its menu button, or on a tablet its menu, open by itself over the dimmed front.
                if self.menu_button(nodes) or any(n.role == "push button" and n.name == "Close menu" for n in nodes):
                    return
                continue
            names = {n.name for n in nodes}
            # The pre-approved offers come up after the first sign-in's steps, their Accept the way forward.
            offers = "Dismiss" in names and forward.name == "Accept"
            screen = "pre-approved offers" if offers else f"first sign-in: {forward.name}"
            if screen not in seen:
                seen.add(screen)
                self.check(screen)
                if not self.survey:
                    self.pop_up_heard(screen, forward.name, names)
            before = self.signature(nodes)
            self.press(forward)
            wait_for(lambda: self.signature(self.nodes()) != before, 60, f"the step after {forward.name}")
        raise Failure("the first sign-in's pop-ups did not end in the app's shell")

    def pop_up_heard(self, screen, forward, names):
        """What each launch pop-up says, heard before its way forward is pressed; the shell it covers is not
        heard, and the pop-up holds the focus."""
        self.covers(screen, lambda n: n.role == "push button" and n.name in self.MENU, "the shell's menu button")
        self.holds_focus(screen)
        if screen == "pre-approved offers":
            self.hears(screen, [({"heading"}, r"^Pre-approved Offers$", "the sheet's title as a heading")])
            self.offers_heard(screen)
        elif forward == "Accept" and "Decline" in names:
            self.hears(screen, [({"heading"}, r"^Terms and Conditions$", "the step's title as a heading"),
                                (TEXT_ROLES, r"terms apply to the demo store", "the terms' text")], patience=30)
        elif forward in ("Done", "Next"):
            # The demo user's one message: its title, then the page's own words.
            self.hears(screen, [({"heading"}, r"^Welcome to (the|your) demo store$", "the message's title as a heading"),
                                (TEXT_ROLES, r"Your schedule for the next four weeks|The roster of the next four weeks",
                                 "the message's text")], patience=30)
        elif "View Message" in names:
            self.hears(screen, [(TEXT_ROLES, r"^Welcome to (the|your) demo store$", "the message card's title"),
                                (TEXT_ROLES, r"^Please read it before you go on\.$", "the message card's text")])
        elif "Acknowledge" in names:
            # Yesterday's closing shift, clocked out late and corrected to its schedule.
            self.hears(screen, [
                ({"heading"}, r"\d", "the punch's day as a heading"),
                (TEXT_ROLES, r"^Punch Out: recorded 10:47 PM, adjusted 10:00 PM$", "the recorded and adjusted Punch Out"),
                (TEXT_ROLES, r"^Total Hours: recorded 8\.78, adjusted 8\.00$", "the recorded and adjusted Total Hours"),
                (TEXT_ROLES, r"^Total Pay: recorded \$144\.87, adjusted \$132\.00$",
                 "the recorded and adjusted Total Pay"),
                ({"push button"}, r"^Acknowledge .*\d", "what Acknowledge acts on (the punch's day)")])

    def offers_heard(self, screen):
        # The offers are listed under their store days; each answer says the shift it takes or turns down,
        # so two offers of one job and time sound apart.
        self.hears(screen, [({"heading"}, DAY + r".*\d", "the offers' days as headings"),
                            (TEXT_ROLES, r"^Grab the chance!$", "the banner")])
        for answer in ("Accept", "Decline"):
            buttons = [n for n in self.last if n.role == "push button" and n.name == answer]
            said = [n.heard for n in buttons]
            for words in said:
                if not (re.search(DAY, words) and re.search(TIME, words)):
                    self.faults.append(f"{screen}: {answer} does not say the shift it acts on ({words!r})")
            if len(set(said)) < len(said):
                self.faults.append(f"{screen}: two offers' {answer} sound alike ({said})")
        if not any(n.name == "Accept" for n in self.last):
            self.faults.append(f"{screen}: no offer's Accept is heard")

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

        # A tablet opens its menu over the first module by itself: the dimmed front is not read until the
        # user closes the menu.
        if self.menu_open():
            self.press(self.named("Close menu", {"push button"}, 30))
            wait_for(lambda: not self.menu_open(), 30, "the menu to close over My Schedule")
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
        if not self.survey:
            # The day and, for a shift of the user's, its job, times, location, store and schedule.
            wanted = [({"heading"}, r"\d", "the day's date as a heading")]
            # The week's row reads "times, job · location[, other store]": the details say each.
            shift = re.match(r"^(?P<times>[^,]+), (?P<job>[^·,]+?) · (?P<location>[^,]+)", week.name)
            if shift:
                wanted += [(TEXT_ROLES, "^" + re.escape(shift["times"]) + "$", "the shift's times"),
                           (TEXT_ROLES, "^" + re.escape(shift["job"]) + "$", "the shift's job"),
                           (TEXT_ROLES, re.escape(shift["location"]), "the shift's location"),
                           (TEXT_ROLES, r"^Store, \S", "the shift's store"),
                           (TEXT_ROLES, r"^Schedule, \S", "the shift's schedule")]
            self.hears("day details", wanted)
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
        if not self.survey:
            # The dimmed front under the open menu is not heard; the menu holds the focus.
            self.covers("side menu", lambda n: n.role == "push button" and n.name in self.MENU,
                        "the front's menu button")
            self.holds_focus("side menu", lambda n: n.within("list", "Menu") or (n.role, n.name) == ("list", "Menu"))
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
                    # The dimmed front, read as a button, closes the menu as a tap on it does.
                    self.press(self.named("Close menu", {"push button"}, 30))
            wait_for(lambda: not self.menu_open(), 60, f"the menu to close on {module}")
            self.check(f"module {module}")
            if not self.survey:
                self.module_heard(module)

    def module_heard(self, module):
        """A module says something of its own beyond the shell's toolbar (its menu button, title, store and
        store chooser): its rows, its texts or its controls."""
        screen = f"module {module}"
        nodes = self.last
        shell = set(self.MENU) | {"Change store", "Store messages", self.args.store}
        at = next((i for i, n in enumerate(nodes) if n.role == "push button" and n.name in self.MENU), None)
        title = next((n for n in nodes[at + 1:] if n.role in TEXT_ROLES), None) if at is not None else None
        own = [n for n in nodes if n.heard and (n.role in TEXT_ROLES or n.is_control) and n.name not in shell
               and n is not title and not n.within("list", "Menu") and (n.role, n.name) != ("list", "Menu")]
        if not own:
            self.faults.append(f"{screen}: the reader hears nothing of the module but the shell's toolbar")
        if module == "My Availability":
            self.hears(screen, [({"heading"}, DAY, "the week's days as headings"),
                                (TEXT_ROLES, r"^[A-Z][^,]*, \S", "what each day part can be worked")])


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
        print(f"FAILED: {len(reader.faults)} faults (controls without a role or a human name, facts not heard, "
              f"covered screens heard or focused)")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
