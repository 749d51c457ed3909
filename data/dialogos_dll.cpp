#include "data/dialogos_dll.h"

namespace kes {
namespace {

ServicioDialogoArchivo* g_archivo = nullptr;

class ConexionCancelada : public DialogoConexion {
 public:
  void MostrarModal() override { Aceptar = false; }
};

DialogoConexion* g_conexion = nullptr;

}  // namespace

ServicioDialogoArchivo* SetServicioDialogoArchivo(ServicioDialogoArchivo* s) {
  auto* previo = g_archivo;
  g_archivo = s;
  return previo;
}

void DialogoArchivo::MostrarAbrir() {
  NombreArchivo.clear();
  FueCancelado = true;
  if (g_archivo) g_archivo->MostrarAbrir(*this);
}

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
