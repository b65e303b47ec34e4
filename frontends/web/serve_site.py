#!/usr/bin/env python3
"""Serves the browser site (build-web/site/) as a static host should.

Types the browser needs (application/wasm for the program), each file's gzip
beside it when the browser takes gzip, and Cache-Control: no-cache, so a browser
asks each time whether a file changed (the service worker keeps the files for
offline use itself). Loopback only unless --bind says otherwise.

    serve_site.py FOLDER [--port N] [--bind ADDRESS]
"""
import argparse
import email.utils
import http.server
import os
import socket
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".bmp": "image/bmp",
}
LOOPBACK = ("127.0.0.1", "::1", "localhost")


class SiteHandler(http.server.BaseHTTPRequestHandler):
    folder = "."
    server_version = "kukkaviisari-site"
    sys_version = ""

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def local_file(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        # Only plain names inside the folder: no "..", no hidden files, no links out of it.
        if any(p.startswith(".") or "\\" in p for p in parts):
            return None
        file = os.path.realpath(os.path.join(self.folder, *parts))
        if not file.startswith(self.folder + os.sep) or not os.path.isfile(file):
            return None
        return file

    def answer(self, body):
        file = self.local_file()
        if file is None:
            self.send_error(404)
            return
        kind = TYPES.get(os.path.splitext(file)[1].lower(), "application/octet-stream")
        original = os.stat(file)
        sent, sent_stat, encoding = file, original, None
        packed = file + ".gz"
        # The gzip only while it is as new as its original: a stale one would be another version.
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed):
            packed_stat = os.stat(packed)
            if packed_stat.st_mtime >= original.st_mtime:
                sent, sent_stat, encoding = packed, packed_stat, "gzip"
        modified = int(original.st_mtime)
        tag = entity_tag(sent_stat)
        if self.not_modified(tag, modified):
            self.send_response(304)
            self.common_headers(modified, tag)
            self.end_headers()
            return
        with open(sent, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.common_headers(modified, tag)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def not_modified(self, tag, modified):
        # The tag decides where the browser sends one: a date is whole seconds, and a file
        # written again within the second of the last fetch would look unchanged for ever.
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return tags.strip() == "*" or tag in [t.strip() for t in tags.split(",")]
        since = self.headers.get("If-Modified-Since")
        if not since:
            return False
        try:
            return modified <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False

    def common_headers(self, modified, tag):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")


def entity_tag(st):
    """The sent file's time to the nanosecond and size: a gzip and its original differ."""
    return f'"{st.st_mtime_ns:x}-{st.st_size:x}"'


def server_for(address, port):
    family = socket.AF_INET6 if ":" in address else socket.AF_INET

    class Server(http.server.ThreadingHTTPServer):
        address_family = family
        daemon_threads = True

    return Server((address, port), SiteHandler)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser site.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, help="this port only (default: 8080, else the next free one)")
    parser.add_argument("--bind", default="127.0.0.1", metavar="ADDRESS",
                        help="the address to listen on (default 127.0.0.1: this machine alone)")
    args = parser.parse_args()
    SiteHandler.folder = os.path.realpath(args.folder)
    if not os.path.isdir(SiteHandler.folder):
        sys.exit(f"serve_site: no folder {args.folder}")
    if args.port is not None and not 0 <= args.port <= 65535:
        sys.exit(f"serve_site: no such port: {args.port}")
    ports = [args.port] if args.port is not None else list(range(8080, 8100)) + [0]
    server, error = None, None
    for port in ports:
        try:
            server = server_for(args.bind, port)
            break
        except OSError as e:
            error = e
    if server is None:
        sys.exit(f"serve_site: cannot listen on {args.bind} port {ports[-1]}: {error.strerror}")
    host = args.bind if ":" not in args.bind else f"[{args.bind}]"
    if args.bind not in LOOPBACK:
        # Said plainly: beyond this machine is the user's choice, never the default.
        print(f"Kukkaviisari: listening on {args.bind}, so other machines that reach this address can open "
              "the quiz, as you chose with --bind.", flush=True)
        if args.bind in ("0.0.0.0", "::"):
            host = socket.gethostname()
    print(f"Kukkaviisari: http://{host}:{server.server_address[1]}/  (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
