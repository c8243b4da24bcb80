#!/usr/bin/env bash
# Builds the Debian package from the finished build (CPack into a temporary folder, nothing
# is rebuilt) and checks what apt would install: the files, the fields, the dependencies.
#   debian-package.sh <build folder> <version>
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d /tmp/vantorix-package-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "debian-package: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/vantorix_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one vantorix_*.deb, found ${#debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantorix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = graphics ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
description=$(field Description)
[[ "${description%%$'\n'*}" == *"animated 3D space scenes"* ]] || fail "Description: $description"

# Runtime libraries only, and each one the program needs.
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libegl1 libopengl0 libglu1-mesa \
  libgl1-mesa-dri libegl-mesa0 libavformat libavcodec libavutil libswscale libturbojpeg0; do
  [[ ", $depends" == *", $needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ "$depends" != *-dev* ]] || fail "Depends names development packages: $depends"

# Whole listings go to files first: a reader that stops early would fail the pipe.
dpkg-deb --contents "$deb" >"$work/listing"
awk '{print $NF}' "$work/listing" | sed 's|^\./|/|' >"$work/contents"
for f in /usr/bin/vantorix /usr/share/vantorix/Demo1.vtrx /usr/share/vantorix/tips.txt \
  /usr/share/vantorix/Models/Spitfire.3ds /usr/share/vantorix/SkyBox/Front.jpg \
  /usr/share/applications/vantorix.desktop /usr/share/icons/hicolor/48x48/apps/vantorix.png \
  /usr/share/icons/hicolor/256x256/apps/vantorix.png \
  /usr/share/icons/hicolor/48x48/mimetypes/application-x-vantorix-scene.png \
  /usr/share/mime/packages/vantorix.xml /usr/share/man/man1/vantorix.1.gz; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
# Everything lives under /usr, and nothing the system's triggers own (caches) is shipped.
outside=$(grep -v '^/usr/\|^/$' "$work/contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
! grep -q 'mimeinfo.cache\|icon-theme.cache\|/mime/application/' "$work/contents" ||
  fail "the package ships a cache the triggers build"
[ -z "$(awk '$2 != "root/root"' "$work/listing")" ] || fail "files not owned by root"
dpkg-deb --ctrl-tarfile "$deb" | tar -t >"$work/control"
! grep -qE 'preinst|postinst|prerm|postrm' "$work/control" || fail "the package has maintainer scripts"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/vantorix.desktop" ||
  fail "desktop-file-validate rejects the packaged entry"
echo "debian-package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, Depends: $depends"
