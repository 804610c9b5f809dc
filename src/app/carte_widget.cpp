#include "carte_widget.h"

#include "qt_canvas.h"
#include "zel_view.h"

#include <QPainter>
#include <QResizeEvent>

CarteWidget::CarteWidget(TFormZelView* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

const QImage& CarteWidget::render() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    QPainter p(&picture_);
    p.setFont(font());
    QtCanvas canvas(p, size, owner_->SavedPen, owner_->pens[zephal::Pen_Back], owner_->pens[zephal::Pen_Text]);
    owner_->paintMap(canvas);
    dirty_ = false;
    return picture_;
}

void CarteWidget::invalidate() {
    dirty_ = true;
    keepPicture_ = false;
    update();
}

void CarteWidget::drawDirect(const std::function<void(zephal::Canvas&)>& draw) {
    if (dirty_ || picture_.size() != size()) render();
    {
        QPainter p(&picture_);
        p.setFont(font());
        QtCanvas canvas(p, picture_.size(), owner_->SavedPen, owner_->pens[zephal::Pen_Back],
                        owner_->pens[zephal::Pen_Text]);
        draw(canvas);
    }
    keepPicture_ = true;
    update();
}

void CarteWidget::paintEvent(QPaintEvent*) {
    if (!keepPicture_ || picture_.size() != size()) render();
    keepPicture_ = false;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void CarteWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Window, splitter and tab changes all end here: the view takes the map's new shape.
    owner_->FormResize();
}
