"""A tiny X11 client over the wire protocol that reports when anything is drawn on the
screen (the DAMAGE extension on the root window), with the time each report arrived."""

import select
import socket
import struct
import time

_QUERY_EXTENSION = 98
_GET_INPUT_FOCUS = 43
_DAMAGE_QUERY_VERSION = 0
_DAMAGE_CREATE = 1
_REPORT_RAW_RECTANGLES = 0


def _pad(n):
    return (4 - n % 4) % 4


class X11Error(Exception):
    pass


class DamageWatch:
    """Connects to display (":N"), asks for a report of every rectangle drawn anywhere."""

    def __init__(self, display, timeout=10):
        number = display.lstrip(":").split(".")[0]
        self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._sock.settimeout(timeout)
        self._sock.connect(f"/tmp/.X11-unix/X{number}")
        self._buf = b""
        self._seq = 0
        self.events = []  # (arrival time.monotonic(), x, y, width, height)
        self._sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise X11Error("connection refused by the X server")
        extra = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        id_base = struct.unpack_from("<I", extra, 4)[0]
        vendor_len = struct.unpack_from("<H", extra, 16)[0]
        formats = extra[21]
        screen = 32 + vendor_len + _pad(vendor_len) + 8 * formats
        self.root = struct.unpack_from("<I", extra, screen)[0]
        self.size = struct.unpack_from("<HH", extra, screen + 20)

        name = b"DAMAGE"
        reply = self._request(_QUERY_EXTENSION, 0, struct.pack("<HH", len(name), 0) + name + b"\0" * _pad(len(name)))
        present, self._major, self._first_event = reply[8], reply[9], reply[10]
        if not present:
            raise X11Error("the X server has no DAMAGE extension")
        self._request(self._major, _DAMAGE_QUERY_VERSION, struct.pack("<II", 1, 1))
        self._send(self._major, _DAMAGE_CREATE,
                   struct.pack("<IIBxxx", id_base | 1, self.root, _REPORT_RAW_RECTANGLES))
        self._request(_GET_INPUT_FOCUS, 0, b"")  # an error in the create would show here

    def close(self):
        self._sock.close()

    def fileno(self):
        return self._sock.fileno()

    def _read(self, n):
        while len(self._buf) < n:
            chunk = self._sock.recv(65536)
            if not chunk:
                raise X11Error("the X server closed the connection")
            self._buf += chunk
        data, self._buf = self._buf[:n], self._buf[n:]
        return data

    def _send(self, opcode, detail, body):
        length = 1 + (len(body) + _pad(len(body))) // 4
        self._sock.sendall(struct.pack("<BBH", opcode, detail, length) + body + b"\0" * _pad(len(body)))
        self._seq = (self._seq + 1) & 0xFFFF
        return self._seq

    def _request(self, opcode, detail, body):
        seq = self._send(opcode, detail, body)
        while True:
            head = self._read(32)
            kind = head[0] & 0x7F
            if kind == 0:
                raise X11Error(f"X error {head[1]} for request {head[10]}.{struct.unpack_from('<H', head, 8)[0]}")
            if kind == 1:
                data = head + self._read(struct.unpack_from("<I", head, 4)[0] * 4)
                if struct.unpack_from("<H", data, 2)[0] == seq:
                    return data
            else:
                self._event(head, time.monotonic())

    def _event(self, data, when):
        if data[0] & 0x7F == self._first_event:
            x, y, w, h = struct.unpack_from("<hhHH", data, 16)
            self.events.append((when, x, y, w, h))

    def pump(self, wait=0.0):
        """Takes in what has arrived, waiting up to `wait` seconds for the first of it."""
        ready, _, _ = select.select([self._sock], [], [], wait)
        if not ready:
            return
        self._sock.setblocking(False)
        try:
            while True:
                try:
                    chunk = self._sock.recv(65536)
                except BlockingIOError:
                    break
                if not chunk:
                    raise X11Error("the X server closed the connection")
                self._buf += chunk
        finally:
            self._sock.setblocking(True)
        now = time.monotonic()
        while len(self._buf) >= 32:
            head, self._buf = self._buf[:32], self._buf[32:]
            if head[0] & 0x7F == 0:
                raise X11Error(f"X error {head[1]}")
            self._event(head, now)
