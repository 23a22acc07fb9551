# The system clipboard glue (paths relative to src/app).
set(vantor_app_clipboard_sources
  clipboard/clipboard_mime_types.h
  clipboard/system_clipboard.cpp
)
