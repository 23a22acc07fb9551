# The cell dialogs (paths relative to src/app).
set(vantor_app_dialogs_sources
  dialogs/cells_modification_dialog.cpp
  dialogs/color_button.cpp
  dialogs/format_cells_changes.cpp
  dialogs/format_cells_dialog.cpp
)
