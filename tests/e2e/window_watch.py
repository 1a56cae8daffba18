"""Prints the id (in decimal, as xdotool gives it) of every window mapped on the display's root,
one a line as it happens, after a first line "watching" once it listens; runs until killed.

    python3 window_watch.py
"""
import sys

from Xlib import X, display


def main():
    d = display.Display()
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    print("watching", flush=True)
    while True:
        event = d.next_event()
        if event.type == X.MapNotify:
            print(event.window.id, flush=True)


if __name__ == "__main__":
    sys.exit(main())
