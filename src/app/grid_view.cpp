#include "grid_view.h"

GridView::GridView(QWidget* parent) : QTableView(parent) {}
