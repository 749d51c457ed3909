#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/regional.h"
#include "tests/support/testsupport.h"

using namespace kes;
namespace fs = std::filesystem;

namespace {

// Builds locales from the system's locale sources into a private folder (LOCPATH), so the
// test does not depend on the locales installed on the machine.
class LocalesPrivados : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    carpeta_ = new test::CarpetaTemporal();
    ok_ = std::system("command -v localedef >/dev/null 2>&1") == 0 && fs::exists("/usr/share/i18n/locales/es_AR");
    for (const char* l : {"es_AR", "fr_FR", "en_US"}) {
      if (!ok_) break;
      std::string cmd = std::string("localedef -i ") + l + " -f UTF-8 '" + carpeta_->Archivo(std::string(l) + ".UTF-8") +
                        "' >/dev/null 2>&1";
      ok_ = std::system(cmd.c_str()) == 0;
    }
  }
  static void TearDownTestSuite() {
    delete carpeta_;
    carpeta_ = nullptr;
  }
  void SetUp() override {
    // Under CI (.ci/run sets KES_CI) the install script provides them: missing is a failure.
    const char* ci = std::getenv("KES_CI");
    if (!ok_ && ci && *ci) GTEST_FAIL() << "localedef or the locale sources (package locales) are missing";
    if (!ok_) GTEST_SKIP() << "localedef or the locale sources are missing";
    setenv("LOCPATH", carpeta_->Ruta().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("LOCPATH");
    unsetenv("LC_ALL");
    FijarRegionalArgentina();
  }
  static Regional Cargar(const char* locale) {
    setenv("LC_ALL", locale, 1);
    CargarRegionalDelSistema();
    return ConfigRegional();
  }
  static inline test::CarpetaTemporal* carpeta_ = nullptr;
  static inline bool ok_ = false;
};

}  // namespace

TEST_F(LocalesPrivados, SeparatorsAndCurrencyDigitsComeFromTheLocale) {
  struct Caso {
    const char* locale;
    char decimal, miles;
    int digitos;
  } casos[] = {
      {"es_AR.UTF-8", ',', '.', 2},
      {"en_US.UTF-8", '.', ',', 2},
      {"fr_FR.UTF-8", ',', '.', 2},  // groups with a narrow no-break space: several bytes
      {"C.UTF-8", ',', '.', 2},
      {"C", ',', '.', 2},
      {"xx_YY.UTF-8", ',', '.', 2},  // not available
  };
  for (const auto& c : casos) {
    ConfigRegional() = Regional{'?', '?', 9, "?"};
    Regional r = Cargar(c.locale);
    EXPECT_EQ(r.decimal, c.decimal) << c.locale;
    EXPECT_EQ(r.miles, c.miles) << c.locale;
    EXPECT_EQ(r.digitosMoneda, c.digitos) << c.locale;
  }
  EXPECT_EQ(Cargar("en_US.UTF-8").simboloMoneda, "$");
  EXPECT_EQ(Cargar("fr_FR.UTF-8").simboloMoneda, "€");
  // The process stays in the "C" locale for numbers.
  EXPECT_EQ(std::to_string(1.5), "1.500000");
}
