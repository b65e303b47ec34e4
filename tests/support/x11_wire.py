"""A small X11 client over the wire protocol, for what xdotool cannot do: press a
window's close button (WM_DELETE_WINDOW), read the clipboard and own it, act as the
window manager for full-screen requests, and see which rectangles are drawn (the
DAMAGE extension), each with the time its report arrived."""

import select
import socket
import struct
import threading
import time

from support.wait import CAP

# Core protocol request codes and event codes used here.
_CREATE_WINDOW = 1
_CHANGE_WINDOW_ATTRIBUTES = 2
_CONFIGURE_WINDOW = 12
_INTERN_ATOM = 16
_CHANGE_PROPERTY = 18
_GET_PROPERTY = 20
_SET_SELECTION_OWNER = 22
_GET_SELECTION_OWNER = 23
_CONVERT_SELECTION = 24
_SEND_EVENT = 25
_GET_INPUT_FOCUS = 43
_QUERY_EXTENSION = 98
_CW_EVENT_MASK = 0x800
_SUBSTRUCTURE_NOTIFY = 0x80000
_SELECTION_REQUEST = 30
_SELECTION_NOTIFY = 31
_CLIENT_MESSAGE = 33
_ATOM_TYPE = 4  # the predefined atom ATOM
_DAMAGE_QUERY_VERSION = 0
_DAMAGE_CREATE = 1
_DAMAGE_REPORT_RAW_RECTANGLES = 0


def _pad(n):
    return (4 - n % 4) % 4


class X11Error(Exception):
    pass


class X11Client:
    def __init__(self, display, timeout=CAP):
        number = display.lstrip(":").split(".")[0]
        self._timeout = timeout
        self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._sock.settimeout(timeout)
        self._sock.connect(f"/tmp/.X11-unix/X{number}")
        self._buf = b""
        self._events = []  # events not yet asked for
        self._seq = 0
        self._damage_event = None
        self.damage = []  # (arrival time.monotonic(), x, y, width, height) of drawings not yet taken
        self._sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise X11Error("connection refused by the X server")
        extra = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        self._id_base, self._id_mask = struct.unpack_from("<II", extra, 4)
        vendor_len = struct.unpack_from("<H", extra, 16)[0]
        formats = extra[21]
        screen = 32 + vendor_len + _pad(vendor_len) + 8 * formats
        self.root = struct.unpack_from("<I", extra, screen)[0]
        self.size = struct.unpack_from("<HH", extra, screen + 20)
        self._next_id = 0
        self._window = None

    def close(self):
        self._sock.close()

    def fileno(self):
        return self._sock.fileno()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- wire ---------------------------------------------------------------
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

    def _take(self, head):
        """What a message of 32 bytes begins: an error raises, a reply comes whole,
        an event is kept (a drawing with its time) and gives None."""
        kind = head[0] & 0x7F
        if kind == 0:
            raise X11Error(f"X error {head[1]} for request {head[10]}.{struct.unpack_from('<H', head, 8)[0]}")
        if kind == 1:
            return head + self._read(struct.unpack_from("<I", head, 4)[0] * 4)
        if kind == self._damage_event:
            self.damage.append((time.monotonic(),) + struct.unpack_from("<hhHH", head, 16))
        else:
            self._events.append(head)
        return None

    def _reply(self, seq):
        while True:
            data = self._take(self._read(32))
            if data is not None and struct.unpack_from("<H", data, 2)[0] == seq:
                return data

    def _event(self, code):
        while True:
            for i, ev in enumerate(self._events):
                if ev[0] & 0x7F == code:
                    return self._events.pop(i)
            self._take(self._read(32))

    def _sync(self):
        self._reply(self._send(_GET_INPUT_FOCUS, 0, b""))

    def _new_id(self):
        xid = self._id_base | (self._next_id & self._id_mask)
        self._next_id += 1
        return xid

    @property
    def window(self):
        """An unmapped input-only window of ours: enough to own and receive selections."""
        if self._window is None:
            self._window = self._new_id()
            body = struct.pack("<IIhhHHHHII", self._window, self.root, 0, 0, 1, 1, 0, 2, 0, 0)
            self._send(_CREATE_WINDOW, 0, body)
            self._sync()
        return self._window

    def atom(self, name):
        raw = name.encode()
        seq = self._send(_INTERN_ATOM, 0, struct.pack("<HH", len(raw), 0) + raw + b"\0" * _pad(len(raw)))
        return struct.unpack_from("<I", self._reply(seq), 8)[0]

    def _change_property(self, window, prop, kind, fmt, data, count):
        body = struct.pack("<IIIBxxxI", window, prop, kind, fmt, count) + data
        self._send(_CHANGE_PROPERTY, 0, body)

    # --- the window manager's part -------------------------------------------
    def window_manager_running(self):
        """Whether a window manager has taken the screen's selection, as one does once it manages it."""
        seq = self._send(_GET_SELECTION_OWNER, 0, struct.pack("<I", self.atom("WM_S0")))
        return struct.unpack_from("<I", self._reply(seq), 8)[0] != 0

    def press_close_button(self, window):
        """What a window manager sends when the user clicks the close button."""
        protocols, delete = self.atom("WM_PROTOCOLS"), self.atom("WM_DELETE_WINDOW")
        event = struct.pack("<BBHII", _CLIENT_MESSAGE, 32, 0, window, protocols)
        event += struct.pack("<IIIII", delete, 0, 0, 0, 0)
        self._send(_SEND_EVENT, 0, struct.pack("<II", window, 0) + event)
        self._sync()

    def watch_root(self):
        """Receives what clients ask of the window manager (there is none under Xvfb)."""
        self._send(_CHANGE_WINDOW_ATTRIBUTES, 0, struct.pack("<III", self.root, _CW_EVENT_MASK, _SUBSTRUCTURE_NOTIFY))
        self._sync()

    def next_wm_state_request(self, state, timeout=CAP):
        """The next _NET_WM_STATE request about state (such as _NET_WM_STATE_FULLSCREEN):
        (window, action 1 add / 0 remove / 2 toggle), or None after timeout seconds."""
        wm_state, wanted = self.atom("_NET_WM_STATE"), self.atom(state)
        self._sock.settimeout(timeout)
        try:
            while True:
                ev = self._event(_CLIENT_MESSAGE)
                window, kind, action, first, second = struct.unpack_from("<IIIII", ev, 4)
                if kind == wm_state and wanted in (first, second):
                    return window, action
        except (socket.timeout, TimeoutError):
            return None
        finally:
            self._sock.settimeout(self._timeout)

    def act_on_wm_state(self, window, action, geometry):
        """Does what a window manager does with a full-screen request: sets the state
        and moves and resizes the window to geometry (x, y, width, height)."""
        wm_state, full = self.atom("_NET_WM_STATE"), self.atom("_NET_WM_STATE_FULLSCREEN")
        values = struct.pack("<I", full) if action == 1 else b""
        self._change_property(window, wm_state, _ATOM_TYPE, 32, values, len(values) // 4)
        x, y, width, height = geometry
        self._send(_CONFIGURE_WINDOW, 0, struct.pack("<IHxxiiII", window, 0xF, x, y, width, height))
        self._sync()

    # --- the clipboard --------------------------------------------------------
    def clipboard_text(self):
        """The clipboard's text as its owner gives it, or None without an owner's answer."""
        clipboard, utf8 = self.atom("CLIPBOARD"), self.atom("UTF8_STRING")
        prop = self.atom("KUKKA_TEST_PASTE")
        self._send(_CONVERT_SELECTION, 0, struct.pack("<IIIII", self.window, clipboard, utf8, prop, 0))
        notify = self._event(_SELECTION_NOTIFY)
        if struct.unpack_from("<I", notify, 20)[0] == 0:
            return None
        seq = self._send(_GET_PROPERTY, 1, struct.pack("<IIIII", self.window, prop, 0, 0, 1 << 20))
        reply = self._reply(seq)
        length = struct.unpack_from("<I", reply, 16)[0]
        return reply[32:32 + length].decode("utf-8")

    def own_clipboard(self, text):
        """Owns the clipboard with text and answers requests for it in the background
        until the returned stop function is called; the connection is the thread's meanwhile."""
        clipboard, utf8 = self.atom("CLIPBOARD"), self.atom("UTF8_STRING")
        targets, string = self.atom("TARGETS"), 31  # STRING is predefined
        self._send(_SET_SELECTION_OWNER, 0, struct.pack("<III", self.window, clipboard, 0))
        self._sync()
        data = text.encode("utf-8")
        stopping = threading.Event()

        def answer(request):
            _, _, _, when, _, requestor, selection, target, prop = struct.unpack_from("<BBHIIIIII", request, 0)
            if prop == 0:
                prop = target
            if target == targets:
                values = struct.pack("<III", targets, utf8, string)
                self._change_property(requestor, prop, _ATOM_TYPE, 32, values, 3)
            elif target in (utf8, string):
                self._change_property(requestor, prop, target, 8, data, len(data))
            else:
                prop = 0  # refused
            event = struct.pack("<BxHIIIII", _SELECTION_NOTIFY, 0, when, requestor, selection, target, prop)
            event += b"\0" * (32 - len(event))
            self._send(_SEND_EVENT, 0, struct.pack("<II", requestor, 0) + event)

        def serve():
            self._sock.settimeout(0.2)
            while not stopping.is_set():
                try:
                    request = self._event(_SELECTION_REQUEST)
                except (socket.timeout, TimeoutError):
                    continue
                except (OSError, X11Error):
                    return
                answer(request)

        thread = threading.Thread(target=serve, daemon=True)
        thread.start()

        def stop():
            stopping.set()
            thread.join(timeout=5)
            self._sock.settimeout(self._timeout)

        return stop

    # --- drawings -------------------------------------------------------------
    def watch_damage(self, window=None):
        """Reports from now on every rectangle drawn into window (the whole screen when
        None), in its coordinates."""
        name = b"DAMAGE"
        reply = self._reply(self._send(_QUERY_EXTENSION, 0,
                                       struct.pack("<HH", len(name), 0) + name + b"\0" * _pad(len(name))))
        if not reply[8]:
            raise X11Error("the X server has no DAMAGE extension")
        major, self._damage_event = reply[9], reply[10]
        self._reply(self._send(major, _DAMAGE_QUERY_VERSION, struct.pack("<II", 1, 1)))
        self._send(major, _DAMAGE_CREATE,
                   struct.pack("<IIBxxx", self._new_id(), window or self.root, _DAMAGE_REPORT_RAW_RECTANGLES))
        self._sync()
        # The server reports the whole window when the watch begins: not a drawing.
        self.damage.clear()

    def drawn(self, timeout=CAP):
        """The next rectangle drawn into the watched window, (x, y, width, height), or
        None when nothing is drawn for timeout seconds."""
        self._sock.settimeout(timeout)
        try:
            while not self.damage:
                self._take(self._read(32))
            return self.damage.pop(0)[1:]
        except (socket.timeout, TimeoutError):
            return None
        finally:
            self._sock.settimeout(self._timeout)

    def pump(self, wait=0.0):
        """Takes in the drawings that have arrived, waiting up to `wait` seconds for the first."""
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
            self._sock.settimeout(self._timeout)
        while len(self._buf) >= 32:
            self._take(self._read(32))  # no replies are awaited between requests
