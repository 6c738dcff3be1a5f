#!/usr/bin/env python3
"""A local HTTPS server for tests of the program's web clients.

Usage: https-test-server.py CERT KEY FOLDER
Listens on 127.0.0.1 (a free port, written to FOLDER/port once it listens). A GET of a path that names a file
under FOLDER/files is answered with that file (its type guessed from its name); every other request with
FOLDER/reply.json ({"status": 200, "body": "..."}; 200 and an empty body when missing) and appended to
FOLDER/requests.jsonl with what Python's own parsers read from it: "form" (urllib.parse.parse_qs of a
form body) and "parts" (the names and texts of a multipart/form-data body, read with the email package).
"""
import email.parser
import email.policy
import json
import mimetypes
import os
import ssl
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, HTTPServer

cert, key, folder = sys.argv[1:4]


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        record = {
            "method": self.command,
            "path": self.path,
            "headers": {k.lower(): v for k, v in self.headers.items()},
            "body": body.decode("utf-8", "replace"),
        }
        content_type = self.headers.get("Content-Type") or ""
        if content_type.startswith("application/x-www-form-urlencoded"):
            record["form"] = urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True)
        if content_type.startswith("multipart/form-data"):
            message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body)
            record["parts"] = [[part.get_param("name", header="content-disposition"),
                                part.get_payload(decode=True).decode("utf-8", "replace")]
                               for part in message.iter_parts()]
        with open(os.path.join(folder, "requests.jsonl"), "a") as log:
            log.write(json.dumps(record) + "\n")
        if self.command == "GET":
            served = os.path.realpath(os.path.join(folder, "files", urllib.parse.unquote(self.path.split("?")[0]).lstrip("/")))
            root = os.path.realpath(os.path.join(folder, "files"))
            if served.startswith(root + os.sep) and os.path.isfile(served):
                with open(served, "rb") as f:
                    data = f.read()
                self.send_response(200)
                self.send_header("Content-Type", mimetypes.guess_type(served)[0] or "application/octet-stream")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)
                return
        reply = {"status": 200, "body": ""}
        try:
            with open(os.path.join(folder, "reply.json")) as f:
                reply.update(json.load(f))
        except FileNotFoundError:
            pass
        data = reply["body"].encode("utf-8")
        self.send_response(reply["status"])
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = do_PUT = answer


server = HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
