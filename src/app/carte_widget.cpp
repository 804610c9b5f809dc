#include "carte_widget.h"

#include "qt_canvas.h"
#include "map_handlers.h"
#include "zel_view.h"

#include "data/settings.h"

#include "guarded.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

CarteWidget::CarteWidget(TFormZelView* owner, zephal::Prompts& prompts, QWidget* parent)
    : QWidget(parent), owner_(owner), prompts_(prompts) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    setMouseTracking(true);  // every pointer move reaches the hover test
}

const QImage& CarteWidget::render() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    QPainter p(&picture_);
    p.setFont(font());
    QtCanvas canvas(p, size, owner_->map().SavedPen, owner_->settings().colours[zephal::Pen_Back], owner_->settings().colours[zephal::Pen_Text]);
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
        QtCanvas canvas(p, picture_.size(), owner_->map().SavedPen, owner_->settings().colours[zephal::Pen_Back],
                        owner_->settings().colours[zephal::Pen_Text]);
        draw(canvas);
    }
    keepPicture_ = true;
    update();
}

void CarteWidget::prepareOverlay() {
    if (dirty_ || picture_.size() != size()) render();
}

void CarteWidget::overlayChanged() {
    keepPicture_ = true;
    update();
}

void CarteWidget::paintEvent(QPaintEvent*) {
    if (!keepPicture_ || picture_.size() != size()) render();
    keepPicture_ = false;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    // Inverted pixels, as the inverting pen draws them: visible on any background.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    if (owner_->map().gCrossDrawn) {
        p.drawLine(owner_->map().gCrossX, 0, owner_->map().gCrossX, owner_->height());
        p.drawLine(0, owner_->map().gCrossY, owner_->width(), owner_->map().gCrossY);
    }
    if (owner_->map().Measuring) p.drawLine(owner_->map().MeasureStart, owner_->map().MeasureEnd);
}

void CarteWidget::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // The map is a drag source from the press on: the drop reads the object hovered last.
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("application/x-zephal-map-object"), {});
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        return;
    }
    guarded(prompts_, [&] { owner_->CarteMouseDown(e->button(), at.x(), at.y()); });
}

void CarteWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    guarded(prompts_, [&] { owner_->CarteMouseMove(at.x(), at.y()); });
}

void CarteWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    guarded(prompts_, [&] { owner_->CarteMouseUp(e->button(), at.x(), at.y()); });
}

void CarteWidget::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    owner_->CarteMouseLeave();
}

void CarteWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Window, splitter and tab changes all end here: the view takes the map's new shape.
    owner_->FormResize();
}
