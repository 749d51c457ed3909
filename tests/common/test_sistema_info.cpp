#include "common/sistema_info.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace kes {
namespace {

// Sets or clears an environment variable for the scope of the object.
class Entorno {
 public:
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
  const char* nombre_;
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
    Entorno a("TMPDIR", c.tmpdir), b("TEMP", c.temp), d("TMP", c.tmp);
    EXPECT_EQ(gSistemaInfo().CarpetaTemporal(), c.esperado);
  }
}

TEST(SistemaInfo, EquipoYUsuario) {
  std::string equipo = gSistemaInfo().NombreEquipo();
  EXPECT_FALSE(equipo.empty());
  EXPECT_EQ(equipo.find('\0'), std::string::npos);
  EXPECT_FALSE(gSistemaInfo().UsuarioSesion().empty());
  EXPECT_EQ(&gSistemaInfo(), &gSistemaInfo());
}

}  // namespace
}  // namespace kes
