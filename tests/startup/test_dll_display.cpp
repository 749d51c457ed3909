// The progress notice: lines, animation, Cancelar, window look, shared instance, PNG.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <string>

#include "common/ui/simular.h"
#include "startup/dll_display.h"
#include "tests/support/testsupport.h"
#include "tests/support/imagen.h"

using namespace kes;
using namespace kes::ui;

namespace {

// Each test gets its own Dll_Display, so lines, Cancelar state and window do not carry over from
// one test to the next. The helpers go through Ventana(), which is null after CartelCerrar, so
// they may be used only while a window is loaded.
class CartelTest : public ::testing::Test {
 protected:
  Dll_Display cartel;

  std::string Linea(int i) const { return cartel.Ventana()->LblCtrol(i).Caption(); }
  // Comparing picture handles tells which image of the list is on show without comparing pixels.
  long Mostrada() const { return cartel.Ventana()->Image1.Picture().Handle(); }
  // The image list counts from 1, so n runs from 1 to 12.
  long Cuadro(int n) const { return cartel.Ventana()->ImageList1.ListImages(n).Picture().Handle(); }
};

TEST_F(CartelTest, LinesGivenReplaceTheirOwnAndTheOthersStay) {
  // Starts as true so that the EXPECT_FALSE below proves CartelMostrar writes the flag instead of
  // leaving it as it was.
  bool cancelado = true;
  cartel.CartelInicio("Replicando", true);
  cartel.CartelMostrar(cancelado, Variant("Conectando Base de Datos"), Variant("Iniciando Aplicacion"), Variant(7));
  EXPECT_FALSE(cancelado);
  EXPECT_EQ(Linea(0), "Conectando Base de Datos");
  EXPECT_EQ(Linea(1), "Iniciando Aplicacion");
  EXPECT_EQ(Linea(2), "7");

  cartel.CartelMostrar(cancelado, std::nullopt, Variant("Tabla V_TA_LABORES"));
  EXPECT_EQ(Linea(0), "Conectando Base de Datos");
  EXPECT_EQ(Linea(1), "Tabla V_TA_LABORES");
  EXPECT_EQ(Linea(2), "7");

  // Null shows empty; Empty too.
  cartel.CartelMostrar(cancelado, Variant::Null(), std::nullopt, Variant());
  EXPECT_EQ(Linea(0), "");
  EXPECT_EQ(Linea(1), "Tabla V_TA_LABORES");
  EXPECT_EQ(Linea(2), "");
}

TEST_F(CartelTest, CancelarReportsCancelledUntilClosed) {
  bool cancelado = false;
  cartel.CartelInicio("Recalculando", true);
  // This reference belongs to the window that CartelCerrar drops further down, so the check after
  // reopening fetches the button again.
  auto& boton = cartel.Ventana()->CmdDisplayCancelar;
  EXPECT_TRUE(boton.Visible());
  EXPECT_EQ(boton.Caption(), "&Cancelar");
  Clic(boton);
  EXPECT_EQ(boton.Caption(), "Abortado");
  // Two calls in a row show that reading the cancelled state does not clear it, so a long loop may
  // ask at each step.
  for (int i = 0; i < 2; ++i) {
    cartel.CartelMostrar(cancelado, Variant("Articulo " + std::to_string(i)));
    EXPECT_TRUE(cancelado);
  }
  // Starting again on the shown notice keeps the lines and the Cancelar state.
  cartel.CartelInicio("Otra vez", true);
  cartel.CartelMostrar(cancelado);
  EXPECT_TRUE(cancelado);
  EXPECT_EQ(Linea(0), "Articulo 1");

  cartel.CartelCerrar();
  // Closing drops the window itself, which is why the next start shows blank lines and an
  // unpressed button.
  EXPECT_EQ(cartel.Ventana(), nullptr);
  cartel.CartelInicio("Recalculando", true);
  cartel.CartelMostrar(cancelado);
  EXPECT_FALSE(cancelado);
  EXPECT_EQ(cartel.Ventana()->CmdDisplayCancelar.Caption(), "&Cancelar");
  EXPECT_EQ(Linea(0), "");
}

TEST_F(CartelTest, WithoutCancelTheButtonIsHiddenAndNothingIsCancelled) {
  bool cancelado = true;
  cartel.CartelInicio("Conectando", false);
  EXPECT_FALSE(cartel.Ventana()->CmdDisplayCancelar.Visible());
  cartel.CartelMostrar(cancelado, Variant("uno"));
  EXPECT_FALSE(cancelado);
  // A later start that allows it shows the button again on the same window.
  Lbf_CtrlDisplay* v = cartel.Ventana();
  // The same pointer afterwards shows that a second start reuses the loaded window and only
  // changes the button.
  cartel.CartelInicio("Conectando", true);
  EXPECT_EQ(cartel.Ventana(), v);
  EXPECT_TRUE(v->CmdDisplayCancelar.Visible());
}

TEST_F(CartelTest, WindowIsAFramelessTranslucentCentredNotice) {
  cartel.CartelInicio("Conectando Base de Datos", false);
  Lbf_CtrlDisplay& v = *cartel.Ventana();
  EXPECT_TRUE(v.Visible());
  EXPECT_FALSE(v.Modal());
  EXPECT_EQ(v.Caption(), "Conectando Base de Datos");
  Qt::WindowFlags f = v.Ventana()->windowFlags();
  EXPECT_TRUE(f.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(f.testFlag(Qt::Tool));  // not in the task bar
  EXPECT_FALSE(f.testFlag(Qt::WindowStaysOnTopHint));
  // Opacity is kept on a scale of 0 to 255, while Qt uses 0 to 1: 200 / 255 is about 0.784. The
  // tolerance covers the rounding between the two.
  EXPECT_EQ(v.Opacidad(), 200);
  EXPECT_NEAR(v.Ventana()->windowOpacity(), 200 / 255.0, 0.01);
  EXPECT_EQ(v.Width(), 7845);
  EXPECT_EQ(v.Height(), 2790);
  // Sizes are in twips but a window sits on whole pixels, so the centre may be off by up to one
  // pixel's worth of twips.
  EXPECT_NEAR(v.Left(), (Screen.Width() - v.Width()) / 2, TwipsPorPixel);
  EXPECT_NEAR(v.Top(), (Screen.Height() - v.Height()) / 2, TwipsPorPixel);
  EXPECT_EQ(v.BackColor(), vbWhite);

  // Changing the window flags of a Qt widget hides it, so it must be shown again afterwards; the
  // Visible checks after both changes cover that.
  cartel.Siempre_Visible(true);
  EXPECT_TRUE(v.Ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(v.Visible());
  cartel.Siempre_Visible(false);
  EXPECT_FALSE(v.Ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(v.Visible());
}

TEST_F(CartelTest, AnimationRunsTheTwelvePicturesInTurn) {
  cartel.CartelInicio("Procesando", false);
  Lbf_CtrlDisplay& v = *cartel.Ventana();
  ASSERT_EQ(v.ImageList1.ListImages.Count(), 12);
  EXPECT_EQ(Mostrada(), Cuadro(1));  // shown at load
  EXPECT_EQ(v.Timer1.Interval(), 100);
  EXPECT_TRUE(v.Timer1.Enabled());
  // The pictures differ from one another.
  for (int i = 1; i < 12; ++i)
    EXPECT_NE(v.ImageList1.ListImages(i).Picture().Pixmap().toImage(),
              v.ImageList1.ListImages(i + 1).Picture().Pixmap().toImage())
        << i;

  // With the real timer off, no tick of its own can slip in between the manual ones and shift the
  // count.
  v.Timer1.Enabled(false);  // ticks by hand from here
  for (int tic = 1; tic <= 13; ++tic) {
    v.Timer1.Timer_();
    // Tick 1 gives 0 % 12 + 1 = 1, so the first tick shows again the picture already there from
    // loading; tick 12 gives 12 and tick 13 wraps to 1.
    int esperado = (tic - 1) % 12 + 1;
    EXPECT_EQ(Mostrada(), Cuadro(esperado)) << "tick " << tic;
  }
  // The counter wraps together with the pictures: after 13 ticks it holds 1, not 13.
  EXPECT_EQ(v.Contador(), 1);
}

TEST_F(CartelTest, TimerAdvancesWhileEventsAreProcessed) {
  bool cancelado = false;
  cartel.CartelInicio("Procesando", false);
  Lbf_CtrlDisplay& v = *cartel.Ventana();
  EXPECT_EQ(v.Contador(), 0);
  // The ticks are posted here; the real clock (now 65 s) stays out of the test.
  v.Timer1.Interval(65535);
  // The Qt timer behind Timer1 is not exposed, so it is looked up among the surface's children by
  // being active and having the unusual interval set just above.
  QTimer* reloj = nullptr;
  for (QTimer* t : v.Superficie()->findChildren<QTimer*>())
    if (t->isActive() && t->interval() == 65535) reloj = t;
  ASSERT_NE(reloj, nullptr);
  for (int tic = 1; tic <= 3; ++tic) {
    // The event must carry the timer's own id, or QTimer ignores it. Qt takes ownership of a
    // posted event, so it is not deleted here.
    QCoreApplication::postEvent(reloj, new QTimerEvent(reloj->timerId()));
    EXPECT_EQ(v.Contador(), tic - 1) << "a tick runs only when events are processed";
    // CartelMostrar is what processes the pending events here, so the animation moves only as
    // often as the working code calls it.
    cartel.CartelMostrar(cancelado, Variant("esperando"));
    EXPECT_EQ(v.Contador(), tic);
    EXPECT_EQ(Mostrada(), Cuadro(tic));
  }
}

TEST_F(CartelTest, ShowingOnAClosedNoticeLoadsItHiddenAndClosingTwiceIsHarmless) {
  cartel.CartelCerrar();  // never shown
  bool cancelado = true;
  // Without a CartelInicio the window is loaded to hold the line but stays hidden, and the flag is
  // still written, here from true to false.
  cartel.CartelMostrar(cancelado, Variant("Actualizando costos"));
  ASSERT_NE(cartel.Ventana(), nullptr);
  EXPECT_TRUE(cartel.Ventana()->Loaded());
  EXPECT_FALSE(cartel.Ventana()->Visible());
  EXPECT_FALSE(cancelado);
  EXPECT_EQ(Linea(0), "Actualizando costos");
  // No title was given by a start, so the window shows its own caption.
  EXPECT_EQ(cartel.Ventana()->Caption(), "Procesando Datos");
  cartel.CartelCerrar();
  cartel.CartelCerrar();
  EXPECT_EQ(cartel.Ventana(), nullptr);
}

TEST(CartelCompartido, CreatedOnFirstUseAndReleased) {
  Dll_Display& a = gCartel();
  // Both calls must return the same object, since callers share one notice through gCartel.
  EXPECT_EQ(&a, &gCartel());
  a.CartelInicio("Conectando", false);
  EXPECT_NE(a.Ventana(), nullptr);
  LiberarCartel();  // closes its window
  EXPECT_EQ(gCartel().Ventana(), nullptr);
  // The gCartel() call just above used the shared notice again after its release, so it is
  // released once more before the test ends.
  LiberarCartel();
}

// std::exit runs the destructors of static objects, so the shared notice is still open when they
// run. The threadsafe style starts the test program afresh for the child instead of going on from
// a bare fork. A crash during teardown would end the child by a signal and not with code 0.
TEST(CartelCompartidoDeathTest, ProgramEndingWithTheNoticeOpenExitsCleanly) {
  // An end without the exit procedures (a lost connection given up) leaves the notice shown.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        gCartel().CartelInicio("Conectando", false);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(CartelTest, PictureOfTheNotice) {
  bool cancelado = false;
  cartel.CartelInicio("Procesando Datos", true);
  cartel.CartelMostrar(cancelado, Variant("Conectando Base de Datos"), Variant("Iniciando Aplicacion"),
                       Variant("Servidor: sqlite"));
  // Ticks by hand move the animation on from its first picture before the image is taken.
  for (int i = 0; i < 4; ++i) cartel.Ventana()->Timer1.Timer_();
  auto ruta = kes::test::RutaImagen("Lbf_CtrlDisplay.png");
  // A picture left by an earlier run would let the checks pass even if nothing was saved now.
  std::filesystem::remove(ruta);
  ASSERT_TRUE(GuardarImagen(*cartel.Ventana(), ruta.string()));
  QImage img(QString::fromStdString(ruta.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_FALSE(kes::test::UnSoloColor(img)) << "nothing was drawn";
  // One pixel is 15 twips, so the image must be 523 pixels wide: 523 * 15 = 7845.
  EXPECT_EQ(img.width() * 15, 7845);
}

}  // namespace
