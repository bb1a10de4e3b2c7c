#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads and drives the running program over AT-SPI as a screen reader does.

Finds the program on the accessibility bus, checks the picture area (an image named after the
board whose description is the run's state in one sentence), the two links and their press
action, reads the data file and runs the board from the menu while listening for the
description's announcements and for what the program says, then opens the help by its press,
which returns at once, and answers the box through its OK button.

Usage: screen_reader_view.py APP_NAME OPENED_PAGES_FILE SITE_URL
Needs Debian's python3 with python3-pyatspi (GObject introspection), not a private Python.
"""
import re
import signal
import sys
import time

import accessibility_tree
import pyatspi
from gi.repository import GLib

APP, OPENED, SITE = sys.argv[1:4]
BOARD = "Доска Гальтона"
HELP = ("В файл   dann.txt\n\nзапишите число шаров в воронке,\n"
        "в следующей строке количество стаканов (от 5 до 10),\n"
        "в третьей строке скорость (числом от 1 до 5)\n\n"
        "В меню выберите: Файл -> Читать данные\n\nОстается нажать СТАРТ... ")
START = "Клавиши: F1."
STATE = re.compile(r"^(Опыт идёт|Опыт окончен|Опыт не начат|Опыт остановлен)\.$")
RESULT = re.compile(r"^Опыт окончен\. В воронке (\d+) шар(?:а|ов)?\. "
                    r"В стаканах слева направо: (\d+(?:, \d+)*)\.$")

# Whatever happens on the bus, the test ends.
signal.alarm(100)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, get, timeout=20.0):
    return accessibility_tree.wait_for(what, get, fail, timeout)


def find_all(root, role, name=None):
    return [n for n in accessibility_tree.nodes(root) if n.getRole() == role and (name is None or n.name == name)]


def find_one(root, role, name):
    found = find_all(root, role, name)
    return found[0] if len(found) == 1 else None


def description(node):
    node.clear_cache()  # a screen reader hears the new text once it is announced
    return node.description


def parse(text):
    match = STATE.match(text or "")
    if not match:
        fail(f"the picture's description {text!r} is not the run's state")
    return match.group(1)


def actions(node):
    action = node.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def press(node):
    names = [a.lower() for a in actions(node)]
    if "press" not in names:
        fail(f"{node.name!r} has no press action, only {names}")
    node.queryAction().doAction(names.index("press"))


def opened_pages():
    try:
        with open(OPENED, encoding="utf-8") as f:
            return f.read().split()
    except FileNotFoundError:
        return []


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == APP), None)


program = wait_for(f"{APP} on the accessibility bus", app, timeout=30)
frame = wait_for("the main window", lambda: find_one(program, pyatspi.ROLE_FRAME, BOARD))
picture = wait_for("the picture area", lambda: find_one(frame, pyatspi.ROLE_IMAGE, BOARD))

# Start-up: the key that says the keys.
if description(picture) != START:
    fail(f"start-up board reads {description(picture)!r}")

# The two links, each with one action that opens its page.
links = find_all(frame, pyatspi.ROLE_LINK)
captions = sorted(link.name for link in links)
if captions != sorted([SITE, "Еще возможности..."]):
    fail(f"links are {captions}")
for link in links:
    if [a.lower() for a in actions(link)] != ["press"]:
        fail(f"link {link.name!r} offers {actions(link)}")
    press(link)
expected_pages = sorted([SITE + "GaltonBoard.htm", SITE + "about.htm"])
wait_for("both link pages", lambda: sorted(opened_pages()) == expected_pages)

# Listen as a screen reader does for the description's announcements and for what is said.
heard = []
said = []


def on_description_changed(event):
    if event.source.getRole() == pyatspi.ROLE_IMAGE:
        heard.append(description(event.source))
        if event.type.startswith("object:announcement"):
            said.append(str(event.any_data))


def on_shown(event):
    # Qt before 6.8: what is said is a notification that shows.
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        event.source.clear_cache()
        said.append(event.source.name)


# Qt before 6.8 tells of a new description; from 6.8 on the program sends announcements from the
# picture instead (Orca would speak every description change of the focused picture in full).
pyatspi.Registry.registerEventListener(on_description_changed,
                                       "object:property-change:accessible-description",
                                       "object:announcement")
pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")


def menu_item(name):
    return wait_for(f"menu item {name}",
                    lambda: find_one(frame, pyatspi.ROLE_MENU_ITEM, name))


def listen(seconds, until):
    """Runs the event loop until until() holds or the time is up."""
    loop = GLib.MainLoop()
    end = time.monotonic() + seconds

    def check():
        if until() or time.monotonic() > end:
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, check)
    loop.run()


# The program learns of a new listener through the registry a moment later: clear the board until
# the first announcement is heard.
for _ in range(40):
    press(menu_item("Очистить"))
    listen(0.5, lambda: heard)
    if heard:
        break
if not heard or parse(heard[-1]) != "Опыт не начат":
    fail(f"clearing the board was not announced: {heard}")

# The data file beside the program holds 10 balls, 8 cups and speed 5.
del said[:]
press(menu_item("Читать данные"))
READ = "Данные прочитаны: 10 шаров, 8 стаканов, скорость 5."
listen(20, lambda: READ in said)
if READ not in said:
    fail(f"after reading the data file the program said {said}")

# A whole run: announced while it goes, and once more when it has ended, with the result.
del heard[:]
del said[:]
press(menu_item("Старт"))
listen(90, lambda: heard and parse(heard[-1]) == "Опыт окончен" and
       any(RESULT.match(text) for text in said))
if not heard:
    fail("no announcement during the run")
states = [parse(text) for text in heard]
if "Опыт идёт" not in states or states[-1] != "Опыт окончен":
    fail(f"heard during the run: {heard}")
if "Опыт начат." not in said:
    fail(f"the start was not said: {said}")
result = next((RESULT.match(text) for text in said if RESULT.match(text)), None)
if result is None:
    fail(f"the result was not said: {said}")
cups = [int(c) for c in result.group(2).split(", ")]
if result.group(1) != "0" or len(cups) != 8 or sum(cups) != 10:
    fail(f"the end of the run is said as {result.group(0)!r}")
if parse(description(picture)) != "Опыт окончен":
    fail("the description asked after the run is not the end")
print(f"heard {len(heard)} announcements during the run; said: {said}")

# The help message, opened by a press as a screen reader presses: the call returns at once (the
# command runs after it), and the box is open when it has; then it is read whole and answered
# through its OK button.


def help_box():
    for node in program:
        if node is not None and node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            return node
    return None


help_item = menu_item("Справка")
started = time.monotonic()
press(help_item)
took = time.monotonic() - started
box = wait_for("the help box", help_box)
# A press that waited for the box would not have returned before it was answered (nobody answers
# it here): it would have failed with the bus's own timeout, 25 s.
if took > 5:
    fail(f"the press on Справка took {took:.1f} s to return")
texts = [n.name for n in find_all(box, pyatspi.ROLE_LABEL) if n.name]
if texts != [HELP]:
    fail(f"the help box reads {texts}")
buttons = find_all(box, pyatspi.ROLE_PUSH_BUTTON)
if [b.name for b in buttons] != ["OK"]:
    fail(f"the help box has the buttons {[b.name for b in buttons]}")
press(buttons[0])
wait_for("the help box to close", lambda: help_box() is None, timeout=10)
print(f"ok: the run's state, announcements, what is said, links with press, help box read whole "
      f"(its press returned in {took:.2f} s)")
