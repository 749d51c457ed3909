#!/usr/bin/env bash
# Creates the demo database when missing and starts a program of the suite on it.
#   KES_PROGRAMA     the program (default V_TA_LABORES; V_TA_CATALOGOS is the master-tables one)
#   KES_PARAMETRO    @ParametroAdicional of the parameter line (the master-tables program's table)
#   KES_CARPETA      program folder (default: build/app, beside the program)
#   KES_DEMO_CLAVE   password handed on the parameter line (the embedded engine checks none)
source "$(dirname "$0")/comun.sh"
exigir_pantalla
BIN="${KES_BIN:-$RAIZ/build/app}"
CARPETA="${KES_CARPETA:-$BIN}"
export KES_CARPETA="$CARPETA"
mkdir -p "$CARPETA"
# The item groups' picture folder (RutaImagenes default "Imagenes\ImagenesWeb\") is made one
# level at a time by the program, so its parent is made here.
mkdir -p "$CARPETA/Imagenes"
if [ ! -f "$CARPETA/EMPRESA.db" ]; then
  "$BIN/CrearBaseDemo" "$CARPETA/EMPRESA.db" "$RAIZ/db/esquema.sql" "$RAIZ/db/demo.sql"
fi
# The points of sale that replication reaches (Mendoza, GESTION_MDZ, is inactive in the demo).
for PV in GESTION_ROS GESTION_CBA; do
  [ -f "$CARPETA/$PV.db" ] || "$BIN/CrearBaseDemo" "$CARPETA/$PV.db" "$RAIZ/db/esquema.sql"
done
# Installation settings: the shipped defaults, owner-only, when the user has none yet.
CONFIG="${KES_CONFIG:-${XDG_CONFIG_HOME:-$HOME/.config}/kes}"
if [ ! -f "$CONFIG/kes.ini" ]; then
  mkdir -p "$CONFIG" && chmod 700 "$CONFIG"
  install -m 600 "$RAIZ/db/kes.ini" "$CONFIG/kes.ini"
fi
CLAVE="${KES_DEMO_CLAVE:-demo}"
PROGRAMA="${KES_PROGRAMA:-V_TA_LABORES}"
case "$PROGRAMA" in
  V_TA_LABORES|V_TA_CATALOGOS) ;;
  *) echo "KES_PROGRAMA: V_TA_LABORES o V_TA_CATALOGOS" >&2; exit 2 ;;
esac
PARAMETRO="${KES_PARAMETRO:-}"
case "$PARAMETRO" in
  *';'*) echo "KES_PARAMETRO no puede llevar ';'" >&2; exit 2 ;;
esac
exec "$BIN/$PROGRAMA" " ; @server=sqlite; @dbname=EMPRESA; @usuario=admin; @Password=$CLAVE; @ParametroAdicional=$PARAMETRO; KES0@ ; @UsuarioLogeado = admin; @Caja=1;" "$@"
