// SIGTERM and SIGINT close the start-up form through its QueryUnload and Unload.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <string>
#include <vector>

#include "common/ui/formulario.h"
#include "common/ui/senales.h"

using namespace kes::ui;

namespace {

class FrmAnotada : public Formulario {
 public:
  explicit FrmAnotada(std::string nombre) : Formulario(std::move(nombre)) {}
  std::vector<std::string> eventos;
  // Goes down with each cancelled close: with 1, the first is refused and the second goes through.
  int cancelar = 0;  // QueryUnloads to cancel

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    // Noted before the decision, so a cancelled close leaves its event too and EsperarEventos can
    // wait for it.
    eventos.push_back("Form_QueryUnload(" + std::to_string(UnloadMode) + ")");
    if (cancelar > 0) {
      --cancelar;
      Cancel = 1;
    }
  }
  void Form_Unload(int&) override { eventos.push_back("Form_Unload"); }
};

// Runs events until the form has handled n QueryUnloads (the signal's byte is already queued
// when raise returns; the deadline only stops a broken build from hanging).
void EsperarEventos(const FrmAnotada& f, size_t n) {
  // The form closes while events are processed, not inside raise. If the 60 seconds run out, the
  // loop just ends and the caller's comparison reports what is lacking.
  QDeadlineTimer limite(60000);
  while (f.eventos.size() < n && !limite.hasExpired()) QCoreApplication::processEvents();
}

class CierrePorSenal : public ::testing::Test {
 protected:
  // The handlers are installed and removed around each test, so a signal raised elsewhere in the
  // program doesn't find them.
  void SetUp() override { InstalarCierrePorSenales(); }
  void TearDown() override { DesinstalarCierrePorSenales(); }
};

struct CasoSenal {
  int senal;
  int modo;
};

TEST_F(CierrePorSenal, TheSignalUnloadsTheStartUpFormOnlyWithItsMode) {
  for (CasoSenal c : {CasoSenal{SIGTERM, vbAppWindows}, CasoSenal{SIGINT, vbAppTaskManager}}) {
    SCOPED_TRACE(c.senal);
    FrmAnotada principal("principal"), otra("otra");
    principal.Show();
    otra.Show();
    ASSERT_EQ(std::raise(c.senal), 0);
    // Two events: the question and the unload.
    EsperarEventos(principal, 2);
    EXPECT_EQ(principal.eventos,
              (std::vector<std::string>{"Form_QueryUnload(" + std::to_string(c.modo) + ")", "Form_Unload"}));
    EXPECT_FALSE(principal.Loaded());
    EXPECT_TRUE(otra.eventos.empty());
    EXPECT_TRUE(otra.Loaded());
    // The signal left this form loaded; unloading it lets the next pass start with its own
    // principal as the first form.
    otra.Unload();
  }
}

TEST_F(CierrePorSenal, ACancelledCloseKeepsTheFormAndTheNextSignalClosesIt) {
  FrmAnotada principal("principal");
  principal.cancelar = 1;
  principal.Show();
  ASSERT_EQ(std::raise(SIGTERM), 0);
  // Only the refused question is expected. The second wait asks for 3 in all: this one, the new
  // question and the unload.
  EsperarEventos(principal, 1);
  EXPECT_TRUE(principal.Loaded());
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EsperarEventos(principal, 3);
  EXPECT_EQ(principal.eventos, (std::vector<std::string>{"Form_QueryUnload(2)", "Form_QueryUnload(2)", "Form_Unload"}));
  EXPECT_FALSE(principal.Loaded());
}

TEST(CierrePorSenalDesinstalado, ThePreviousHandlingComesBack) {
  // With no new action, sigaction only reads the current one, so looking at the handler doesn't
  // change it.
  struct sigaction antes{};
  ::sigaction(SIGTERM, nullptr, &antes);
  InstalarCierrePorSenales();
  struct sigaction durante{};
  ::sigaction(SIGTERM, nullptr, &durante);
  EXPECT_NE(durante.sa_handler, antes.sa_handler);
  DesinstalarCierrePorSenales();
  struct sigaction despues{};
  ::sigaction(SIGTERM, nullptr, &despues);
  EXPECT_EQ(despues.sa_handler, antes.sa_handler);
}

}  // namespace
