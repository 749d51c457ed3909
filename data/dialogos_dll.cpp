/*
 * Keeps one replaceable, unowned pointer to the connection dialog and falls back to a static one
 * that answers as cancelled without showing anything.
 */
#include "data/dialogos_dll.h"

namespace kes {
namespace {

class ConexionCancelada : public DialogoConexion {
 public:
  void MostrarModal() override { Aceptar = false; }
};

DialogoConexion* g_conexion = nullptr;

}  // namespace

DialogoConexion& frmAcceso() {
  static ConexionCancelada cancelada;
  return g_conexion ? *g_conexion : cancelada;
}

DialogoConexion* SetDialogoConexion(DialogoConexion* d) {
  auto* previo = g_conexion;
  g_conexion = d;
  return previo;
}

}  // namespace kes
