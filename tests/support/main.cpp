// Shared test main: headless Qt, a private program folder per run.
#include <cstdlib>
#include <gtest/gtest.h>
#ifdef KES_TEST_GUI
#include <QApplication>
#endif

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
#ifdef KES_TEST_GUI
  QApplication app(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
