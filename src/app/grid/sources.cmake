# The grid view (paths relative to src/app).
set(vantor_app_grid_sources
  grid/grid_axis.cpp
  grid/grid_cell_painter.cpp
  grid/grid_navigation.cpp
  grid/spreadsheet_control.cpp
  grid/spreadsheet_grid_view.cpp
  grid/spreadsheet_grid_view_input.cpp
  grid/spreadsheet_grid_view_paint.cpp
)
