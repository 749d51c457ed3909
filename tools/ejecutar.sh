#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo database and starts the program on it.
source "$(dirname "$0")/comun.sh"
exigir_pantalla
instalar_faltantes
compilar build -DCMAKE_BUILD_TYPE=Release
exec "$RAIZ/tools/demo.sh" "$@"
