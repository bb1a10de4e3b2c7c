#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the running program by keyboard alone while Orca listens, then checks what was heard.

Keys go in with xdotool; the board's state is read over AT-SPI only to know when a key has taken
effect. What Orca handed to speech-dispatcher comes from Orca's debug log ("SPEECH OUTPUT"
lines), and when each of those was really played from speech-dispatcher's own log: it is
received ("Switching to data mode"), begins to play ("Module speak!"), ends ("playback thread
reporting end") or is cut or dropped with what is queued ("Cancel received"). Checked: the board
when the window opens, at most about 5 s of speech until then; both links; for every command of
one table, that its sentence begins within 1 s of its key and has been heard whole when the next
key comes, 3 s later (later only where the sentence itself is longer); every progress line heard
within 1 s of being sent, none the same as the line before; the whole result within 1 s of the
run's end.

Usage: screen_reader_orca.py APP_NAME ORCA_LOG ORCA_PID OPENED_PAGES_FILE SITE_URL DATA_FILE
                             SPEECHD_LOG LINE_BUFFERED_FLAG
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

APP, LOG, ORCA_PID, OPENED, SITE, DATA, SPEECHD_LOG, FLAG = sys.argv[1:9]
BOARD = "Доска Гальтона"
SECOND = datetime.timedelta(seconds=1)

# Whatever happens, the check ends.
signal.alarm(300)


class Utterance:
    """One line Orca spoke, and what speech-dispatcher did with it."""

    def __init__(self, sent, text):
        self.sent, self.text = sent, text
        self.received = self.began = self.ended = self.cut = None

    def heard_whole_by(self, when):
        return self.ended is not None and self.ended <= when

    def __str__(self):
        def at(t):
            return f"{(t - self.sent).total_seconds():+.2f}" if t else "    -"
        fate = (f"began {at(self.began)} ended {at(self.ended)}" if self.ended else
                f"began {at(self.began)} cut {at(self.cut)}" if self.began else
                f"dropped {at(self.cut)}" if self.cut else "never played")
        return f"{self.sent:%H:%M:%S.%f} {fate:32} {self.text}"


def fail(message, heard=None):
    print(f"FAIL: {message}", file=sys.stderr)
    if heard is None:
        heard = read_heard(stop_orca())
    for u in heard:
        print(f"  {u}", file=sys.stderr)
    sys.exit(1)


ORCA_LINE = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\s*(?:\{.*\}|None)?\s*$", re.S)
# Orca 43 speaks what the program says as a notification, Orca 48 as it is; a sentence given as
# the picture's description comes after its name and role (on one line with Orca 48).
SAID = r"^(notification |(Доска Гальтона )?image )?"
# Orca 48 hears a command's sentence as the picture takes the focus, in the name before it.
END = r"( Доска Гальтона( image)?)?$"
# A message box is heard from its first line, its title (with the role before or after it).
BOX = r"^(alert |dialog )?GaltonBoard( alert| dialog)?\.?$|^(alert|dialog)$"
SPEECHD_LINE = re.compile(r"^\[\w+ (\w+ +\d+ \d\d:\d\d:\d\d \d+) : (\d+)\] speechd: +(.*)$")
SPEECHD_EVENTS = (("Switching to data mode", "received"), ("Module speak!", "began"),
                  ("playback thread reporting end", "ended"), ("Cancel received", "cut"))


def stop_orca():
    """Stops Orca and tells whether it ended; its log is whole either way when line-buffered."""
    try:
        os.kill(int(ORCA_PID), signal.SIGTERM)
    except ProcessLookupError:
        print("Orca ended before the check did (another Orca of this user makes it stop)",
              file=sys.stderr)
        return True
    for _ in range(50):
        try:
            os.kill(int(ORCA_PID), 0)
        except OSError:
            return True
        time.sleep(0.1)
    return False


def orca_lines():
    try:
        with open(LOG, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    today = datetime.date.today()
    lines = []
    for chunk in re.split(r"\n(?=\d\d:\d\d:\d\d\.\d+ - )", text):
        match = ORCA_LINE.match(chunk)
        if match:
            when = datetime.datetime.combine(
                today, datetime.datetime.strptime(match.group(1), "%H:%M:%S.%f").time())
            lines.append(Utterance(when, match.group(2)))
    return lines


def speechd_events():
    """(time, kind) of what speech-dispatcher did, in the order it logged it. It stamps a line
    with the seconds of one clock and the microseconds of another, so that a line just after a
    second's boundary can be a second short: a stamp earlier than the line before it is put
    right."""
    events, last = [], None
    try:
        with open(SPEECHD_LOG, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
    except FileNotFoundError:
        return events
    for line in lines:
        match = SPEECHD_LINE.match(line)
        if not match:
            continue
        when = datetime.datetime.strptime(match.group(1), "%b %d %H:%M:%S %Y") + \
            datetime.timedelta(microseconds=int(match.group(2)))
        if last is not None and when < last - SECOND / 2:
            when += SECOND
        last = when
        for start, kind in SPEECHD_EVENTS:
            if match.group(3).startswith(start) or start in match.group(3):
                events.append((when, kind))
                break
    return events


def read_heard(orca_ended=True):
    """Orca's lines joined with speech-dispatcher's events: the n-th text it received is Orca's
    next line (a received text can be stamped up to a second before Orca's line, see above);
    speech-dispatcher plays them one after the other, and a cancel cuts the one playing and drops
    those waiting."""
    if not orca_ended and not os.path.exists(FLAG):
        fail("Orca's debug log is written in blocks and Orca did not end: its last lines may be "
             "missing", heard=[])
    lines = orca_lines()
    pending = iter(lines)
    queue, playing = [], None
    for when, kind in speechd_events():
        if kind == "received":
            line = next(pending, None)
            while line is not None and when - line.sent > 2 * SECOND:
                line = next(pending, None)  # spoken by other means (a character) or not at all
            if line is not None:
                line.received = when
                queue.append(line)
        elif kind == "began" and queue:
            playing = queue.pop(0)
            playing.began = when
        elif kind == "ended" and playing is not None:
            playing.ended, playing = when, None
        elif kind == "cut":
            for line in ([playing] if playing else []) + queue:
                line.cut = when
            queue, playing = [], None
    return lines


def wait_for(what, get, timeout=30.0):
    return accessibility_tree.wait_for(what, get, fail, timeout)


def keys(*names):
    """Gives the keys; the time of the last one."""
    when = None
    for name in names:
        when = datetime.datetime.now()
        subprocess.run(["xdotool", "key", name], check=True)
    return when


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == APP), None)


def has_state(node, state):
    node.clear_cache()
    return node.getState().contains(state)


def picture():
    return next(n for n in accessibility_tree.nodes(program)
                if n.getRole() == pyatspi.ROLE_IMAGE and n.name.endswith(BOARD))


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


def wait(condition, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            if condition():
                return True
        except (GLib.Error, StopIteration):
            pass
        time.sleep(0.05)
    return False


def command(steps, what, timeout=10.0):
    """Gives a menu command key by key, each time waiting for the item it highlights and for Orca
    to have said it; the time of the last key. A key lost on a busy machine (Qt hands each one to the screen reader first)
    leaves the menu half open: Escape twice and again, at most three times."""
    for _ in range(3):
        for key, item in steps[:-1]:
            at = keys(key)
            if not wait(lambda: focused(item, MENU), timeout):
                break
            # As a user does: the item heard before the next key (which would cut it). Under load
            # Orca can speak it well after the item shows as highlighted.
            wait(lambda: any(u.sent >= at and u.began and u.text.startswith(item)
                             for u in read_heard()), 5)
            silent_for(0.2, timeout=5)
        else:
            return keys(steps[-1])
        keys("Escape", "Escape")
        wait(picture_focused, timeout)
    fail(f"the menu never gave {what}")


MENU_KEYS = {
    "Читать данные": [("alt", "Файл"), ("Return", "Читать данные"), "Return"],
    "Старт": [("alt", "Файл"), ("Right", "Старт"), "Return"],
    "Очистить": [("alt", "Файл"), ("Right", "Старт"), ("Right", "Очистить"), "Return"],
    "Справка": [("alt", "Файл"), ("Right", "Старт"), ("Right", "Очистить"), ("Right", "Справка"),
                "Return"],
}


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


def silent_for(seconds, timeout=40.0):
    """Waits until nothing has been played or queued for that long: all that was said is heard."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        heard = read_heard()
        busy = [u for u in heard if u.received and not (u.ended or u.cut)]
        last = max([u.ended or u.cut or u.sent for u in heard], default=None)
        if not busy and (last is None or
                         (datetime.datetime.now() - last).total_seconds() >= seconds):
            return
        time.sleep(0.2)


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
wait(lambda: any(u.ended and re.search(r"Клавиши: F1\.$", u.text) for u in read_heard()), 30)
silent_for(1)

# The links: Tab to each, Enter on the first; Tab back to the picture.
LINK = (pyatspi.ROLE_LINK, pyatspi.ROLE_LABEL)
first_key = keys("Tab")
wait_for("the site's link to have the focus", lambda: focused(SITE, LINK))
silent_for(1)
keys("Return")
wait_for("the site's page", lambda: opened_pages() == [SITE + "GaltonBoard.htm"], timeout=10)
keys("Tab")
wait_for("the second link to have the focus", lambda: focused("Еще возможности...", LINK))
silent_for(1)
keys("Tab")
wait_for("the picture to have the focus", picture_focused)
silent_for(1)


def running():
    # Orca 48 reads a command's sentence in the picture's name, which then has no description.
    return picture_description().startswith("Опыт идёт") or \
        picture().name.startswith(("Опыт начат.", "Опыт начат заново."))


resizes = iter([700, 720, 740])


def resize():
    """A resize as a keyboard user makes one: with a key of the window manager, which the reader
    hears (and stops speaking at), then the new size; Xvfb has no window manager, so the check
    sets the size itself."""
    when = keys("super+Up")
    subprocess.run(["xdotool", "windowsize", window, str(next(resizes)), "560"], check=True)
    return when


# The table: what is done, the sentence that must be heard first, what shows it has taken effect
# (None: the sentence handed to speech).
# 150 balls at speed 5 run for about a minute; each key comes 3 s after the one before.
STOPPED = r"Опыт остановлен"
TABLE = [
    ("read", "Читать данные", SAID + r"Данные прочитаны: 150 шаров, 6 стаканов, скорость 5\." + END, None),
    ("Старт", "Старт", SAID + r"Опыт начат\." + END, running),
    ("Старт again", "Старт", SAID + r"Опыт начат заново\." + END, running),
    ("read during the run", "Читать данные",
     SAID + r"Опыт остановлен\. Данные прочитаны: 150 шаров, 6 стаканов, скорость 5\." + END, None),
    ("Старт", "Старт", SAID + r"Опыт начат\." + END, running),
    ("Очистить during the run", "Очистить", SAID + r"Опыт остановлен, доска очищена\." + END,
     lambda: not running()),
    ("Старт", "Старт", SAID + r"Опыт начат\." + END, running),
    ("a resize during the run", resize, SAID + r"Окно изменилось, опыт остановлен\." + END,
     lambda: not running()),
    ("Старт, then 15 s of the run", "Старт", SAID + r"Опыт начат\." + END, running),
    ("Справка during the run", "Справка", (BOX, r"^В файл +dann\.txt"), box_open),
]
done = []  # (what, time of the key, sentence)
for what, action, sentence, took_effect in TABLE:
    key = action() if callable(action) else command(MENU_KEYS[action], what)
    if took_effect is None:
        def took_effect():
            return any(u.sent >= key and re.search(sentence, u.text) for u in orca_lines())
    wait_for(f"{what} to take effect", took_effect, timeout=10)
    done.append((what, key, sentence))
    pause = 15 if what.endswith("of the run") else 3
    time.sleep(max(0.0, pause - (datetime.datetime.now() - key).total_seconds()))
    if what.startswith("Справка"):
        silent_for(0.5)  # nine lines: heard to the end before OK is pressed
    else:
        # Where the sentence itself is longer than 3 s, the next key waits until it has ended.
        said = next((u for u in read_heard() if u.sent >= key and re.search(
            sentence[-1] if isinstance(sentence, tuple) else sentence, u.text)), None)
        if said is not None and said.began is not None and said.ended is None and not said.cut:
            wait(lambda: any(u.ended for u in read_heard()
                             if u.sent >= key and re.search(sentence, u.text)), 10)
closed = keys("Return")
wait_for("the help box to close and the picture to have the focus again",
         lambda: not box_open() and picture_focused())
wait_for("the run to end", lambda: picture_description().startswith("Опыт окончен"), timeout=120)
ended = datetime.datetime.now()
wait(lambda: any(u.ended for u in read_heard() if u.sent >= ended - 2 * SECOND and
                 re.search(r"Опыт окончен\.", u.text)), 20)
silent_for(1)

# A read that fails: the box's text first, then the sentence once it is answered.
os.remove(DATA)
key = command(MENU_KEYS["Читать данные"], "the error box")
wait_for("the error box", box_open)
done.append(("read that fails", key, (BOX, r"Файл dann\.txt не найден!")))
time.sleep(3)
silent_for(0.5)
key = keys("Return")
wait_for("the error box to close", lambda: not box_open() and picture_focused())
done.append(("the error box answered", key,
             SAID + r"Данные не прочитаны, на доске: 150 шаров, 6 стаканов, скорость 5\." + END))
time.sleep(3)
silent_for(1)

heard = read_heard(stop_orca())
if not any(u.began for u in heard):
    fail("speech-dispatcher's log shows nothing played", heard)


def first(pattern, after=None, before=None):
    for u in heard:
        if re.search(pattern, u.text) and (after is None or u.sent >= after) and \
                (before is None or u.sent < before):
            return u
    fail(f"Orca never said /{pattern}/" + (f" after {after:%H:%M:%S.%f}" if after else ""),
         heard)


problems = []
# Start-up: the window, the picture and the key to the keys, in about 5 s of speech.
first(r"(^|image )Клавиши: F1\.$")
start_up = [u for u in heard if u.sent < first_key and u.began and
            not u.text.startswith("Screen reader")]
if start_up:
    spoken = max(u.ended or u.cut or u.began for u in start_up) - start_up[0].began
    if spoken.total_seconds() > 5.5:
        problems.append(f"{spoken.total_seconds():.1f} s of speech at start-up")
first(r"^" + re.escape(SITE) + r" link\.$")
first(r"^Еще возможности\.\.\. link\.$")

# Every command: its sentence is the first thing said after the key, begins within 1 s of it,
# and has been heard whole by the next key.
report = []
keys_at = [k for _, k, _ in done] + [datetime.datetime.max]
for (what, key, sentence), next_key in zip(done, keys_at[1:]):
    # A box: heard from its first line, whole when its text is.
    begins, whole = sentence if isinstance(sentence, tuple) else (sentence, sentence)
    said = first(begins, after=key - SECOND / 2)
    late = (said.began - key).total_seconds() if said.began else None
    prefix = re.match(r"^((Доска Гальтона )?image )", said.text)
    if late is not None and prefix and said.ended:
        # The sentence within a longer line: begun after the words before it, counted as a
        # share of the line's length.
        late += (said.ended - said.began).total_seconds() * len(prefix.group(1)) / len(said.text)
    said = first(whole, after=key - SECOND / 2)
    report.append(f"{what:26} began {late if late is not None else float('nan'):+.2f} s "
                  f"{'whole' if said.heard_whole_by(next_key) else 'NOT WHOLE'}: {said.text[:50]}")
    if late is None or late > 1.0:
        problems.append(f"{what}: «{said.text}» began {late} s after the key")
    if not said.heard_whole_by(next_key):
        problems.append(f"{what}: «{said.text}» not heard whole before the next key")

# The run's progress: heard within 1 s of being sent, never the same as the line before.
progress = [u for u in heard if re.search(SAID + r"(В воронке \d+ шар|Больше всего)", u.text)]
if not progress:
    problems.append("no progress during a run")
for u in progress:
    if u.began is None or (u.began - u.sent).total_seconds() > 1.0:
        problems.append(f"progress «{u.text}» heard late: {u}")
for before, after in zip(progress, progress[1:]):
    if before.text == after.text and not any(before.sent < u.sent < after.sent and
                                             re.search(STOPPED + "|начат", u.text) for u in heard):
        problems.append(f"progress repeated: «{after.text}»")
result = first(SAID + r"Опыт окончен\. В воронке 0 шаров\. В стаканах слева направо: [\d, ]+\.$",
               after=closed)
cups = [int(c) for c in result.text.rsplit(":", 1)[1].strip(" .").split(", ")]
if len(cups) != 6 or sum(cups) != 150:
    problems.append(f"the result «{result.text}» is not the 150 balls in 6 cups")
if result.began is None or abs((result.began - ended).total_seconds()) > 1.5:
    problems.append(f"the result began at {result.began}, the run ended at {ended}")

print("Heard, from each key:")
for line in report:
    print(f"  {line}")
for u in progress:
    print(f"  progress began {(u.began - u.sent).total_seconds() if u.began else float('nan'):+.2f} s "
          f"after it was sent: {u.text}")
if problems:
    fail("; ".join(problems), heard)
print(f"ok: Orca spoke {len(heard)} lines, {len(progress)} progress lines")
for u in heard:
    print(f"  {u}")
