#!/bin/sh
# Builds the Debian package of the program: a Release build with Debian's hardening flags in
# build-package/ (kept, so the next run only rebuilds what changed), packed by CPack. Installs
# only what building needs. It ends with the command that installs the package for the user who
# ran it (with sudo unless root), and the last line printed is the path of the .deb.
# package.sh --install-line DEB prints only that command.
set -e
cd "$(dirname "$0")/.."
install_line() {
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo "; fi
    echo "${sudo}apt install $1"
}
if [ "${1:-}" = --install-line ]; then
    install_line "$2"
    exit 0
fi
sh scripts/install-deps.sh --package
# Debian's flags with every hardening feature; without -g, since the binaries are stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release \
    -DQVT_BUILD_TESTS=OFF -DQVT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j "$(nproc)"
rm -f build-package/quorvantigraph_*.deb
(cd build-package && cpack -G DEB) >build-package/cpack.log 2>&1 || {
    cat build-package/cpack.log
    exit 1
}
deb=$(ls "$PWD"/build-package/quorvantigraph_*.deb)
echo "to install it: $(install_line "$deb")"
echo "$deb"
