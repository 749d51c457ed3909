# Shared set-up steps: install the missing Debian packages, configure and build.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PAQUETES=(cmake ninja-build g++ pkg-config git
  qt6-base-dev libgl-dev libsqlite3-dev sqlite3 libsodium-dev
  unixodbc-dev odbcinst tdsodbc libsqliteodbc
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n xdg-utils)
# The locale sources and the UTF-8 charmap that the regional-settings test compiles with
# localedef (libc-bin); no locale needs generating system-wide.
PAQUETES+=(locales)

instalar_faltantes() {
  local faltan=()
  for p in "${PAQUETES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  if ((${#faltan[@]})); then
    echo "Instalando: ${faltan[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}"
  fi
}

# compilar <folder> <cmake options...>
compilar() {
  local dir="$1"; shift
  cmake -S "$RAIZ" -B "$RAIZ/$dir" -G Ninja "$@"
  cmake --build "$RAIZ/$dir" --parallel "$(nproc)"
}

# The program opens windows: without a display, say how to get a virtual one and stop.
exigir_pantalla() {
  case "${QT_QPA_PLATFORM:-}" in offscreen* | minimal* | vnc* | eglfs* | linuxfb*) return 0 ;; esac
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Labores necesita una pantalla: DISPLAY y WAYLAND_DISPLAY están vacías." >&2
    echo "En una máquina sin pantalla use una virtual: apt-get install xvfb; xvfb-run -a bash $0" >&2
    exit 2
  fi
}
