#pragma once
// The built programs started as a user starts them, offscreen, on a fresh demo database: the
// access-log rows they write, and their start and end as processes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/testsupport.h"

extern char** environ;

namespace kes::test {

namespace fs = std::filesystem;

struct FilaAcceso {
  std::string usuario, formulario, ingreso, egreso;
  bool egreso_nulo = true;
};

// The rows of Control_Acceso, read with a connection of the test's own.
inline std::vector<FilaAcceso> FilasAcceso(const fs::path& base) {
  std::vector<FilaAcceso> r;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return r;
  }
  sqlite3_busy_timeout(db, 10000);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT Usuario, Formulario, Ingreso, EGRESO FROM Control_Acceso ORDER BY ID", -1, &st,
                         nullptr) == SQLITE_OK) {
    auto texto = [&](int c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW)
      r.push_back({texto(0), texto(1), texto(2), texto(3), sqlite3_column_type(st, 3) == SQLITE_NULL});
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return r;
}

// Starts a program with these arguments, the environment changed by `cambios`, the folder as
// its working folder and its output in salida. Returns its process id (0 when it cannot start).
inline pid_t Iniciar(const std::vector<std::string>& argv, const std::map<std::string, std::string>& cambios,
              const fs::path& carpeta, const fs::path& salida) {
  std::vector<std::string> entorno;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (!cambios.contains(v.substr(0, v.find('=')))) entorno.push_back(v);
  }
  for (const auto& [k, v] : cambios) entorno.push_back(k + "=" + v);
  std::vector<char*> a, en;
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const auto& s : entorno) en.push_back(const_cast<char*>(s.c_str()));
  en.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
  posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&acciones, 1, 2);
  pid_t pid = 0;
  int r = posix_spawn(&pid, a[0], &acciones, nullptr, a.data(), en.data());
  posix_spawn_file_actions_destroy(&acciones);
  return r == 0 ? pid : 0;
}

// Waits for the process to end (the limit only stops a hung program; it is then killed).
inline bool Terminado(pid_t pid, int& estado) {
  bool fin = EsperarQue([&] { return ::waitpid(pid, &estado, WNOHANG) == pid; });
  if (!fin) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &estado, 0);
  }
  return fin;
}

// The parameter line of the suite's menu, the login on it.
inline std::string LineaDemo(const std::string& parametro) {
  return " ; @server=sqlite; @dbname=EMPRESA; @usuario=admin; @Password=demo; @ParametroAdicional=" + parametro +
         "; KES0@ ; @UsuarioLogeado = admin; @Caja=1;";
}

// A program folder with a fresh demo database made by the build's own tool, and the
// installation settings as the run script places them (owner-only).
struct CarpetaPrograma {
  CarpetaTemporal carpeta;
  fs::path base = carpeta.Ruta() / "EMPRESA.db";
  fs::path salida = carpeta.Ruta() / "salida.txt";
  fs::path config = carpeta.Ruta() / "config";

  void Preparar() {
    const fs::path fuentes = CarpetaFuentes();
    int estado = 0;
    pid_t crear = Iniciar({KES_CREAR_BASE_DEMO, base.string(), (fuentes / "db/esquema.sql").string(),
                           (fuentes / "db/demo.sql").string()},
                          {}, carpeta.Ruta(), salida);
    ASSERT_NE(crear, 0);
    ASSERT_TRUE(Terminado(crear, estado));
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << LeerBytes(salida);
    ASSERT_TRUE(FilasAcceso(base).empty());
    fs::create_directories(config);
    fs::permissions(config, fs::perms::owner_all);
    fs::copy_file(fuentes / "db/kes.ini", config / "kes.ini");
    fs::permissions(config / "kes.ini", fs::perms::owner_read | fs::perms::owner_write);
  }

  // Starts the program offscreen in this folder with the parameter line.
  pid_t Lanzar(const char* programa, const std::string& linea) {
    return Iniciar({programa, linea},
                   {{"QT_QPA_PLATFORM", "offscreen"},
                    {"KES_CARPETA", carpeta.Ruta().string()},
                    {"KES_CONFIG", config.string()},
                    {"HOME", carpeta.Ruta().string()},
                    {"XDG_CONFIG_HOME", config.string()}},
                   carpeta.Ruta(), salida);
  }

  // Waits until the program has recorded its entry; false (the program stopped) when it ended
  // before or recorded nothing.
  bool EsperarIngreso(pid_t pid, int& estado) {
    bool salio = false;
    bool listo = EsperarQue([&] {
      if (::waitpid(pid, &estado, WNOHANG) == pid) salio = true;
      return salio || !FilasAcceso(base).empty();
    });
    if (salio || !listo) {
      if (!salio) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &estado, 0);
      }
      ADD_FAILURE() << (salio ? "the program ended before recording its entry" : "no entry was recorded") << "\n"
                    << LeerBytes(salida);
      return false;
    }
    return true;
  }

  // Prepares the folder, starts the program and waits for its one access-log row, which names
  // it as the administrator's run with an entry time.
  void Arrancar(const char* programa, const char* nombre, const std::string& parametro, pid_t& pid, int& estado) {
    Preparar();
    pid = Lanzar(programa, LineaDemo(parametro));
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(EsperarIngreso(pid, estado));
    std::vector<FilaAcceso> filas = FilasAcceso(base);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].usuario, "ADMIN");
    EXPECT_EQ(filas[0].formulario, nombre);
    EXPECT_FALSE(filas[0].ingreso.empty());
    EXPECT_TRUE(filas[0].egreso_nulo);
  }

  // Sends SIGTERM and expects the program to end by itself with status 0.
  void TerminarConSenal(pid_t pid, int& estado) {
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(Terminado(pid, estado)) << "the program did not end on SIGTERM\n" << LeerBytes(salida);
    ASSERT_TRUE(WIFEXITED(estado)) << "ended by signal " << (WIFSIGNALED(estado) ? WTERMSIG(estado) : 0) << "\n"
                                   << LeerBytes(salida);
    EXPECT_EQ(WEXITSTATUS(estado), 0) << LeerBytes(salida);
  }
};

}  // namespace kes::test
