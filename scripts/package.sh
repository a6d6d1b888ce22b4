#!/usr/bin/env bash
# Builds the Debian package in build/ (or $KORVANE_BUILD_DIR) and checks it:
# lintian, the desktop entry, the AppStream data, the workspace file type,
# the files it holds, and its programs run from the unpacked package.
# With --install (as root) it is also installed with apt-get, tried, and
# purged again, leaving nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
install_test=0
[ "${1:-}" = --install ] && install_test=1

bash scripts/deps.sh
bash scripts/build.sh
build_dir=${KORVANE_BUILD_DIR:-build}
top=$PWD

version=$("$build_dir/bin/korvane-cli" --version | sed 's/^korvane-cli //')
deb_name="korvane_${version}_$(dpkg --print-architecture).deb"
rm -f "$build_dir"/korvane_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$top/$build_dir/$deb_name
[ -f "$deb" ] || { echo "package: $deb_name was not made" >&2; exit 1; }
echo "package: $deb_name"

checks=0
fail() { echo "package: FAILED: $*" >&2; exit 1; }
ok() { checks=$((checks + 1)); }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The control data: dependencies computed from the binaries.
dpkg-deb -f "$deb" Package Version Section Maintainer Homepage Depends >"$scratch/control"
for field in "Package: korvane" "Version: $version" "Section: " "Maintainer: " "Homepage: " \
    "Depends: .*libqt6widgets6" "Depends: .*libxlsxwriter" "Depends: .*qt6-qpa-plugins"; do
    grep -q "^$field" "$scratch/control" || fail "control field '$field' missing"
    ok
done

# Errors fail; warnings are shown. (Lintian frowns on running as root, as CI does.)
lintian_status=0
lintian --fail-on error "$deb" >"$scratch/lintian" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian" || true
[ $lintian_status -eq 0 ] || fail "lintian reports errors"
ok

root=$scratch/root
dpkg-deb -x "$deb" "$root"
app_id=org.example.korvane
for f in usr/bin/korvane usr/bin/korvane-cli \
    usr/share/korvane/help/index.html usr/share/korvane/templates/plain.html \
    usr/share/korvane/templates/colored.html \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/mime/packages/korvane.xml usr/share/icons/hicolor/scalable/apps/korvane.svg \
    usr/share/man/man1/korvane.1.gz usr/share/man/man1/korvane-cli.1.gz \
    usr/share/bash-completion/completions/korvane-cli \
    usr/share/doc/korvane/copyright usr/share/doc/korvane/changelog.gz; do
    [ -s "$root/$f" ] || fail "/$f missing"
    ok
done
for size in 16 22 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/korvane.png
    file "$png" | grep -q "PNG image data, $size x $size," || fail "icon ${size}x$size missing or of the wrong size"
    ok
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry"
ok
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "AppStream data"
ok
for page in korvane korvane-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
        "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
    ok
done

# The file type: compiled by shared-mime-info, and the desktop entry is the
# one that opens it.
XDG_DATA_DIRS=$root/usr/share update-mime-database "$root/usr/share/mime"
grep -qx 'application/x-korvane-workspace:\*\.kvs' <(cut -d: -f2- "$root/usr/share/mime/globs2") ||
    fail "*.kvs is not a workspace in the compiled MIME data"
ok
update-desktop-database "$root/usr/share/applications"
grep -qx "application/x-korvane-workspace=$app_id.desktop;" "$root/usr/share/applications/mimeinfo.cache" ||
    fail "the desktop entry does not open workspaces"
ok

# The programs from the unpacked package, on the example game.
demo=$top/examples/demo/demo.kvs
"$root/usr/bin/korvane-cli" sniff "$demo" >"$scratch/demo.tsv"
cmp -s "$scratch/demo.tsv" <("$build_dir/bin/korvane-cli" sniff "$demo") ||
    fail "the packaged korvane-cli prints another grid than the built one"
[ "$(wc -l <"$scratch/demo.tsv")" -gt 10 ] || fail "the packaged korvane-cli printed too little"
head -3 "$scratch/demo.tsv"
"$root/usr/bin/korvane-cli" sniff "$demo" --html "$root/usr/share/korvane/templates/colored.html" \
    --output "$scratch/demo.html" 2>/dev/null
grep -q '<table' "$scratch/demo.html" || fail "the shipped template gave no table"
ok
[ "$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/korvane" --version)" = "korvane $version" ] ||
    fail "korvane --version"
[ "$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/korvane-cli" --version)" = "korvane-cli $version" ] ||
    fail "korvane-cli --version"
ok

if [ $install_test = 1 ]; then
    [ "$(id -u)" -eq 0 ] || fail "--install needs root"
    export DEBIAN_FRONTEND=noninteractive
    dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' >"$scratch/files"
    apt-get install -y -qq "$deb" >/dev/null
    [ "$(korvane --version)" = "korvane $version" ] || fail "installed korvane --version"
    korvane-cli sniff "$demo" | cmp -s - "$scratch/demo.tsv" || fail "installed korvane-cli"
    grep -q 'x-korvane-workspace' /usr/share/mime/globs2 || fail "workspace type not registered"
    grep -q "x-korvane-workspace=$app_id.desktop" /usr/share/applications/mimeinfo.cache ||
        fail "desktop entry not registered for workspaces"
    apt-get remove -y -qq --purge korvane >/dev/null
    while read -r f; do
        [ ! -e "$f" ] || fail "$f left behind"
    done <"$scratch/files"
    for d in /usr/share/korvane /usr/share/doc/korvane; do
        [ ! -e "$d" ] || fail "$d left behind"
    done
    ! grep -q 'x-korvane-workspace' /usr/share/mime/globs2 || fail "workspace type left registered"
    ok
    echo "package: installed, tried and purged without leftovers"
fi
echo "package: $checks checks passed"
