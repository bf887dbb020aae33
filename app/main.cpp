#include "app/ToolApp.h"

wxIMPLEMENT_APP(ToolApp);
