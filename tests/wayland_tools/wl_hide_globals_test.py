#!/usr/bin/env python3
"""wl_hide_globals between a client and a fake compositor, both of this test, byte by byte:
the registry's announcements of hidden globals (and their removals) are dropped, everything else
arrives intact and in order, also a message that comes in two pieces, and the descriptors reach
the other side in order, before or with their messages, never more with one chunk than
libwayland reads at once.
    wl_hide_globals_test.py WL_HIDE_GLOBALS
"""
import array
import os
import socket
import struct
import subprocess
import sys
import tempfile
import unittest

PROXY = None
LIBWAYLAND_FDS_PER_READ = 28


def message(obj, opcode, body=b""):
    return struct.pack("<II", obj, (8 + len(body)) << 16 | opcode) + body


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def global_event(registry, name, interface, version=1):
    return message(registry, 0, struct.pack("<I", name) + string(interface) + struct.pack("<I", version))


def global_remove(registry, name):
    return message(registry, 1, struct.pack("<I", name))


def get_registry(new_id):
    return message(1, 1, struct.pack("<I", new_id))


def receive_exactly(sock, size, fds_per_read=LIBWAYLAND_FDS_PER_READ):
    """Reads size bytes as libwayland does; returns them and, for each descriptor, how many
    bytes had come before the chunk that brought it."""
    data, fds = b"", []
    while len(data) < size:
        chunk, ancillary, flags, _ = sock.recvmsg(size - len(data), socket.CMSG_SPACE(4 * fds_per_read))
        if not chunk:
            raise AssertionError(f"connection closed after {len(data)} of {size} bytes")
        if flags & socket.MSG_CTRUNC:
            raise AssertionError("more descriptors came with one chunk than libwayland reads")
        for level, kind, payload in ancillary:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                received = array.array("i")
                received.frombytes(payload[: len(payload) - len(payload) % 4])
                fds += [(fd, len(data)) for fd in received]
        data += chunk
    return data, fds


class Proxied(unittest.TestCase):
    """A client connected through the proxy (hiding hidden_manager) and the compositor's end."""

    def setUp(self):
        self.runtime = tempfile.TemporaryDirectory()
        compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        compositor.bind(os.path.join(self.runtime.name, "wayland-fake"))
        compositor.listen(1)
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name, WAYLAND_DISPLAY="wayland-fake")
        self.proxy = subprocess.Popen([PROXY, "proxied", "--hide", "hidden_manager"], env=env,
                                      stdout=subprocess.PIPE, text=True)
        self.assertEqual(self.proxy.stdout.readline(), "listening\n")
        self.client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.client.connect(os.path.join(self.runtime.name, "proxied"))
        self.compositor, _ = compositor.accept()
        compositor.close()
        for sock in (self.client, self.compositor):
            sock.settimeout(10)

    def tearDown(self):
        self.client.close()
        self.compositor.close()
        self.proxy.terminate()
        self.proxy.wait()
        self.proxy.stdout.close()
        self.runtime.cleanup()

    def test_registry_events(self):
        requests = get_registry(2) + get_registry(7)
        self.client.sendall(requests)
        self.assertEqual(receive_exactly(self.compositor, len(requests))[0], requests)
        # (event, whether the client sees it)
        cases = [
            (global_event(2, 1, "wl_seat", 7), True),
            (global_event(2, 2, "hidden_manager", 3), False),
            (global_event(7, 2, "hidden_manager", 3), False),  # every registry
            (global_event(2, 3, "hidden_manager_v2"), True),  # the whole name only
            (global_event(5, 4, "hidden_manager"), True),  # not a registry's event
            (global_remove(2, 2), False),
            (global_remove(2, 1), True),
            (message(5, 0, b"\0" * 12), True),
        ]
        events = b"".join(event for event, _ in cases)
        self.compositor.sendall(events)
        expected = b"".join(event for event, seen in cases if seen)
        self.assertEqual(receive_exactly(self.client, len(expected))[0], expected)

    def test_message_in_two_pieces(self):
        self.client.sendall(get_registry(2))
        receive_exactly(self.compositor, 12)
        first, second = global_event(2, 1, "wl_output"), global_event(2, 2, "wl_shm")
        self.compositor.sendall(first + second[:10])
        # The first message arrives while the rest of the second has not been sent.
        self.assertEqual(receive_exactly(self.client, len(first))[0], first)
        self.compositor.sendall(second[10:])
        self.assertEqual(receive_exactly(self.client, len(second))[0], second)

    def test_descriptors(self):
        # Forty events with a descriptor each (a pipe that says its number), in one chunk.
        pipes = [os.pipe() for _ in range(40)]
        events = b"".join(message(9, 0, struct.pack("<I", i)) for i in range(40))
        self.compositor.sendmsg([events], [(socket.SOL_SOCKET, socket.SCM_RIGHTS,
                                            array.array("i", [r for r, _ in pipes]))])
        for i, (r, w) in enumerate(pipes):
            os.close(r)
            os.write(w, str(i).encode())
            os.close(w)
        data, fds = receive_exactly(self.client, len(events))
        self.assertEqual(data, events)
        self.assertEqual(len(fds), 40)
        for i, (fd, arrived) in enumerate(fds):
            with os.fdopen(fd, "rb") as received:
                self.assertEqual(received.read(), str(i).encode(), "descriptors in order")
            self.assertLess(arrived, 12 * (i + 1), f"descriptor {i} came after its message")
        # And the other way: a request's descriptor reaches the compositor.
        r, w = os.pipe()
        request = message(3, 0, struct.pack("<I", 4096))
        self.client.sendmsg([request], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [r]))])
        os.close(r)
        data, fds = receive_exactly(self.compositor, len(request))
        self.assertEqual((data, len(fds)), (request, 1))
        os.write(w, b"pool")
        os.close(w)
        with os.fdopen(fds[0][0], "rb") as received:
            self.assertEqual(received.read(), b"pool")

    def test_compositor_gone(self):
        self.compositor.sendall(global_event(5, 1, "wl_seat"))
        self.compositor.close()
        # What the compositor sent before it went still arrives, then the end.
        self.assertEqual(receive_exactly(self.client, 28)[0], global_event(5, 1, "wl_seat"))
        self.assertEqual(self.client.recv(1), b"")


if __name__ == "__main__":
    PROXY = sys.argv.pop(1)
    unittest.main()
