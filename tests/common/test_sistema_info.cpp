/*
 * Checks the object returned by gSistemaInfo(): the temporary folder it takes from the
 * environment, the machine and user names, and the way EjecutaArchivo passes an existing file to a
 * replaceable opener. The environment and the opener belong to the whole process. Two helper
 * classes therefore change them in the constructor and put the old state back in the destructor,
 * which also runs when an ASSERT leaves a test early.
 */
#include "common/sistema_info.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/mensajes.h"
#include "tests/support/testsupport.h"

namespace kes {
namespace {

// Sets or clears an environment variable for the scope of the object.
class Entorno {
 public:
  // A null valor removes the variable, while "" sets it to an empty text; the table below needs
  // both. The old value is copied first, because setenv may invalidate the pointer getenv
  // returned.
  Entorno(const char* nombre, const char* valor) : nombre_(nombre) {
    if (const char* v = std::getenv(nombre)) previo_ = v;
    if (valor) ::setenv(nombre, valor, 1);
    else ::unsetenv(nombre);
  }
  ~Entorno() {
    if (previo_) ::setenv(nombre_, previo_->c_str(), 1);
    else ::unsetenv(nombre_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* nombre_;
  // No value means the variable was not set before, so the destructor removes it instead of
  // leaving it empty.
  std::optional<std::string> previo_;
};

TEST(SistemaInfo, CarpetaTemporalDelEntorno) {
  struct Caso {
    const char *tmpdir, *temp, *tmp, *esperado;
  } casos[] = {
      {"/var/t1", "/var/t2", "/var/t3", "/var/t1"}, {nullptr, " /var/t2/ ", "/var/t3", "/var/t2"},
      {"", "", "/var/t3", "/var/t3"},              {nullptr, nullptr, nullptr, "/tmp"},
      {"  ", nullptr, nullptr, "/tmp"},
  };
  for (const auto& c : casos) {
    // TMPDIR wins over TEMP and TEMP over TMP, and an empty or blank value counts as unset. In the
    // second row " /var/t2/ " loses its blanks and its final slash; with nothing usable the answer
    // is /tmp.
    Entorno a("TMPDIR", c.tmpdir), b("TEMP", c.temp), d("TMP", c.tmp);
    EXPECT_EQ(gSistemaInfo().CarpetaTemporal(), c.esperado);
  }
}

TEST(SistemaInfo, EquipoYUsuario) {
  std::string equipo = gSistemaInfo().NombreEquipo();
  EXPECT_FALSE(equipo.empty());
  // A std::string can hold NUL characters, so a name padded with them would still pass the check
  // above.
  EXPECT_EQ(equipo.find('\0'), std::string::npos);
  EXPECT_FALSE(gSistemaInfo().UsuarioSesion().empty());
  EXPECT_EQ(&gSistemaInfo(), &gSistemaInfo());
}

}  // namespace
}  // namespace kes

namespace kes {
namespace {

// Records the paths handed to the desktop; installed for the scope of the object.
class AbridorGrabado {
 public:
  std::vector<std::string> rutas;
  bool responde = true;
  // The lambda captures this, so the object must stay where it is while installed. The two members
  // it uses are declared before previo_ and are therefore ready before the opener can be called.
  AbridorGrabado()
      : previo_(SetAbridorArchivos([this](const std::string& r) {
          rutas.push_back(r);
          return responde;
        })) {}
  ~AbridorGrabado() { SetAbridorArchivos(previo_); }

 private:
  AbridorArchivos previo_;
};

TEST(EjecutaArchivo, AnExistingFileGoesToTheOpenerAsAnAbsolutePath) {
  test::CarpetaTemporal carpeta;
  std::string ruta = carpeta.Archivo("manual $(x).txt");
  std::ofstream(ruta) << "x";
  AbridorGrabado abridor;
  // The blank and the "$(x)" in the name must arrive unchanged. The second call shows that the
  // operation ignores case and that the last three arguments may be left out.
  gSistemaInfo().EjecutaArchivo(0, "open", ruta, "", "", 1);
  gSistemaInfo().EjecutaArchivo(0, "OPEN", ruta);
  ASSERT_EQ(abridor.rutas.size(), 2u);
  EXPECT_EQ(abridor.rutas[0], ruta);
}

TEST(EjecutaArchivo, RefusesWhatItCannotOpenWithTheVbErrors) {
  test::CarpetaTemporal carpeta;
  std::string ruta = carpeta.Archivo("doc.txt");
  std::ofstream(ruta) << "x";
  AbridorGrabado abridor;
  struct Caso {
    const char* operacion;
    std::string ruta;
    const char* parametros;
    long error;
    std::string texto;
  };
  auto descripcion = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const Error& e) {
      return std::to_string(e.Number) + " " + e.Description;
    }
    return "sin error";
  };
  const std::string falta = carpeta.Archivo("no-existe.pdf");
  for (const Caso& c : {Caso{"open", falta, "", 53, "No se encontró el archivo: " + falta},
                        Caso{"open", "", "", 53, "No se encontró el archivo"},
                        Caso{"print", ruta, "", 5, "Llamada a procedimiento o argumento no válidos: print"},
                        Caso{"open", ruta, "-x", 5, "Llamada a procedimiento o argumento no válidos: -x"}})
    EXPECT_EQ(descripcion([&] { gSistemaInfo().EjecutaArchivo(0, c.operacion, c.ruta, c.parametros); }),
              std::to_string(c.error) + " " + c.texto)
        << c.operacion << " " << c.ruta;
  // The four refusals happen before the opener is asked, so it has recorded nothing.
  EXPECT_TRUE(abridor.rutas.empty());
  // An opener that answers false is reported to the caller as error 75 with the path.
  abridor.responde = false;
  EXPECT_EQ(descripcion([&] { gSistemaInfo().EjecutaArchivo(0, "open", ruta); }),
            "75 Error de acceso a la ruta o el archivo: " + ruta);
}

TEST(EjecutaArchivo, WithoutAnOpenerItFailsLoudly) {
  test::CarpetaTemporal carpeta;
  std::string ruta = carpeta.Archivo("doc.txt");
  std::ofstream(ruta) << "x";
  // An empty function leaves no opener installed. EXPECT_THROW does not leave the test when it
  // fails, so the line that puts the old opener back is still reached.
  AbridorArchivos previo = SetAbridorArchivos({});
  EXPECT_THROW(gSistemaInfo().EjecutaArchivo(0, "open", ruta), CajaInesperada);
  SetAbridorArchivos(previo);
}

}  // namespace
}  // namespace kes
