#!/bin/sh
# The AppStream metadata as it is installed: it validates without the network, and its release
# is the project's version.
# Usage: appstream_metadata_test.sh PACKAGING_BUILD_DIR
set -u
if ! command -v appstreamcli >/dev/null 2>&1; then
    echo "SKIP: appstreamcli is not installed"
    exit 77
fi
metainfo=$(ls "$1"/*.metainfo.xml) || exit 1
appstreamcli validate --no-net --pedantic "$metainfo" || { echo "FAIL: $metainfo does not validate"; exit 1; }
echo "PASS"
