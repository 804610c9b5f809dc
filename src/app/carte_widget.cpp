#include "carte_widget.h"

#include "zel_view.h"

CarteWidget::CarteWidget(TFormZelView* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

void CarteWidget::paintEvent(QPaintEvent*) {}

void CarteWidget::resizeEvent(QResizeEvent*) {}
