#!/usr/bin/python3
"""The browser tests' harness: a local HTTP server on 127.0.0.1 for build/web (.wasm served as
application/wasm), Debian's Chromium headless with SwiftShader's WebGL 2, spoken to over its
DevTools protocol. Every wait has a time-out and the browser is always killed at the end, so a
hung page fails its test instead of hanging the run."""

import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # python3-websocket


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    def do_GET(self):
        # A promotion server that never answers: the test of a stalled server points the game here.
        if self.path.startswith("/stall/"):
            time.sleep(20)
            return
        super().do_GET()


class Server:
    def __init__(self, folder, port=None):
        handler = functools.partial(Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port or 0), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        if port is None:
            threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    def __init__(self, width=1280, height=720, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="hornstorm-chromium-")
        port = free_port()
        args = ["/usr/bin/chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--disable-gpu-sandbox", "--autoplay-policy=user-gesture-required",
                "--user-data-dir=" + self.profile, "--remote-debugging-port=%d" % port,
                "--window-size=%d,%d" % (width, height)] + list(extra_args) + ["about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.port = port
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        target = None
        while time.time() < deadline and target is None:
            try:
                pages = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=2))
                target = next((p for p in pages if p.get("type") == "page"), None)
            except OSError:
                time.sleep(0.2)
        if target is None:
            self.close()
            raise RuntimeError("Chromium did not start")
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=5, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.on_event = None
        self.send("Runtime.enable")
        self.send("Page.enable")
        # The same viewport on every machine, whatever the window's decorations.
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)

    def send(self, method, timeout=30, **params):
        self.next_id += 1
        me = self.next_id
        self.ws.send(json.dumps({"id": me, "method": method, "params": params}))
        deadline = time.time() + timeout
        while time.time() < deadline:
            message = self._receive(deadline)
            if message is not None and message.get("id") == me:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
        raise TimeoutError(method)

    def _receive(self, deadline):
        self.ws.settimeout(max(0.05, min(1.0, deadline - time.time())))
        try:
            message = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if message.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
        elif self.on_event is not None and "method" in message:
            self.on_event(message)
        if message.get("method") == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"].get("exception", {}).get("description", "")))
        return message

    def pump(self, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            self._receive(deadline)

    def navigate(self, url):
        self.console = []
        self.send("Page.navigate", url=url)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def wait_for(self, predicate, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if predicate():
                return True
            self.pump(0.25)
        raise TimeoutError("%s within %g s; console:\n%s" % (what, timeout, "\n".join(self.console[-30:])))

    def evaluate_in_new_tab(self, url, expression, timeout=30):
        """Opens a second tab of the same browser (same profile and store) and evaluates there
        until the expression gives a true value, or the time-out; returns that value."""
        target = self.send("Target.createTarget", url=url)["targetId"]
        deadline = time.time() + timeout
        ws = None
        try:
            while ws is None and time.time() < deadline:
                pages = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port, timeout=2))
                page = next((p for p in pages if p.get("id") == target), None)
                if page:
                    ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=2, suppress_origin=True)
                else:
                    time.sleep(0.2)
            n = 0
            while ws is not None and time.time() < deadline:
                n += 1
                ws.send(json.dumps({"id": n, "method": "Runtime.evaluate",
                                    "params": {"expression": expression, "returnByValue": True}}))
                while True:
                    message = json.loads(ws.recv())
                    if message.get("id") == n:
                        break
                value = message.get("result", {}).get("result", {}).get("value")
                if value:
                    return value
                self.pump(0.25)
            return None
        finally:
            if ws is not None:
                ws.close()

    def click(self, x, y):
        # As a hand does it: onto the spot, down, a moment, up.
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.pump(0.1)
        self.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        self.pump(0.1)
        self.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0, clickCount=1)

    def console_has(self, text):
        return any(text in line for line in self.console)

    def screenshot(self, path):
        import base64
        data = self.send("Page.captureScreenshot", timeout=90, format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        if self.proc.poll() is None:
            self.proc.kill()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)
