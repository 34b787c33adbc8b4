#!/usr/bin/env bash
# Installs a built package as a user would (apt-get install ./orvel_*.deb), checks what it
# put where, runs orvelctl --version, orvelctl list and the window on the offscreen
# platform for a moment, then purges it and checks that its files are gone:
#     scripts/package_check.sh PATH/orvel_VERSION_ARCH.deb
# Runs as root (or through sudo), on a machine where orvel is not installed: it removes
# what it installed, so it refuses to touch an orvel that was there before. The package is
# purged however the check ends.
set -euo pipefail
[ "$#" -eq 1 ] || { echo "usage: $0 PATH/orvel_VERSION_ARCH.deb" >&2; exit 64; }
deb=$1
[ -f "$deb" ] || { echo "package check: $deb is not a file" >&2; exit 64; }
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
if dpkg-query -W -f='${Status}' orvel 2>/dev/null | grep -q 'installed'; then
    echo "package check: orvel is installed on this machine; the check would remove it, so it does not run" >&2
    exit 1
fi
version=$(dpkg-deb -f "$deb" Version)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvel-package-check.XXXXXX")
installed=0
finish() {
    local rc=$?
    if [ "$installed" = 1 ]; then
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq orvel >/dev/null 2>&1 || true
    fi
    rm -rf "$scratch"
    exit $rc
}
trap finish EXIT
fail() { echo "package check: $*" >&2; exit 1; }

echo "== package check: apt-get install $deb"
installed=1
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "$deb" \
    >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "apt-get install failed"; }
dpkg-query -L orvel | while read -r f; do [ -d "$f" ] || echo "$f"; done >"$scratch/files"

# What goes where: the programs, catalogues, desktop files, the udev rule, manual pages,
# completion, the guide, copyright and changelog; and none of the virtual programs.
for f in /usr/bin/orvel /usr/bin/orvelctl \
         /usr/share/orvel/translations/orvel_pl.qm /usr/share/orvel/translations/orvel_de.qm \
         /usr/lib/udev/rules.d/70-orvel.rules \
         /usr/share/applications/orvel.desktop /usr/share/mime/packages/orvel.xml \
         /usr/share/metainfo/pl.orvel_lighting.configurator.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/orvel.png \
         /usr/share/man/man1/orvel.1.gz /usr/share/man/man1/orvelctl.1.gz \
         /usr/share/bash-completion/completions/orvelctl \
         /usr/share/orvel/guide/index.html \
         /usr/share/doc/orvel/copyright /usr/share/doc/orvel/changelog.gz; do
    grep -qx "$f" "$scratch/files" || fail "the package does not install $f"
    [ -e "$f" ] || fail "$f is not on the system after the install"
done
if grep -E '(orvel-virtual|orvelctl-virtual|orvel-tour|orvel-demo-song)$' "$scratch/files"; then
    fail "the package holds a virtual program"
fi
# Every picture the installed guide shows is installed with it.
for picture in $(grep -o 'src="pictures/[^"]*"' /usr/share/orvel/guide/index.html | sed 's/^src="//; s/"$//'); do
    [ -f "/usr/share/orvel/guide/$picture" ] || fail "the guide shows $picture, which is not installed"
done
# The shared-mime-info trigger compiled the three types.
for type in x-orvel-configuration x-orvel-single-configuration x-orvel-upgrade; do
    [ -f "/usr/share/mime/application/$type.xml" ] || fail "the MIME type application/$type is not registered"
done

echo "== package check: orvelctl --version, orvelctl list"
got=$(orvelctl --version) || fail "orvelctl --version failed"
echo "$got"
case "$got" in *"$version"*) ;; *) fail "orvelctl --version does not say $version" ;; esac
rc=0
orvelctl list >"$scratch/list.out" 2>"$scratch/list.err" || rc=$?
cat "$scratch/list.out" "$scratch/list.err"
[ "$rc" = 0 ] || fail "orvelctl list ended with $rc"

echo "== package check: the window on the offscreen platform for 5 s"
rc=0
(cd "$scratch" && QT_QPA_PLATFORM=offscreen timeout 5 orvel) >"$scratch/window.log" 2>&1 || rc=$?
# 124: still running when the time was up, as a window waiting for its user is.
if [ "$rc" != 124 ]; then
    cat "$scratch/window.log"
    fail "the window ended by itself after less than 5 s (exit code $rc)"
fi
[ -f "$scratch/orvel.init" ] || fail "the window did not write its settings file"

echo "== package check: apt-get purge orvel"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq orvel >"$scratch/purge.log" 2>&1 \
    || { cat "$scratch/purge.log"; fail "apt-get purge failed"; }
installed=0
left=()
while read -r f; do
    if [ -e "$f" ] || [ -L "$f" ]; then left+=("$f"); fi
done <"$scratch/files"
for f in /usr/share/orvel /usr/share/doc/orvel /usr/share/mime/application/x-orvel-configuration.xml; do
    [ -e "$f" ] && left+=("$f")
done
[ "${#left[@]}" -eq 0 ] || fail "left after the purge: ${left[*]}"
echo "package check: $(basename "$deb") installs, runs and purges cleanly ($(wc -l <"$scratch/files") files)"
