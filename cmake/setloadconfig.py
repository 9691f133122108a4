#!/usr/bin/env python3
"""setloadconfig.py EXECUTABLE NM: points the PE header's load configuration directory at the
executable's _load_config_used, which GNU ld 2.40 defines but does not point the header at (as
Microsoft's linker does). NM, the toolchain's nm, finds where the symbol lies."""

import struct
import subprocess
import sys

executable, nm = sys.argv[1], sys.argv[2]
LOAD_CONFIG = 10  # IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG

with open(executable, "rb") as f:
    image = bytearray(f.read())
header = struct.unpack_from("<I", image, 0x3C)[0]
if image[header:header + 4] != b"PE\0\0":
    sys.exit(f"setloadconfig: {executable} is no PE image")
optional = header + 24
magic = struct.unpack_from("<H", image, optional)[0]
wide = magic == 0x20B  # PE32+
image_base = struct.unpack_from("<Q" if wide else "<I", image, optional + (24 if wide else 28))[0]
directories = optional + (112 if wide else 96)

symbols = subprocess.run([nm, executable], capture_output=True, text=True, check=True).stdout
names = ("_load_config_used",) if wide else ("__load_config_used",)
found = [int(line.split()[0], 16) for line in symbols.splitlines()
         if len(line.split()) == 3 and line.split()[2] in names]
if len(found) != 1:
    sys.exit(f"setloadconfig: {executable} defines no single {names[0]}")
rva = found[0] - image_base

# The structure's own first field is its size; find its bytes through the section table.
sections = optional + struct.unpack_from("<H", image, header + 20)[0]
count = struct.unpack_from("<H", image, header + 6)[0]
for index in range(count):
    entry = sections + 40 * index
    size, address, raw_size, raw = struct.unpack_from("<IIII", image, entry + 8)
    if address <= rva < address + max(size, raw_size):
        config_size = struct.unpack_from("<I", image, raw + rva - address)[0]
        break
else:
    sys.exit(f"setloadconfig: {names[0]} lies in no section of {executable}")

struct.pack_into("<II", image, directories + 8 * LOAD_CONFIG, rva, config_size)
with open(executable, "wb") as f:
    f.write(image)
