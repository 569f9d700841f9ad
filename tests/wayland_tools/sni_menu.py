#!/usr/bin/python3
"""A tray host's side of a StatusNotifierItem's menu (dbusmenu), for the Wayland scenarios.

  sni_menu.py BUSNAME PATH list          prints each item as "LABEL<TAB>TOGGLE-STATE"
  sni_menu.py BUSNAME PATH click LETTER  clicks the item whose accelerator is LETTER ("_S")

BUSNAME and PATH are the item's, as sni_watcher.py prints them. Exits 1 when there is no such
item.
"""
import sys

import dbus


def items(bus, name, path):
    menu_path = dbus.Interface(bus.get_object(name, path), dbus.PROPERTIES_IFACE).Get(
        "org.kde.StatusNotifierItem", "Menu")
    menu = dbus.Interface(bus.get_object(name, menu_path), "com.canonical.dbusmenu")
    _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"))
    found = []
    for child in layout[2]:
        item_id, properties = child[0], child[1]
        if "label" in properties:
            found.append((int(item_id), str(properties["label"]),
                          int(properties.get("toggle-state", -1))))
    return menu, found


def main():
    name, path, command = sys.argv[1:4]
    bus = dbus.SessionBus()
    menu, found = items(bus, name, path)
    if command == "list":
        for _, label, state in found:
            print(f"{label}\t{state}")
        return 0
    letter = "_" + sys.argv[4]
    for item_id, label, _ in found:
        if letter in label:
            menu.Event(item_id, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
            return 0
    print(f"sni_menu: no item with {letter}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
