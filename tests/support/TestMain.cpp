// Runs the client tests inside a real wxWidgets application (under Xvfb).

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "app/ToolApp.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  wxApp::SetInstance(new ToolApp());
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "cannot start wxWidgets (is DISPLAY set? run under xvfb-run)\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
