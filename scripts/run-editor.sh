#!/usr/bin/env bash
# Sets up (installs what is missing, builds) and starts the editor from its runtime tree.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$ORV_BUILD/runtime/Bin"
exec ./Orvandel "$@"
