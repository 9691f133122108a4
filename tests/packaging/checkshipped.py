#!/usr/bin/env python3
"""scripts/check-shipped against stand-in artefacts it must accept and others it must refuse,
each fault named: a Windows zip whose text has a line end other than CRLF, text outside ASCII
without a byte-order mark, or notices without
the licence of a linked archive; a web zip whose module for engines without SIMD has a v128
type or a SIMD opcode, or that embeds no module.

checkshipped.py CHECK-SHIPPED WORK-DIR COMPILER"""

import base64
import pathlib
import shutil
import subprocess
import sys
import zipfile

check_shipped, work, compiler = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3]
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)

# A linked archive and the licence of the package that installed it, as a link map names it.
libgcc = pathlib.Path(subprocess.run([compiler, "-print-libgcc-file-name"], capture_output=True,
                                     text=True, check=True).stdout.strip()).resolve()
owner = subprocess.run(["dpkg-query", "--search", str(libgcc)], capture_output=True, text=True,
                       check=True).stdout.split(":")[0]
licence = pathlib.Path(f"/usr/share/doc/{owner}/copyright").read_text()
link_map = work / "juliaset.map"
link_map.write_text(f"{libgcc}(_udivdi3.o)\n")
notices = f"Linked into juliaset.exe:\n- {owner} ({libgcc.name})\n\n{licence}\n© the authors\n"
crlf = b"\xef\xbb\xbf" + notices.replace("\n", "\r\n").encode()

HEADER = b"\0asm\1\0\0\0"
MVP = HEADER
V128_TYPE = HEADER + bytes([1, 5, 1, 0x60, 0, 1, 0x7B])  # a function type returning v128
body = bytes([0, 0xFD, 0x0C]) + bytes(16) + bytes([0x1A, 0x0B])  # v128.const, drop
code = bytes([1, len(body)]) + body
SIMD_OPCODE = HEADER + bytes([1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0, 0x0A, len(code)]) + code
emscripten = pathlib.Path("/usr/share/doc/emscripten/copyright").read_text()


def script(module):
    if module is None:
        return b"var Module = {};\n"
    return b'var wasmBinaryFile="data:application/octet-stream;base64,' + \
        base64.b64encode(module) + b'";\n'


def zip_of(name, members):
    path = work / name
    with zipfile.ZipFile(path, "w") as z:
        for member, data in members.items():
            z.writestr(f"juliaset-1.0.0/{member}", data)
    return path


failures = []
cases = 0


def expect(accepted, kind, members, *rest, named=""):
    global cases
    cases += 1
    artefact = zip_of(f"{cases}-{kind}.zip", members)
    result = subprocess.run([check_shipped, kind, str(artefact), *rest], capture_output=True,
                            text=True)
    said = result.stdout + result.stderr
    if accepted and result.returncode != 0:
        failures.append(f"a sound {kind} zip was refused:\n{said}")
    if not accepted and (result.returncode == 0 or named not in said):
        failures.append(f"a {kind} zip with {named} was not refused by name:\n{said}")


windows = {"juliaset.exe": b"MZ", "README.txt": b"Read me.\r\nTwo lines.\r\n",
           "LICENSE.txt": b"MIT\r\n", "THIRD-PARTY.txt": crlf}
expect(True, "windows", windows, str(link_map))
expect(False, "windows", {**windows, "README.txt": b"Read me.\nTwo lines.\n"}, str(link_map),
       named="README.txt")
expect(False, "windows", {**windows, "THIRD-PARTY.txt": crlf + b"one more\n"}, str(link_map),
       named="THIRD-PARTY.txt")
expect(False, "windows", {**windows, "LICENSE.txt": b"MIT\r\r\n"}, str(link_map),
       named="LICENSE.txt")
expect(False, "windows", {**windows, "THIRD-PARTY.txt": b"Nothing linked.\r\n"}, str(link_map),
       named=owner)
expect(False, "windows", {**windows, "THIRD-PARTY.txt": crlf[3:]}, str(link_map),
       named="THIRD-PARTY.txt holds characters outside ASCII but no byte-order mark")

web = {"index.html": b"<!DOCTYPE html>\n", "juliaset.js": script(V128_TYPE),
       "juliaset-nosimd.js": script(MVP), "THIRD-PARTY.txt": emscripten.encode()}
expect(True, "web", web)
expect(False, "web", {**web, "juliaset-nosimd.js": script(V128_TYPE)}, named="juliaset-nosimd.js")
expect(False, "web", {**web, "juliaset-nosimd.js": script(SIMD_OPCODE)},
       named="juliaset-nosimd.js")
expect(False, "web", {**web, "juliaset-nosimd.js": script(None)}, named="juliaset-nosimd.js")
expect(False, "web", {**web, "juliaset.js": script(b"not a module")}, named="juliaset.js")
expect(False, "web", {**web, "THIRD-PARTY.txt": b"nothing\n"}, named="emscripten")

for failure in failures:
    print(failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("check-shipped: every check passed")
