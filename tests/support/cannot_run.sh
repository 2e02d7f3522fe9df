#!/usr/bin/env bash
# Stands in the place of a group of tests that this machine cannot run (a tool
# CMake did not find): says why, and counts as skipped (77).
# Usage: cannot_run.sh WHY
echo "SKIP: $1"
exit 77
