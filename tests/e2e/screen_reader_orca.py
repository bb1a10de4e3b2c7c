#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the running program by keyboard alone while Orca listens, then checks what Orca spoke.

Keys go in with xdotool; the board's state is read over AT-SPI only to know when the run has
ended. Once done, Orca is stopped (its debug log is written out on exit) and its "SPEECH OUTPUT"
lines are checked: the board when the window opens, both links by name and as links, the read,
the start of the run, short progress at most once in 10 s, the whole result within 2 s of the
run's end, the help text and the error text.

Usage: screen_reader_orca.py APP_NAME ORCA_LOG ORCA_PID OPENED_PAGES_FILE SITE_URL DATA_FILE
"""
import datetime
import os
import re
import signal
import subprocess
import sys
import time

import accessibility_tree
import pyatspi
from gi.repository import Gio, GLib

APP, LOG, ORCA_PID, OPENED, SITE, DATA = sys.argv[1:7]
BOARD = "Доска Гальтона"

# Whatever happens, the check ends.
signal.alarm(240)


def fail(message, spoken=None):
    print(f"FAIL: {message}", file=sys.stderr)
    if spoken is None:
        spoken = stop_orca_and_read()
    for when, text in spoken:
        print(f"  {when:%H:%M:%S.%f} {text}", file=sys.stderr)
    sys.exit(1)


LINE = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?:\s*\{.*\})?\s*$", re.S)


def stop_orca_and_read():
    """Stops Orca, which writes its log out as it ends, and gives its spoken lines."""
    try:
        os.kill(int(ORCA_PID), signal.SIGTERM)
    except ProcessLookupError:
        print("Orca ended before the check did (another Orca of this user makes it stop)",
              file=sys.stderr)
    for _ in range(100):
        try:
            os.kill(int(ORCA_PID), 0)
        except OSError:
            break
        time.sleep(0.1)
    spoken = []
    try:
        with open(LOG, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return spoken
    now = datetime.datetime.now()
    for chunk in re.split(r"\n(?=\d\d:\d\d:\d\d\.\d+ - )", text):
        match = LINE.match(chunk)
        if match:
            when = datetime.datetime.combine(
                now.date(), datetime.datetime.strptime(match.group(1), "%H:%M:%S.%f").time())
            if when > now:  # said before midnight
                when -= datetime.timedelta(days=1)
            spoken.append((when, match.group(2)))
    return spoken


def wait_for(what, get, timeout=30.0):
    return accessibility_tree.wait_for(what, get, fail, timeout)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == APP), None)


def has_state(node, state):
    node.clear_cache()
    return node.getState().contains(state)


def picture():
    return next(n for n in accessibility_tree.nodes(program) if n.getRole() == pyatspi.ROLE_IMAGE and n.name == BOARD)


def picture_description():
    node = picture()
    node.clear_cache()
    return node.description


def focused(name, roles):
    """Whether the object of that name and one of those roles has the keyboard focus; for a
    menu's item, whether it is the one highlighted."""
    return any(n.getRole() in roles and n.name == name and has_state(n, pyatspi.STATE_FOCUSED)
               for n in accessibility_tree.nodes(program))


MENU = (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM)


def picture_focused():
    """The window active again and the picture with the focus, as after every command."""
    frame = next(n for n in program if n is not None and n.getRole() == pyatspi.ROLE_FRAME)
    return has_state(frame, pyatspi.STATE_ACTIVE) and has_state(picture(), pyatspi.STATE_FOCUSED)


def box_open():
    return any(n is not None and n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
               for n in program)


def command(steps, until, what, timeout=10.0):
    """Gives a menu command key by key, each time waiting for the item it highlights (None for
    the last key, whose effect is until()). A key lost on a busy machine (Qt hands each one to the
    screen reader first) leaves the menu half open: Escape twice and again, at most three times."""
    for _ in range(3):
        for key, item in steps:
            keys(key)
            if item is None:
                if wait(until, timeout):
                    return
            elif not wait(lambda: focused(item, MENU), timeout):
                break
        keys("Escape", "Escape")
        wait(picture_focused, timeout)
    fail(f"the menu never gave {what}")


def wait(condition, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            if condition():
                return True
        except (GLib.Error, StopIteration):
            pass
        time.sleep(0.1)
    return False


def orca_listens():
    """Whether Orca has asked the accessibility registry for the focus events: until then, what
    the program shows goes unspoken (Orca takes several seconds to start under load)."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, None, Gio.DBusCallFlags.NONE, 5000).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    try:
        events = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                               "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                               Gio.DBusCallFlags.NONE, 5000).unpack()[0]
    finally:
        bus.close_sync()
    return any(event.startswith(("Focus:", "Object:StateChanged")) for _, event in events)


def orca_reads(least=0.5):
    """Waits for Orca to be done with what the program shows now, before the next key cuts it
    short. What Orca speaks cannot be watched (its log is written out in blocks, and whole only
    when it ends), but while Orca works its log keeps growing: done is a log that has not grown
    for a second. That misses an Orca that waits, blocked, without writing: under load it does so
    for up to 5 s at start-up and after a message box closes, hence the least time to wait."""
    time.sleep(least)
    end = time.monotonic() + 20
    size, still_since = -1, time.monotonic()
    while time.monotonic() < end:
        now_size = os.path.getsize(LOG) if os.path.exists(LOG) else 0
        if now_size != size:
            size, still_since = now_size, time.monotonic()
        elif time.monotonic() - still_since >= 1.0:
            return
        time.sleep(0.1)


def answer_box(what):
    orca_reads()
    keys("Return")
    wait_for(f"{what} to close and the picture to have the focus again",
             lambda: not box_open() and picture_focused())
    # Orca takes a while over the box that went away: keys given meanwhile reach the program
    # late (Qt waits for Orca's answer to each one), and what the next box says goes unspoken.
    orca_reads(least=5)


def opened_pages():
    try:
        with open(OPENED, encoding="utf-8") as f:
            return f.read().split()
    except FileNotFoundError:
        return []


program = wait_for(f"{APP} on the accessibility bus", app)
wait_for("Orca to listen", orca_listens, timeout=60)
window = subprocess.run(["xdotool", "search", "--sync", "--name", BOARD], check=True,
                        capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
wait_for("the picture to have the focus", picture_focused)
orca_reads(least=5)

# The links: Tab to each, Enter on the first; Tab back to the picture.
LINK = (pyatspi.ROLE_LINK, pyatspi.ROLE_LABEL)
keys("Tab")
wait_for("the site's link to have the focus", lambda: focused(SITE, LINK))
orca_reads()
keys("Return")
wait_for("the site's page", lambda: opened_pages() == [SITE + "GaltonBoard.htm"], timeout=10)
keys("Tab")
wait_for("the second link to have the focus", lambda: focused("Еще возможности...", LINK))
orca_reads()
keys("Tab")
wait_for("the picture to have the focus", picture_focused)
orca_reads()

# Файл -> Читать данные: 60 balls, 6 cups, speed 5.
command([("alt", "Файл"), ("Return", "Читать данные"), ("Return", None)],
        lambda: "В воронке 60 шаров" in picture_description() and picture_focused(),
        "the data file read")
orca_reads()

# Старт, then wait for the end of the run, minding when it came.
command([("alt", "Файл"), ("Right", "Старт"), ("Return", None)],
        lambda: picture_description().startswith("Опыт идёт"), "the run")
wait_for("the run to end", lambda: picture_description().startswith("Опыт окончен"),
         timeout=120)
ended = datetime.datetime.now()
orca_reads()
orca_reads()

# Справка, read and answered; then a read that fails.
command([("alt", "Файл"), ("Right", "Старт"), ("Right", "Очистить"), ("Right", "Справка"),
         ("Return", None)], box_open, "the help box")
answer_box("the help box")
os.remove(DATA)
command([("alt", "Файл"), ("Return", "Читать данные"), ("Return", None)], box_open,
        "the error box")
answer_box("the error box")

spoken = stop_orca_and_read()


def first(pattern, after=None):
    for when, t in spoken:
        if re.search(pattern, t) and (after is None or when >= after):
            return when, t
    fail(f"Orca never said /{pattern}/", spoken)


# Orca 43 says the name and role and then the description; Orca 48 says them in one line.
FOCUS = r"^Доска Гальтона image(\.$| )"
first(FOCUS)
first(r"(^|image )Опыт не начат\. В воронке 100 шаров\. В стаканах слева направо: 0(, 0){5}\. "
      r"Меню: F10 или Alt, в нём Старт\. Tab: ссылки\.$")
first(r"^" + re.escape(SITE) + r" link\.$")
first(r"^Еще возможности\.\.\. link\.$")
first(r"Данные прочитаны: 60 шаров, 6 стаканов, скорость 5\.")
started, _ = first(r"Опыт начат: 60 шаров, 6 стаканов\.")
result, final = first(r"Опыт окончен\. В воронке 0 шаров\. В стаканах слева направо: [\d, ]+\.")
cups = [int(c) for c in final.rsplit(":", 1)[1].strip(" .").split(", ")]
if len(cups) != 6 or sum(cups) != 60:
    fail(f"the result {final!r} is not the 60 balls in 6 cups", spoken)
if abs((result - ended).total_seconds()) > 2:
    fail(f"the result came at {result:%H:%M:%S.%f}, the run ended at {ended:%H:%M:%S.%f}",
         spoken)
progress = [when for when, t in spoken
            if started < when < result and re.search(r"В воронке \d+ шар|Больше всего", t)]
if not progress:
    fail("no progress during the run", spoken)
# The program keeps 10 s between its messages. Orca's log shows when Orca got to each, later by
# an amount that varies under load: the start, which comes with a change of focus, by up to 2 s,
# the messages of a run by less; so the run counts from that focus where Orca spoke it (a busy
# Orca may skip it).
running = min([when for when, t in spoken if re.search(r"(^|image )Опыт идёт\.", t)] + [started])
for before, after, least in zip([running] + progress, progress, [8] + [9] * 99):
    if (after - before).total_seconds() < least:
        fail(f"progress {(after - before).total_seconds():.1f} s after the message before",
             spoken)
helped, _ = first(r"запишите число шаров в воронке", after=result)
first(FOCUS, after=helped)
error, _ = first(r"Файл dann\.txt не найден!", after=result)
first(r"Данные не прочитаны, на доске: 60 шаров, 6 стаканов, скорость 5\.", after=error)

print(f"ok: Orca spoke {len(spoken)} lines; {len(progress)} progress lines during a run of "
      f"{(ended - started).total_seconds():.0f} s; the result "
      f"{(result - ended).total_seconds():+.2f} s from its end")
for when, t in spoken:
    print(f"  {when:%H:%M:%S.%f} {t}")
