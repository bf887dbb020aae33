// Runs the client tests inside a real wxWidgets application (under Xvfb).

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <thread>

#include "app/ToolApp.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // A display shared by many test processes now and then refuses one
  // connection; try again before giving up.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    if (!wxApp::GetInstance()) wxApp::SetInstance(new ToolApp());
    started = wxEntryStart(argc, argv);
  }
  if (!started) {
    fprintf(stderr, "cannot start wxWidgets (is DISPLAY set? run under xvfb-run)\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
