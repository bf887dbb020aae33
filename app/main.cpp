#include <wx/app.h>
#include <wx/init.h>

#include "app/ToolApp.h"

// The entry names ToolApp itself, so the application object is always linked in.
int main(int argc, char** argv) {
  wxApp::SetInstance(new ToolApp());
  return wxEntry(argc, argv);
}
