# SPDX-License-Identifier: MIT
"""What both screen-reader checks do with the program's accessibility tree: wait on it and walk it."""
import time

from gi.repository import GLib


def wait_for(what, get, fail, timeout):
    """Asks get() until it gives something true and returns that; calls fail() with a message once
    timeout seconds have passed. Bus errors while the program settles count as not yet."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = get()
            if value:
                return value
        except GLib.Error:
            pass
        if time.monotonic() > end:
            fail(f"timed out waiting for {what}")
        time.sleep(0.1)


def nodes(root):
    """Every node under root, root first, as a screen reader walks the tree."""
    todo = [root]
    while todo:
        node = todo.pop(0)
        if node is None:
            continue
        yield node
        todo.extend(node[i] for i in range(node.childCount))
