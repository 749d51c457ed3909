// Shared test main: headless Qt, a private program folder per run.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#ifdef KES_TEST_GUI
#include <QApplication>
#endif

#include "common/mensajes.h"

namespace {

// Fails the test that showed a box while a transaction was open on the main connection.
class CajasEnTransaccion : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& v : kes::caja_en_transaccion::Tomar())
      ADD_FAILURE() << "box shown inside a transaction (level " << v.nivel << "): [" << v.titulo << "] " << v.prompt;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // No test touches the user's files: program and configuration folders default to a private folder.
  std::filesystem::path privada = std::filesystem::temp_directory_path() / ("kes-tests-" + std::to_string(getpid()));
  std::filesystem::create_directories(privada / "config");
  if (!std::getenv("KES_CARPETA")) setenv("KES_CARPETA", privada.c_str(), 1);
  if (!std::getenv("KES_CONFIG")) setenv("KES_CONFIG", (privada / "config").c_str(), 1);
  // Temporary files, and so the fallback KSERR.LOG, stay in the private folder too.
  std::filesystem::create_directories(privada / "temp");
  setenv("TEMP", (privada / "temp").c_str(), 1);
  setenv("TMPDIR", (privada / "temp").c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CajasEnTransaccion);
#ifdef KES_TEST_GUI
  QApplication app(argc, argv);
#endif
  int r = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(privada, ec);
  return r;
}
