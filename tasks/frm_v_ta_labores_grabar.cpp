// The service-task form's save and delete: the row written from the controls or deleted,
// its replication, the task's documents and its copy in the technical-service database.
#include "common/mensajes.h"
#include "common/pasos.h"
#include "common/ui/ayuda_controles.h"
#include "common/ui/utiles_formulario.h"
#include "common/utiles_comunes.h"
#include "data/db_dll.h"
#include "data/sql_texto.h"
#include "records/replicacion.h"
#include "tasks/frm_confirma_tareas.h"
#include "tasks/frm_v_ta_labores.h"
#include "tasks/quor_trans.h"

namespace kes {
namespace {

constexpr const char* kTablaReplica = "V_TA_LABORES";
constexpr long kAlta = 1;  // ReplicaTabla: a row was saved
constexpr long kBaja = 3;  // ReplicaTabla: a row was deleted

constexpr const char* kTituloConversion = "Error en conversion de datos";
constexpr const char* kPreguntaBaja = "Confirma la baja de este registro?";
constexpr const char* kTituloBaja = "Atención!";

// A value of the wrong type for its column: the provider's 3421, a text that is no number
// (13) and a value the record set cannot convert.
bool EsConversion(long numero) {
  return numero == 3421 || numero == err::TypeMismatch || numero == ado::errado::ErroresMultiples;
}

std::string MensajeConversion(const ui::TextBox& campo) {
  const std::string saltos = "\r\n\r\n";
  return "Verifique las siguientes opciones: " + saltos + "1) Ha ingresado letras donde debe ingresar numeros" +
         saltos + "2) Debe ingresar una fecha y el formato es incorrecto" + saltos + "En el campo: " + campo.Tag() +
         "/" + campo.DataField();
}

// The replication key of a task: its code filled out to 4 characters, quoted.
std::string ClaveReplica(const Variant& idTarea) {
  return Entrecomillar(gUtilesComunes().RellenaCodigo(idTarea.ToText(), 4));
}

}  // namespace

void frmV_TA_Labores::ActualizarDatos() {
  Error = false;
  Pasos p([&](const kes::Error& e) -> int {
    Error = true;
    ui::CursorEspera(0);
    // The field whose value is being written, while the binder writes the fields.
    ui::TextBox* escribiendo = Enlace->Escribiendo();
    if (escribiendo && EsConversion(e.Number)) {
      MsgBox(MensajeConversion(*escribiendo), vb::Critical | vb::OKOnly, kTituloConversion);
      RegresarFoco(escribiendo->Index());
      return 0;
    }
    return gUtilesComunes().ManejaError(e, std::nullopt, "Actualizar Datos");
  });
  if (!RsTarea) RsTarea = std::make_unique<ado::Recordset>();
  ado::Recordset& rs = *RsTarea;
  if (Borrando && !Nuevo && !Existe) {
    // Only a row that is gone from the main database is deleted in the copies, by the key of
    // that row, read before it goes (the code field may have been overtyped since it loaded).
    bool borrada = false;
    std::string clave;
    p([&] {
      const std::string deBorrar = ClaveReplica(rs("IdTarea").Value());
      rs.Delete();
      clave = deBorrar;
      borrada = true;
    });
    p([&] {
      if (borrada) ModNegocio::ReplicaTabla(kTablaReplica, kBaja, clave);
    });
    p([&] { Inicializa(); });
    return;
  }

  p([&] {
    if (Nuevo) rs.AddNew();
  });
  Enlace->Grabar(rs, p);
  if (p.Salio() || !(Nuevo || Existe)) return;

  // What follows the write belongs to the row as stored: none of it runs for a row that
  // was not written, so a failed write leaves the documents store as it was.
  // The replication key and the SAT copy take the code of the row just written.
  bool escrita = false;
  Variant codigo;
  p([&] {
    rs.Update();
    escrita = true;
  });
  p([&] {
    if (escrita) codigo = rs("IdTarea").Value();
  });
  const bool conCodigo = escrita && !codigo.IsEmpty() && !codigo.IsNull();
  p([&] {
    if (conCodigo) ModNegocio::ReplicaTabla(kTablaReplica, kAlta, ClaveReplica(codigo));
  });
  p([&] { gDbDll().CierraRecordset(rs); });
  p([&] {
    if (escrita) GrabarDocumentosTarea(codigo);
  });
  p([&] {
    if (conCodigo && QuorTrans::ConectadoSAT) QuorTrans::TransfiereTareaSAT(codigo.ToText(), true);
  });
}

void frmV_TA_Labores::Borrar() {
  if (MsgBox(kPreguntaBaja, vb::YesNo | vb::Exclamation | vb::DefaultButton2, kTituloBaja) != vb::Yes) return;
  Nuevo = false;
  Borrando = true;
  Existe = false;
  ActualizarDatos();
  if (Error) return;
  LimpiarFormulario();
}

void frmV_TA_Labores::ConfirmarCambioCosto() {
  ui::TextBox& valorCosto = TxtFields(ui::gAyudaControles().IndicePorCampo("ValorCosto", TxtFields));
  if (gUtilesComunes().TextoAMoneda(valorCosto.Text()) == CostoOriginal) return;
  const std::string codigo = Trim(TxtFields(0).Text());
  // The quotations pass, then the articles pass; each instance reads the pass at its load.
  for (const bool insumos : {false, true}) {
    FrmConfirmaTareas confirma(*this);
    confirma.Insumos = insumos;
    confirma.Load();
    confirma.lblTitulo.Caption(std::string("El cambio en el Costo de la tarea ") + (insumos ? "" : " ") + codigo +
                               " afecta el costo de los siguientes articulos:");
    confirma.pMonedaOriginal = "1";
    if (confirma.HayDatos) confirma.Show(ui::vbModal);
  }
}

void frmV_TA_Labores::Grabar() {
  Grabando = true;
  auto terminar = [this] {
    Grabando = false;
    SSTab1.Tab(0);
  };
  try {
    if (Datosvalidos()) {
      ActualizarDatos();
      if (!Error) {
        ConfirmarCambioCosto();
        LimpiarFormulario();
      }
    }
  } catch (...) {
    terminar();
    throw;
  }
  terminar();
}

}  // namespace kes
