#!/bin/sh
# Installs the Debian packages that building the program needs, if missing; with --package also
# those that building its Debian package needs; with --test also those that only the tests (the
# package's checks among them), the sanitized and fuzz builds and the benchmarks need.
set -e
program_packages="build-essential cmake qt6-base-dev qt6-svg-dev libboost-dev libeigen3-dev nlohmann-json3-dev libxcb1-dev zlib1g-dev libisal-dev libfontconfig-dev libgl-dev fonts-dejavu-core fonts-dejavu-extra"
package_packages="dpkg-dev file"
test_packages="lintian mandoc appstream libgtest-dev libgmock-dev xvfb xdotool x11-apps imagemagick locales poppler-utils libbenchmark-dev libmuparser-dev libxml2-utils desktop-file-utils shared-mime-info clang libclang-rt-dev gnuplot-nox"
packages="$program_packages"
if [ "$1" = "--package" ]; then
    packages="$program_packages $package_packages"
elif [ "$1" = "--test" ]; then
    packages="$program_packages $package_packages $test_packages"
fi
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    echo "Installing:$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi

# The number-reading tests also run under a decimal-comma locale.
if [ "$1" = "--test" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: de_DE.UTF-8 not available; those tests skip"
fi
