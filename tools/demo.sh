#!/usr/bin/env bash
# Creates the demo database when missing and starts the service-task program on it.
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
echo "El programa todavía no tiene un ejecutable." >&2
exit 1
