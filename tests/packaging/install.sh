#!/usr/bin/env bash
# `cmake --install` into a fresh folder: both programs start from there, and the desktop
# entry, AppStream metadata, icons and manual pages are where a Linux desktop looks for
# them and pass the desktop's own validators.
set -u
build="$1"
app_id="$2"
fail=0
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL cmake --install"; exit 1; }

check() {  # name, command...
  local name="$1"
  shift
  "$@" >/dev/null 2>&1 || { echo "FAIL $name"; fail=1; }
}

version=$(sed -n 's/^project(vellumtide VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
for program in vellumtide vellumtide-cli; do
  got=$("$prefix/bin/$program" --version 2>&1)
  [[ $got == "$program $version" ]] || { echo "FAIL $program --version: $got"; fail=1; }
  title=${program^^}
  check "manual page of $program" grep -qF ".TH ${title//-/\\-} 1" "$prefix/share/man/man1/$program.1"
done

desktop="$prefix/share/applications/$app_id.desktop"
check "desktop-file-validate" desktop-file-validate "$desktop"
check "desktop entry opens a file" grep -qx 'Exec=vellumtide %f' "$desktop"
check "desktop entry takes JSON" grep -q '^MimeType=application/json;.*text/csv;.*text/xml;' "$desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"

icons="$prefix/share/icons/hicolor"
check "scalable icon" test -s "$icons/scalable/apps/$app_id.svg"
while read -r folder pixels; do
  png="$icons/$folder/apps/$app_id.png"
  size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$png" 2>/dev/null)
  [[ $size == "$pixels $pixels" ]] || { echo "FAIL icon $folder: ${size:-missing}"; fail=1; }
done <<'SIZES'
16x16 16
32x32 32
48x48 48
64x64 64
128x128 128
128x128@2 256
256x256 256
512x512 512
SIZES
exit $fail
