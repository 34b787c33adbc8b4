#!/usr/bin/env bash
# Builds the Debian package orvel_VERSION_ARCH.deb from the tree with dpkg-buildpackage
# (debian/), checks it with lintian and puts it into OUTDIR (default: the tree's top):
#     scripts/package.sh [OUTDIR]
# The build runs on a copy of the tree in build-deb/ (ORVEL_PACKAGE_WORK names another
# folder), with Debian's build flags; its build folder, kept there, and ccache keep a second
# run short. lintian must report no error, and every warning it reports must be one that
# packaging/README.md names and justifies; anything else fails the script and no package
# is put into OUTDIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
start=$SECONDS

out=${1:-$root}
[ "$#" -le 1 ] || { echo "usage: $0 [OUTDIR]" >&2; exit 64; }
work=${ORVEL_PACKAGE_WORK:-$root/build-deb}

# Everything that can be checked before the build is: the output folder, the package's
# name in it, and the version debian/changelog gives against the project's.
[ -d "$out" ] || { echo "package: $out is not a folder" >&2; exit 64; }
out=$(cd "$out" && pwd)
version=$(sed -n 's/^project(orvel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
changelog_version=$(sed -n '1s/^orvel (\([^)]*\)).*/\1/p' debian/changelog)
if [ -z "$version" ] || [ "$version" != "$changelog_version" ]; then
    echo "package: the project's version ($version) and debian/changelog's ($changelog_version) differ" >&2
    exit 1
fi
bash scripts/deps.sh dpkg-dev debhelper lintian cmark
arch=$(dpkg --print-architecture)
deb=orvel_${version}_${arch}.deb
target=$out/$deb
if [ -e "$target" ] || [ -L "$target" ]; then
    if [ -L "$target" ] || [ ! -f "$target" ]; then
        echo "package: $target exists and is not a regular file; not replaced" >&2
        exit 1
    fi
fi

# A copy of the tree as it stands (committed or not, less what git ignores): dpkg-buildpackage
# writes its results beside the folder it builds, which is then build-deb/, not the
# tree's parent.
# The build folder inside it (obj-*) stays from the last run, so only what changed is
# built again.
mkdir -p "$work/src"
find "$work/src" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard \
        | (cd "$root" && tar --null --no-recursion --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$work/src"
else
    tar --exclude='./build*' --exclude=./run --exclude='./orvel_*.deb' -cf - . | tar -xf - -C "$work/src"
fi
rm -f "$work"/orvel_*.deb "$work"/orvel_*.changes "$work"/orvel_*.buildinfo

if command -v ccache >/dev/null; then
    # debhelper gives the build a home folder of its own; the cache stays the user's.
    CCACHE_DIR=$(ccache --get-config cache_dir)
    export CCACHE_DIR
    export CCACHE_BASEDIR="$work/src"
fi
echo "== package: dpkg-buildpackage (log: $work/build.log)"
if ! (cd "$work/src" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage -b -uc -us -nc) >"$work/build.log" 2>&1; then
    tail -40 "$work/build.log"
    echo "package: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
    exit 1
fi
[ -f "$work/$deb" ] || { echo "package: dpkg-buildpackage made no $deb" >&2; exit 1; }
built=$SECONDS

echo "== package: lintian"
lintian --fail-on none --display-level '>=warning' "$work/$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -q '^E: ' "$work/lintian.txt"; then
    echo "package: lintian reports errors" >&2
    exit 1
fi
unexplained=()
for tag in $(sed -n 's/^W: [^:]*: \([a-z0-9+.-]*\).*/\1/p' "$work/lintian.txt" | sort -u); do
    grep -q "\`$tag\`" packaging/README.md || unexplained+=("$tag")
done
if [ "${#unexplained[@]}" -gt 0 ]; then
    echo "package: lintian warnings that packaging/README.md does not justify: ${unexplained[*]}" >&2
    exit 1
fi

if [ "$work" != "$out" ]; then
    cp "$work/$deb" "$out/.$deb.part"
    mv -f "$out/.$deb.part" "$target"
fi
echo "package: $target (built in $((built - start)) s, checked in $((SECONDS - built)) s)"
