#!/usr/bin/env python3
"""scripts/serve-web as an attacker meets it: only regular files inside its folder, no link out
of it followed, no folder listed, the page's policy with frame-ancestors 'none' and nosniff and
no-referrer on every answer, 400 and no traceback for a malformed path, and a connection that
is held open without a request closed after its timeout.

checkserveweb.py SERVE-WEB WORK-DIR"""

import http.client
import pathlib
import shutil
import socket
import subprocess
import sys

serve_web, work = sys.argv[1], pathlib.Path(sys.argv[2])
shutil.rmtree(work, ignore_errors=True)
site, outside = work / "site", work / "outside"
(site / "icons").mkdir(parents=True)
(site / "sub").mkdir()
outside.mkdir()
policy = "default-src 'none'; script-src 'self'; connect-src 'self'"
(site / "index.html").write_text(
    f'<!DOCTYPE html><meta http-equiv="Content-Security-Policy" content="{policy}"><p>page')
(site / "icons" / "16.png").write_bytes(b"\x89PNG")
(site / "sub" / "index.html").write_text("<p>sub")
(outside / "secret.txt").write_text("secret")
(site / "linked").symlink_to(outside, target_is_directory=True)
(site / "secret.txt").symlink_to(outside / "secret.txt")
(site / "inner.txt").symlink_to(site / "sub" / "index.html")

server = subprocess.Popen([serve_web, str(site), "--timeout", "1"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True,
                          env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"})
failures = []
try:
    line = server.stdout.readline()
    port = int(line.rsplit(":", 1)[1].split("/")[0])

    def get(path):
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        try:
            connection.putrequest("GET", path, skip_accept_encoding=True)
            connection.endheaders()
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        except (OSError, http.client.HTTPException) as error:
            return f"no answer ({error!r})", {}, b""
        finally:
            connection.close()

    def expect(path, status, what, contains=None):
        got, headers, body = get(path)
        if got != status or (contains is not None and contains not in body):
            failures.append(f"{path} ({what}): {got}, {body[:80]!r}")
        return headers, body

    headers, _ = expect("/", 200, "the page", b"<p>page")
    for name, value in (("Content-Security-Policy", policy + "; frame-ancestors 'none'"),
                        ("X-Content-Type-Options", "nosniff"),
                        ("Referrer-Policy", "no-referrer")):
        if headers.get(name) != value:
            failures.append(f"{name} is {headers.get(name)!r}, not {value!r}")
    expect("/icons/16.png", 200, "a file in a folder", b"PNG")
    expect("/sub/", 200, "a folder's index.html", b"<p>sub")
    expect("/inner.txt", 200, "a link that stays inside", b"<p>sub")
    _, body = expect("/icons/", 404, "a folder without index.html")
    if b"Directory listing" in body or b"16.png" in body:
        failures.append("a folder was listed")
    expect("/linked/secret.txt", 404, "a folder linked from outside")
    expect("/secret.txt", 404, "a file linked from outside")
    expect("/index.html%00.png", 400, "a NUL in the path")
    expect("/../outside/secret.txt", 400, "a path out of the folder")
    expect("/%2e%2e/outside/secret.txt", 400, "an encoded path out of the folder")
    expect("/missing.js", 404, "a file that is not there")
    headers, _ = expect("/missing.js", 404, "an error's headers")
    if headers.get("X-Content-Type-Options") != "nosniff":
        failures.append("an error answer lacks nosniff")

    # Half a request, then nothing: the server closes the connection after its timeout.
    held = socket.create_connection(("127.0.0.1", port))
    held.sendall(b"GET / HTTP/1.1\r\n")
    held.settimeout(20)
    try:
        while held.recv(1024):
            pass
    except socket.timeout:
        failures.append("a held-open connection was not closed")
    held.close()
finally:
    server.terminate()
    _, said = server.communicate(timeout=10)
if "Traceback" in said:
    failures.append("the server's log holds a traceback:\n" + said)
for failure in failures:
    print(failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("serve-web: every check passed")
