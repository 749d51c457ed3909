#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and -Werror, and runs every test.
source "$(dirname "$0")/comun.sh"
instalar_faltantes
compilar build-test -DCMAKE_BUILD_TYPE=Debug -DKES_TESTS=ON -DKES_SANITIZE=ON -DKES_WERROR=ON
cd "$RAIZ/build-test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
