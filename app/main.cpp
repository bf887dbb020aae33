#include <wx/app.h>

// The application object itself is implemented with ToolApp; this is only the entry.
wxIMPLEMENT_WXWIN_MAIN
