# Grid view tests (vantor_qt_test targets).
vantor_qt_test(vantor_grid_layout_tests grid/grid_layout_test.cpp)
vantor_qt_test(vantor_grid_input_tests grid/grid_input_test.cpp)
vantor_qt_test(vantor_grid_paint_tests grid/grid_paint_test.cpp)
