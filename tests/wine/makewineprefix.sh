#!/usr/bin/env bash
# A fresh Wine prefix for the tests, in the folder given: Wine draws the window frames itself,
# as Windows does, since the tests' X servers run no window manager.
set -euo pipefail
prefix=$1
rm -rf "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineboot --init
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null
wineserver --wait
echo "wine prefix ready: $prefix"
