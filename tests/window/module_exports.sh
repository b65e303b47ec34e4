#!/bin/sh
# The window module exports its entry and nothing else: module_exports.sh MODULE
set -eu
exports=$(nm -D --defined-only "$1" | awk '{ print $NF }')
if [ "$exports" != "kukkaCreateWindowHost" ]; then
    echo "the window module exports more than its entry:" >&2
    echo "$exports" | head -20 >&2
    exit 1
fi
