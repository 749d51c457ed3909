// The ODBC engine itself: connection strings, the real FreeTDS driver against a listening socket,
// and the SQLite ODBC driver through the driver manager.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <mutex>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/ado/odbc.h"
#include "common/ajustes.h"
#include "common/error.h"
#include "tests/common/ado/test_odbc_soporte.h"
#include "tests/support/testsupport.h"

namespace kes::ado {
namespace {

using test::CarpetaTemporal;

// Attributes of an ODBC connection string read by the ODBC rule: a value in braces ends at a
// single "}", and "}}" inside it stands for "}". Keys in upper case.
std::vector<std::pair<std::string, std::string>> LeerOdbc(const std::string& s) {
  // A list of pairs and not a map, so that a repeated key stays visible in the size.
  std::vector<std::pair<std::string, std::string>> r;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ';') { ++i; continue; }
    size_t igual = s.find('=', i);
    // ADD_FAILURE does not stop the function; the attributes read so far are returned and the test
    // is already marked as failed.
    if (igual == std::string::npos) { ADD_FAILURE() << "attribute without '=' in " << s; break; }
    std::string clave = s.substr(i, igual - i);
    // toupper takes the value of an unsigned char; a negative char, as in UTF-8 text, would be
    // undefined behaviour.
    for (auto& c : clave) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string valor;
    i = igual + 1;
    if (i < s.size() && s[i] == '{') {
      ++i;
      for (;; ++i) {
        if (i >= s.size()) { ADD_FAILURE() << "unclosed brace in " << s; return r; }
        if (s[i] == '}') {
          // This ++i skips the first brace and the loop's own ++i the second. For example,
          // "{a;b}}c}" gives a;b}c.
          if (i + 1 < s.size() && s[i + 1] == '}') { valor += '}'; ++i; continue; }
          ++i;
          break;
        }
        valor += s[i];
      }
      // After the closing brace only a separator or the end may follow; anything else means that
      // the value ended too early.
      if (i < s.size() && s[i] != ';') ADD_FAILURE() << "text after a closing brace in " << s;
    } else {
      // Without braces the value runs to the next ";" or to the end, and its blanks are kept.
      size_t fin = s.find(';', i);
      if (fin == std::string::npos) fin = s.size();
      valor = s.substr(i, fin - i);
      i = fin;
    }
    r.emplace_back(clave, valor);
  }
  return r;
}

// Gives the first match, for a key in upper case. The marker keeps a missing attribute apart from
// an empty one.
std::string ValorDe(const std::vector<std::pair<std::string, std::string>>& a, const std::string& k) {
  for (auto& [c, v] : a)
    if (c == k) return v;
  return "<missing>";
}

AjustesOdbc Ajustes(std::string driver, std::string extra = {}) {
  AjustesOdbc a;
  a.driver = std::move(driver);
  a.extra = std::move(extra);
  a.segundosLogin = 3;
  return a;
}

TEST(CadenaOdbc, SqlServerQuotesEveryValue) {
  // The blank in "Database =" checks that key names are trimmed before they are matched.
  auto c = CadenaConexion::Parse("PROVIDER=SQLOLEDB;Server=HOST\\INST;Database =Empresa;UId=sa;Pwd=clave;");
  EXPECT_EQ(CadenaOdbc(c, Ajustes("ODBC Driver 18 for SQL Server")),
            "DRIVER={ODBC Driver 18 for SQL Server};SERVER={HOST\\INST};DATABASE={Empresa};UID={sa};PWD={clave};");
  // FreeTDS also receives the client character set; the installation's extra attributes go last.
  auto p = CadenaConexion::Parse("Provider=SQLOLEDB;Server=srv,1433;Database=db;UId=u;Pwd=p;");
  EXPECT_EQ(CadenaOdbc(p, Ajustes("FreeTDS", "TDS_Version=7.4")),
            "DRIVER={FreeTDS};SERVER={srv,1433};DATABASE={db};UID={u};PWD={p};ClientCharset={UTF-8};TDS_Version=7.4;");
  // A ClientCharset among the extra attributes replaces the default one, so the attribute is not
  // written twice.
  EXPECT_EQ(CadenaOdbc(p, Ajustes("FreeTDS", "ClientCharset=ISO-8859-1")),
            "DRIVER={FreeTDS};SERVER={srv,1433};DATABASE={db};UID={u};PWD={p};ClientCharset=ISO-8859-1;");
}

TEST(CadenaOdbc, OracleGoesToItsDriverWithTheDataSourceAsService) {
  auto c = CadenaConexion::Parse("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=kes;Password=x;");
  AjustesOdbc a = Ajustes("FreeTDS");
  // The provider selects this driver; the general one, FreeTDS here, must not appear in the
  // result.
  a.driverOracle = "Oracle 19 ODBC driver";
  EXPECT_EQ(CadenaOdbc(c, a), "DRIVER={Oracle 19 ODBC driver};DBQ={ORCL};UID={kes};PWD={x};");
}

TEST(CadenaOdbc, OdbcStringsKeepTheirOwnAttributes) {
  auto c = CadenaConexion::Parse("Provider=MSDASQL;Driver=SQLite3;Database=/tmp/a b.db;Timeout=100;");
  // For MSDASQL the provider is dropped, the keys come out in lower case and plain values stay
  // without braces, even one with a blank inside.
  EXPECT_EQ(CadenaOdbc(c, Ajustes("FreeTDS")), "driver=SQLite3;database=/tmp/a b.db;timeout=100;");
  // A value that could end the attribute is quoted.
  auto q = CadenaConexion::Parse("DSN=kes;Pwd=\"a;b}c\";");
  // The value goes through both syntaxes: double quotes on the way in, braces on the way out, and
  // the reader must get back the original.
  EXPECT_EQ(ValorDe(LeerOdbc(CadenaOdbc(q, Ajustes("FreeTDS"))), "PWD"), "a;b}c");
}

// No user-typed value can add or change an attribute: the string reads back, by the ODBC rule,
// as exactly the attributes that were meant.
TEST(CadenaOdbc, HostileValuesStayInsideTheirAttribute) {
  // Each entry strains a different rule: separators, lone and doubled braces, a leading brace,
  // equals signs, outer blanks and text beyond ASCII.
  const char* valores[] = {"a;b}c", "}", "{x}", "x};DRIVER={/tmp/evil.so", "=;=", " espacio ", "}}", "ñandú"};
  for (const char* v : valores) {
    SCOPED_TRACE(v);
    // Double quotes let the ADO parser take each value whole; none of the values contains one.
    std::string entrada = "Provider=SQLOLEDB;Server=\"" + std::string(v) + "\";Database=\"" + v + "\";UId=\"" + v +
                          "\";Pwd=\"" + v + "\";";
    auto a = LeerOdbc(CadenaOdbc(CadenaConexion::Parse(entrada), Ajustes("ODBC Driver 18 for SQL Server")));
    // DRIVER plus the four values given. A value that broke out of its braces would change this
    // count.
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(ValorDe(a, "DRIVER"), "ODBC Driver 18 for SQL Server");
    // Outer blanks are dropped from server and database but kept in user and password, where they
    // can be significant.
    std::string recortado = std::string(v) == " espacio " ? "espacio" : v;
    EXPECT_EQ(ValorDe(a, "SERVER"), recortado);
    EXPECT_EQ(ValorDe(a, "DATABASE"), recortado);
    EXPECT_EQ(ValorDe(a, "UID"), v);
    EXPECT_EQ(ValorDe(a, "PWD"), v);
  }
}

// FreeTDS ends a braced value at the first "};" and keeps "}}" as two characters; the driver
// manager, reading the same text, ends it at the first "}". What cannot be written safely for
// both is refused before anything is sent.
TEST(CadenaOdbc, FreeTdsQuotingAndWhatItRefuses) {
  EXPECT_EQ(CitarValorOdbc("a;b}c", EstiloLlaves::FreeTDS), "{a;b}c}");
  // Same value, other rule: the inner brace is doubled here and left single for FreeTDS.
  EXPECT_EQ(CitarValorOdbc("a;b}c", EstiloLlaves::Odbc), "{a;b}}c}");
  // The style is recognised from a registered driver name as well as from the path of the library.
  EXPECT_EQ(EstiloDeDriver("FreeTDS"), EstiloLlaves::FreeTDS);
  EXPECT_EQ(EstiloDeDriver("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so"), EstiloLlaves::FreeTDS);
  EXPECT_EQ(EstiloDeDriver("ODBC Driver 18 for SQL Server"), EstiloLlaves::Odbc);
  // The first value contains "};", which ends a braced value for FreeTDS. The second has an
  // attribute-like text after its brace, where the driver manager takes the value as finished.
  for (const char* v : {"x};y", "a}DRIVER=/tmp/evil.so"}) {
    SCOPED_TRACE(v);
    auto c = CadenaConexion::Parse("Provider=SQLOLEDB;Server=s;UId=u;Pwd=\"" + std::string(v) + "\";");
    try {
      CadenaOdbc(c, Ajustes("FreeTDS"));
      ADD_FAILURE() << "accepted";
    } catch (const FalloProveedor& f) {
      EXPECT_EQ(f.errores.front().SQLState, "08001");
      EXPECT_NE(f.errores.front().Description.find("PWD"), std::string::npos);
      EXPECT_EQ(f.errores.front().Description.find(v), std::string::npos) << "the password must not be shown";
    }
  }
}

// ---- the FreeTDS driver against a local socket ----------------------------------------------

// Listens on a local port. In `Responder::Cerrar` mode it reads the client's login packet, keeps
// the user and password it carries (TDS 7.0 login, password scrambled nibble-wise) and hangs up;
// in `Responder::Callar` mode it accepts and never answers.
class ServidorTds {
 public:
  enum class Responder { Cerrar, Callar };
  explicit ServidorTds(Responder modo) : modo_(modo) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
    // reads it back. Tests running side by side therefore do not collide.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t l = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &l);
    puerto_ = ntohs(a.sin_port);
    ::listen(fd_, 4);
    // Started last, once the socket listens and the members that Atender uses have been built.
    hilo_ = std::thread([this] { Atender(); });
  }
  ~ServidorTds() {
    {
      // Changing fin_ under the mutex prevents a lost wake-up: Atender cannot test the flag and
      // then go to sleep after the notification has passed.
      std::lock_guard<std::mutex> l(m_);
      fin_ = true;
    }
    fin_cv_.notify_all();
    // The thread may still be polling fd_, so it has to end before the socket is closed.
    hilo_.join();
    ::close(fd_);
  }
  int Puerto() const { return puerto_; }
  // Filled by Atender in Cerrar mode, before it closes the client's socket. They stay empty when
  // the packet is not a login.
  std::string usuario, clave;
  // Atomic because the test reads it while the server thread may be writing it.
  std::atomic<bool> conectado{false};

 private:
  // Waits in slices of 50 ms so that fin_ is noticed. A blocking accept or recv would leave the
  // destructor stuck in join when no client comes. False means that the server is stopping.
  bool Esperar(int fd) {
    while (!fin_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }
  // The offset is in bytes and n in two-byte units. The loop also stops at the end of the packet,
  // so a false length cannot read past it.
  static std::string Ucs2(const std::string& b, size_t off, size_t n, bool revuelto) {
    std::string r;
    for (size_t i = 0; i < n && off + 2 * i + 1 < b.size(); ++i) {
      unsigned lo = static_cast<unsigned char>(b[off + 2 * i]), hi = static_cast<unsigned char>(b[off + 2 * i + 1]);
      if (revuelto) {
        // Undoes the client's steps in reverse order: first the XOR, then the swap of nibbles. For
        // 'a' (0x61) the client swaps to 0x16 and sends 0xB3; here 0xB3 ^ 0xA5 is 0x16, which
        // swaps back to 0x61.
        lo ^= 0xA5, hi ^= 0xA5;
        lo = ((lo << 4) | (lo >> 4)) & 0xFF;
        hi = ((hi << 4) | (hi >> 4)) & 0xFF;
      }
      // The low byte comes first. The unit is then written as one, two or three bytes of UTF-8:
      // 0xF1 (ñ) becomes C3 B1.
      unsigned cp = lo | (hi << 8);
      if (cp < 0x80) r += static_cast<char>(cp);
      else if (cp < 0x800) r += static_cast<char>(0xC0 | (cp >> 6)), r += static_cast<char>(0x80 | (cp & 0x3F));
      else r += static_cast<char>(0xE0 | (cp >> 12)), r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), r += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return r;
  }
  // Serves a single client and ends; a test that needs another connection needs another server.
  void Atender() {
    if (!Esperar(fd_)) return;
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    conectado_ = true;
    conectado = true;
    if (modo_ == Responder::Callar) {
      // Keeps the accepted socket open until the destructor runs. Closing it earlier would give
      // the client a hang-up and not the silence this mode is for.
      std::unique_lock<std::mutex> l(m_);
      fin_cv_.wait(l, [this] { return fin_.load(); });
      ::close(c);
      return;
    }
    std::string datos;
    char buf[4096];
    // TCP may deliver the packet in pieces. Bytes 2 and 3 of the TDS header hold the total length,
    // high byte first: 0x01 0x20 means 288 bytes, and reading goes on until they are there.
    while (Esperar(c)) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      datos.append(buf, static_cast<size_t>(n));
      if (datos.size() >= 8 && datos.size() >= static_cast<size_t>((static_cast<unsigned char>(datos[2]) << 8) | static_cast<unsigned char>(datos[3])))
        break;
    }
    // Type 0x10 is the TDS 7 login. The size check guarantees the 8 bytes of header and the 48
    // that the reads below reach into.
    if (datos.size() > 8 + 48 && datos[0] == 0x10) {
      // Offsets inside the login count from the end of the packet header, so it is cut off first.
      std::string p = datos.substr(8);
      // Unlike the length in the header, the fields of the login have the low byte first.
      auto u16 = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(p[at]) | (static_cast<unsigned char>(p[at + 1]) << 8)); };
      // Each pair is an offset and a length in characters: the user at 40 and 42, the password at
      // 44 and 46. Only the password is scrambled.
      usuario = Ucs2(p, u16(40), u16(42), false);
      clave = Ucs2(p, u16(44), u16(46), true);
    }
    ::close(c);
  }
  Responder modo_;
  int fd_ = -1, puerto_ = 0;
  std::atomic<bool> fin_{false}, conectado_{false};
  std::mutex m_;
  std::condition_variable fin_cv_;
  std::thread hilo_;
};

// The SQLSTATEs of a failure, for messages.
std::string Estados(const FalloProveedor& f) {
  std::string s;
  for (auto& e : f.errores) s += e.SQLState + " " + std::to_string(e.NativeError) + " " + e.Description + "\n";
  return s;
}

// Expects the open to fail and hands back the failure for inspection, having checked that the
// backend does not count as open. If the open succeeds, it records a test failure and returns a
// blank one.
FalloProveedor FalloAlAbrir(const std::string& cadena, AjustesOdbc a) {
  auto b = CrearBackendOdbc(std::move(a));
  try {
    b->Abrir(CadenaConexion::Parse(cadena), 5);
  } catch (const FalloProveedor& f) {
    EXPECT_FALSE(b->Abierto());
    return f;
  }
  ADD_FAILURE() << "opened " << cadena;
  return FalloProveedor(0, 0, "", "");
}

class OdbcFreeTds : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_ = test::DriverFreeTds();
    if (driver_.empty()) {
      // Under CI the driver is part of the set-up, so its absence is a failure.
      const char* ci = std::getenv("KES_CI");
      // FAIL returns from SetUp, so the skip below is reached only when KES_CI is unset or empty.
      if (ci && *ci) FAIL() << "the FreeTDS ODBC driver (tdsodbc) is not installed";
      GTEST_SKIP() << "the FreeTDS ODBC driver (tdsodbc) is not installed";
    }
  }
  AjustesOdbc Tds() {
    AjustesOdbc a = Ajustes(driver_, "TDS_Version=7.0");  // 7.0 logs in without a pre-login exchange
    // Short, because the test with the silent server waits for this time to run out.
    a.segundosLogin = 2;
    return a;
  }
  std::string driver_;
};

TEST_F(OdbcFreeTds, PasswordWithSemicolonAndBraceReachesTheServerExactly) {
  ServidorTds srv(ServidorTds::Responder::Cerrar);
  // Both values need quoting: the user contains a separator, and the password a separator and a
  // brace.
  std::string cadena = "Provider=SQLOLEDB;Server=127.0.0.1," + std::to_string(srv.Puerto()) +
                       ";Database=Empresa;UId=\"us;er\";Pwd=\"a;b}c\";";
  FalloProveedor f = FalloAlAbrir(cadena, Tds());
  EXPECT_EQ(srv.clave, "a;b}c");
  EXPECT_EQ(srv.usuario, "us;er");
  // The hang-up is reported with the driver's SQLSTATE and text, as a failed open.
  ASSERT_FALSE(f.errores.empty());
  EXPECT_EQ(f.errores.front().Number, kes::err::EFail);
  // Only the class is compared: 08 covers connection failures, and the exact state may vary.
  EXPECT_EQ(f.errores.front().SQLState.substr(0, 2), "08") << Estados(f);
  EXPECT_NE(f.errores.front().Description.find("FreeTDS"), std::string::npos) << Estados(f);
  EXPECT_EQ(f.errores.front().Source, "SQLOLEDB");
}

TEST_F(OdbcFreeTds, ServerThatNeverAnswersFailsWithinTheLoginTimeout) {
  // The server takes the connection and never answers: only the login time-out ends the open.
  ServidorTds srv(ServidorTds::Responder::Callar);
  FalloProveedor f = FalloAlAbrir("Provider=SQLOLEDB;Server=127.0.0.1," + std::to_string(srv.Puerto()) +
                                      ";Database=x;UId=u;Pwd=p;",
                                  Tds());
  // Shows that the open failed after the connection was accepted, so a refused port cannot pass
  // for a time-out.
  EXPECT_TRUE(srv.conectado);
  EXPECT_FALSE(f.errores.front().SQLState.empty()) << Estados(f);
  EXPECT_FALSE(f.errores.front().Description.empty());
}

TEST(Odbc, ConnectTimeoutOfTheStringOverridesTheSetting) {
  AjustesOdbc a;
  a.segundosLogin = 60;
  struct Caso {
    const char* cadena;
    int segundos;
  };
  // Three spellings of the key are accepted. Zero, a value that is not a number and a missing key
  // fall back to the 60 of the settings, and 99999 is cut to 3600.
  const Caso casos[] = {
      {"Server=s;Connect Timeout=1;", 1},  {"Server=s;Connection Timeout=5;", 5}, {"Server=s;Login Timeout=7;", 7},
      {"Server=s;Connect Timeout=0;", 60}, {"Server=s;Connect Timeout=x;", 60},   {"Server=s;", 60},
      {"Server=s;Connect Timeout=99999;", 3600},
  };
  for (const auto& c : casos) EXPECT_EQ(SegundosLogin(CadenaConexion::Parse(c.cadena), a), c.segundos) << c.cadena;
}

TEST_F(OdbcFreeTds, RefusedPortAndUnknownDriverGiveTheirSqlstate) {
  // A port nobody listens on: the one just released by a server.
  int puerto;
  {
    // Leaving the block joins the thread and closes the listening socket, which frees the port
    // before the open below tries it.
    ServidorTds srv(ServidorTds::Responder::Callar);
    puerto = srv.Puerto();
  }
  FalloProveedor f = FalloAlAbrir("Provider=SQLOLEDB;Server=127.0.0.1," + std::to_string(puerto) + ";UId=u;Pwd=p;", Tds());
  EXPECT_EQ(f.errores.front().SQLState, "08S01") << Estados(f);
  EXPECT_NE(f.errores.front().NativeError, 11) << "no network-failure mark before the connection stood";

  FalloProveedor d = FalloAlAbrir("Provider=SQLOLEDB;Server=s;UId=u;Pwd=p;", Ajustes("KES No Such Driver"));
  bool nombrado = false;
  // The name may stand in any of the records, so all of them are searched.
  for (auto& e : d.errores) nombrado |= e.Description.find("KES No Such Driver") != std::string::npos;
  EXPECT_TRUE(nombrado) << Estados(d);
  EXPECT_FALSE(d.errores.front().SQLState.empty());
  EXPECT_EQ(d.errores.front().Number, kes::err::EFail);
}

// ---- the SQLite ODBC driver through the driver manager ---------------------------------------

class OdbcSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unlike FreeTDS above, this driver is required everywhere: its absence fails the test and
    // never skips it.
    ASSERT_FALSE(test::DriverSqliteOdbc().empty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    b_ = CrearBackendOdbc(Ajustes("FreeTDS"));
    b_->Abrir(CadenaConexion::Parse(test::CadenaSqliteOdbc(dir_.Archivo("prueba.db"))), 5);
    b_->Ejecutar(
        "CREATE TABLE T_PRUEBA (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO VARCHAR(4) NOT NULL UNIQUE, "
        "IMPORTE MONEY, ALTA DATETIME, TASA NUMERIC(10,2), ACTIVO BIT, CANT SMALLINT, NOTA TEXT)");
  }
  // Declared before b_, so the connection closes before the folder with its database is removed.
  CarpetaTemporal dir_;
  std::unique_ptr<Backend> b_;
};

TEST_F(OdbcSqlite, ParametersAndResultsKeepTheirTypes) {
  Fecha alta = Fecha::Crear(2024, 2, 29, 13, 45, 10);
  // One value for each column named in the INSERT, in that order, mostly of different types. The
  // last is a null, which has to be bound as well.
  std::vector<Variant> p = {Variant("A1"), Variant(Money::Raw(123456)), Variant(alta), Variant(2.5), Variant(true),
                            Variant(int16_t{7}), Variant::Null()};
  Resultado ins = b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO, IMPORTE, ALTA, TASA, ACTIVO, CANT, NOTA) VALUES (?,?,?,?,?,?,?)", p);
  EXPECT_EQ(ins.afectados, 1);
  // An INSERT has no result set, so filas is empty and only the count of affected rows is
  // meaningful.
  EXPECT_FALSE(ins.filas);

  Resultado r = b_->Ejecutar("SELECT ID, CODIGO, IMPORTE, ALTA, TASA, ACTIVO, CANT, NOTA, CODIGO || 'x' AS EXPR FROM T_PRUEBA");
  ASSERT_TRUE(r.filas);
  const Filas& f = *r.filas;
  ASSERT_EQ(f.CantidadFilas(), 1u);
  struct Esperado { const char* nombre; int tipo; long tamanio; };
  // The SQLite driver gives no size to an expression (255) and reports NUMERIC as a double (5).
  Esperado e[] = {{"ID", 3, 4},   {"CODIGO", 200, 4}, {"IMPORTE", 6, 8}, {"ALTA", 135, 16}, {"TASA", 5, 8},
                  {"ACTIVO", 11, 2}, {"CANT", 2, 2}, {"NOTA", 201, 2147483647}, {"EXPR", 200, 255}};
  ASSERT_EQ(f.columnas.size(), std::size(e));
  for (size_t i = 0; i < std::size(e); ++i) {
    SCOPED_TRACE(e[i].nombre);
    EXPECT_EQ(f.columnas[i].nombre, e[i].nombre);
    EXPECT_EQ(f.columnas[i].tipo, e[i].tipo);
    EXPECT_EQ(f.columnas[i].tamanio, e[i].tamanio);
  }
  EXPECT_EQ(f.columnas[1].tabla, "T_PRUEBA");
  EXPECT_EQ(f.columnas[1].columnaBase, "CODIGO");
  // EXPR is computed, so it belongs to no table.
  EXPECT_EQ(f.columnas[8].tabla, "");

  // The values lie in one flat list; with a single row the index is simply the column number.
  EXPECT_EQ(f.valores[0].Tipo(), VarTipo::Long);
  EXPECT_EQ(f.valores[1].str(), "A1");
  ASSERT_EQ(f.valores[2].Tipo(), VarTipo::Currency);
  EXPECT_EQ(f.valores[2].ToMoney(), Money::Raw(123456));
  ASSERT_EQ(f.valores[3].Tipo(), VarTipo::Date);
  EXPECT_EQ(f.valores[3].ToDate(), alta);
  EXPECT_DOUBLE_EQ(f.valores[4].ToDouble(), 2.5);
  EXPECT_EQ(f.valores[5].Tipo(), VarTipo::Boolean);
  EXPECT_TRUE(f.valores[5].ToBool());
  EXPECT_EQ(f.valores[6].Tipo(), VarTipo::Integer);
  EXPECT_TRUE(f.valores[7].IsNull());
  EXPECT_EQ(f.valores[8].str(), "A1x");
}

TEST_F(OdbcSqlite, LongTextsAndUtf8ComeBackWhole) {
  std::string largo(20000, 'x');
  // The accented letters come last, so a text that is cut short or split inside a character cannot
  // compare equal.
  largo += "ñandú";
  b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO, NOTA) VALUES ('L', ?)", std::vector<Variant>{Variant(largo)});
  Resultado r = b_->Ejecutar("SELECT NOTA FROM T_PRUEBA WHERE CODIGO = 'L'");
  ASSERT_TRUE(r.filas);
  EXPECT_EQ(r.filas->valores.at(0).str(), largo);
}

TEST_F(OdbcSqlite, RowsAffectedAndIdentity) {
  // Null and not 0, because nothing has been inserted on this connection yet.
  EXPECT_TRUE(b_->UltimaIdentidad().IsNull());
  b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A')");
  b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO) VALUES ('B')");
  EXPECT_EQ(b_->UltimaIdentidad().ToLong(), 2);
  EXPECT_EQ(b_->Ejecutar("UPDATE T_PRUEBA SET CANT = 1").afectados, 2);
  // An ODBC driver can answer an UPDATE that finds no row with SQL_NO_DATA; it has to arrive as 0
  // and not as an error.
  EXPECT_EQ(b_->Ejecutar("UPDATE T_PRUEBA SET CANT = 1 WHERE 1 = 0").afectados, 0);
  EXPECT_EQ(b_->Ejecutar("DELETE FROM T_PRUEBA WHERE CODIGO = 'A'").afectados, 1);
}

TEST_F(OdbcSqlite, SchemaFromTheCatalogFunctions) {
  b_->Ejecutar("CREATE VIEW V_PRUEBA AS SELECT CODIGO FROM T_PRUEBA");
  b_->Ejecutar("CREATE TABLE TXPRUEBA (OTRA INT)");  // "_" must not match any character
  auto tablas = *b_->Tablas();
  std::map<std::string, bool> vistas;
  for (auto& t : tablas) vistas[t.nombre] = t.vista;
  ASSERT_TRUE(vistas.count("T_PRUEBA"));
  EXPECT_FALSE(vistas["T_PRUEBA"]);
  ASSERT_TRUE(vistas.count("V_PRUEBA"));
  EXPECT_TRUE(vistas["V_PRUEBA"]);

  // The name comes in brackets and lower case and must still find the table. If "_" acted as a
  // wildcard, the column of TXPRUEBA would be added to the eight expected.
  auto c = *b_->ColumnasDe("[t_prueba]");
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].nombre, "ID");
  EXPECT_TRUE(c[0].clave);
  EXPECT_TRUE(c[0].identidad);
  EXPECT_EQ(c[1].nombre, "CODIGO");
  EXPECT_EQ(c[1].tipoDeclarado, "VARCHAR(4)");
  EXPECT_EQ(c[1].tipo, 200);
  EXPECT_EQ(c[1].tamanio, 4);
  EXPECT_FALSE(c[1].clave);
  EXPECT_FALSE(c[1].identidad);
  EXPECT_FALSE(c[1].admiteNulos);
  EXPECT_EQ(c[2].tipo, 6);
  EXPECT_TRUE(c[2].admiteNulos);
  EXPECT_EQ(c[3].tipo, 135);
  // An unknown table gives an empty list, not an error.
  EXPECT_TRUE(b_->ColumnasDe("NO_EXISTE")->empty());
}

TEST_F(OdbcSqlite, DuplicateKeyLeavesTheDriversNumbersInTheErrors) {
  b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A')");
  try {
    b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A')");
    FAIL() << "duplicate accepted";
  } catch (const FalloProveedor& f) {
    ASSERT_FALSE(f.errores.empty());
    const ErrorADO& e = f.errores.front();
    // The SQLite driver reports every failure as HY000 with SQLite's own code (19, constraint);
    // a server answers 23000 with its number (2627 on SQL Server), which maps to DB_E_INTEGRITYVIOLATION.
    EXPECT_EQ(e.SQLState, "HY000");
    EXPECT_EQ(e.NativeError, 19);
    EXPECT_NE(e.Description.find("UNIQUE"), std::string::npos) << e.Description;
    EXPECT_EQ(e.Source, "MSDASQL");
    EXPECT_EQ(e.Number, hr::ErroresEnComando);
  }
}

TEST_F(OdbcSqlite, TransactionsThroughTheCommitMode) {
  EXPECT_FALSE(b_->EnTransaccion());
  b_->IniciarTransaccion();
  EXPECT_TRUE(b_->EnTransaccion());
  b_->IniciarTransaccion();  // nested: the inner commit keeps the outer transaction open
  b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO) VALUES ('R')");
  // Closes only the inner level; the row 'R' is still pending and goes with the rollback that
  // follows.
  b_->ConfirmarTransaccion();
  EXPECT_TRUE(b_->EnTransaccion());
  b_->DeshacerTransaccion();
  EXPECT_FALSE(b_->EnTransaccion());
  b_->IniciarTransaccion();
  b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO) VALUES ('C')");
  b_->ConfirmarTransaccion();
  try {
    b_->ConfirmarTransaccion();
    ADD_FAILURE() << "commit without a transaction";
  } catch (const FalloProveedor& f) {
    // 3902 is the number SQL Server gives for a COMMIT without a BEGIN, used here although the
    // database is SQLite.
    EXPECT_EQ(f.errores.front().NativeError, 3902);
  }
  // A second connection sees only the committed row.
  auto otro = CrearBackendOdbc(Ajustes("FreeTDS"));
  otro->Abrir(CadenaConexion::Parse(test::CadenaSqliteOdbc(dir_.Archivo("prueba.db"))), 5);
  Resultado r = otro->Ejecutar("SELECT CODIGO FROM T_PRUEBA");
  ASSERT_TRUE(r.filas);
  ASSERT_EQ(r.filas->CantidadFilas(), 1u);
  EXPECT_EQ(r.filas->valores[0].str(), "C");
  // Closing with a transaction open rolls it back.
  b_->IniciarTransaccion();
  b_->Ejecutar("INSERT INTO T_PRUEBA (CODIGO) VALUES ('X')");
  // Closed without a commit. The other connection must still count one row, the 'C' committed
  // earlier.
  b_->Cerrar();
  EXPECT_EQ(otro->Ejecutar("SELECT CODIGO FROM T_PRUEBA").filas->CantidadFilas(), 1u);
}

TEST_F(OdbcSqlite, StatementErrorsAndAClosedConnection) {
  try {
    b_->Ejecutar("SELECT * FROM NO_EXISTE");
    FAIL();
  } catch (const FalloProveedor& f) {
    EXPECT_EQ(f.errores.front().SQLState, "HY000");  // a server gives 42S02 (DB_E_NOTABLE)
    EXPECT_NE(f.errores.front().Description.find("NO_EXISTE"), std::string::npos);
  }
  // Isolation levels are handed to the driver; a level it lacks is not an error of ours.
  EXPECT_NO_THROW(b_->SetAislamiento(256));
  b_->Cerrar();
  EXPECT_FALSE(b_->Abierto());
  try {
    b_->Ejecutar("SELECT 1");
    FAIL();
  } catch (const FalloProveedor& f) {
    // After Cerrar the failure comes as ConnectionUnusable, in the same exception type as a
    // provider error.
    EXPECT_EQ(f.errores.front().Number, kes::err::ConnectionUnusable);
  }
}

}  // namespace
}  // namespace kes::ado

namespace kes::ado {
namespace {

// Against a real SQL Server named in KES_TEST_MSSQL: a wrong password is refused with the
// server's login failure, and the open does not hang.
TEST(OdbcSqlServer, WrongPasswordIsALoginFailure) {
  const char* s = std::getenv("KES_TEST_MSSQL");
  if (!s || !*s) GTEST_SKIP() << "no server named: set KES_TEST_MSSQL=\"Server=...;Database=...;UId=...;Pwd=...\"";
  auto c = CadenaConexion::Parse("Provider=SQLOLEDB;" + std::string(s));
  // Server, database and user stay as given and only the password is altered, so the login is the
  // one thing that can be refused. The quotes protect values that contain separators.
  std::string cadena = "Provider=SQLOLEDB;Server=\"" + c.Servidor() + "\";Database=\"" + c.Base() + "\";UId=\"" +
                       c.Usuario() + "\";Pwd=\"" + c.Clave() + "-mal\";";
  // Uses the settings of the installation, since the driver for a real server depends on the
  // machine.
  FalloProveedor f = FalloAlAbrir(cadena, AjustesOdbc::Leer());
  EXPECT_EQ(f.errores.front().Number, kes::err::EFail);
  bool login = false;
  // Either mark in any record is enough: SQLSTATE 28000, or 18456, SQL Server's number for a
  // failed login.
  for (auto& e : f.errores) login |= e.SQLState == "28000" || e.NativeError == 18456;
  EXPECT_TRUE(login) << Estados(f);
}

}  // namespace
}  // namespace kes::ado

namespace kes::ado {
namespace {

// The [ODBC] keys of the settings file, each overridden by its environment variable.
TEST(Odbc, SettingsFileThenEnvironment) {
  test::CarpetaTemporal carpeta;
  const char* variables[] = {"KES_ODBC_DRIVER", "KES_ODBC_DRIVER_ORACLE", "KES_ODBC_DSN_EXTRA", "KES_ODBC_LOGIN_TIMEOUT"};
  std::map<std::string, std::string> previas;
  for (const char* v : variables) {
    // Copied into a string before unsetenv, because the pointer from getenv need not stay valid
    // after it.
    if (const char* t = std::getenv(v)) previas[v] = t;
    unsetenv(v);
  }
  AjustesOdbc defecto = AjustesOdbc::Leer();  // no file: the defaults
  EXPECT_EQ(defecto.driver, "FreeTDS");
  EXPECT_EQ(defecto.driverOracle, "Oracle");
  EXPECT_EQ(defecto.extra, "");
  EXPECT_EQ(defecto.segundosLogin, 15);

  std::filesystem::create_directories(std::filesystem::path(ArchivoAjustes()).parent_path());
  // The value of Extra contains an equals sign itself, so only the first one on the line may
  // separate key and value.
  std::ofstream(ArchivoAjustes()) << "[ODBC]\nDriver=/usr/lib/libtdsodbc.so\nDriverOracle=OraX\nExtra=TDS_Version=7.4\n"
                                     "TiempoLogin=30\n";
  ::chmod(ArchivoAjustes().c_str(), 0600);
  AjustesOdbc archivo = AjustesOdbc::Leer();
  EXPECT_EQ(archivo.driver, "/usr/lib/libtdsodbc.so");
  EXPECT_EQ(archivo.driverOracle, "OraX");
  EXPECT_EQ(archivo.extra, "TDS_Version=7.4");
  EXPECT_EQ(archivo.segundosLogin, 30);

  // Only two of the four variables are set, so the file must keep supplying the others.
  setenv("KES_ODBC_DRIVER", "FreeTDS", 1);
  setenv("KES_ODBC_LOGIN_TIMEOUT", "5", 1);
  AjustesOdbc entorno = AjustesOdbc::Leer();
  EXPECT_EQ(entorno.driver, "FreeTDS");
  EXPECT_EQ(entorno.segundosLogin, 5);
  EXPECT_EQ(entorno.driverOracle, "OraX");  // not overridden

  // Puts the environment back for later tests, and unsets what was not set before. The checks
  // above are EXPECTs, which do not return, so a failed one does not skip this loop.
  for (const char* v : variables) {
    auto it = previas.find(v);
    if (it == previas.end()) unsetenv(v);
    else setenv(v, it->second.c_str(), 1);
  }
}

}  // namespace
}  // namespace kes::ado
