#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 with the right type for .wasm: python3 serve.py FOLDER [PORT]."""
import sys

from browser import Server

server = Server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8080)
print("Hornstorm is at " + server.url("index.html") + " (Ctrl+C stops)", flush=True)
try:
    server.httpd.serve_forever()
except KeyboardInterrupt:
    pass
