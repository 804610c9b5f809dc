/*
 * Shows the map from a cached picture and turns mouse, wheel and key input into view changes or
 * calls to the owner. render() has the owner paint the layers into picture_, and paintEvent()
 * copies that picture to the screen and inverts the crosshair and measuring line on top. Two flags
 * steer this: dirty_ marks a repaint that is asked for but not done, and keepPicture_ lets one
 * paint reuse the picture. The left button belongs to panning and dragging objects; other buttons
 * go to the owner's handlers.
 */
#include "carte_widget.h"

#include "qt_canvas.h"
#include "map_handlers.h"
#include "zel_view.h"

#include "data/settings.h"

#include "guarded.h"

#include <QDrag>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <optional>

CarteWidget::CarteWidget(TFormZelView* owner, zephal::Prompts& prompts, QWidget* parent)
    : QWidget(parent), owner_(owner), prompts_(prompts) {
    // Qt then skips erasing the background, which avoids flicker but obliges paintEvent() to cover
    // every pixel. The picture does so because it is rendered again whenever its size differs from
    // the widget's.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    setMouseTracking(true);  // every pointer move reaches the hover test
    setFocusPolicy(Qt::StrongFocus);  // the keys move the map once it has the focus
    startDrop = [this] {
        // The drop reads the object hovered at the press.
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("application/x-zephal-map-object"), {});
        drag->setMimeData(mime);
        // exec() does not return until the drag has ended. The mime data is empty because the type
        // and source identify the drag; setMimeData() has made the drag object its owner.
        drag->exec(Qt::CopyAction);
    };
}

const QImage& CarteWidget::render() {
    // At least one pixel each way, since a QPainter cannot paint on a null image.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    QPainter p(&picture_);
    p.setFont(font());
    QtCanvas canvas(p, size, owner_->map().SavedPen, owner_->settings().colours[zephal::Pen_Back],
                    owner_->settings().colours[zephal::Pen_Text]);
    owner_->paintMap(canvas);
    dirty_ = false;
    return picture_;
}

void CarteWidget::invalidate() {
    dirty_ = true;
    // Withdraws a reuse granted by an earlier direct draw or overlay change; otherwise the next
    // paint would show the old layers.
    keepPicture_ = false;
    update();
}

void CarteWidget::drawDirect(const std::function<void(zephal::Canvas&)>& draw) {
    // A pending repaint is carried out first. Otherwise the drawing would land on an outdated
    // picture, and setting keepPicture_ below would also keep the requested repaint off the
    // screen.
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
    // The permission holds for one paint. The following paint renders the layers again unless
    // drawDirect() or overlayChanged() renews it.
    keepPicture_ = false;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    // Inverted pixels, as the inverting pen draws them: visible on any background.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white flips every colour bit, so a pixel 102030 becomes EFDFCF. The lines go onto
    // the widget and not into picture_, so a moved line leaves no trace when the picture is
    // reused.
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
        // A pan on the map, or the drop of the object hovered now once the drag leaves it.
        pan_.press(owner_->map().view, at.x(), at.y());
        return;
    }
    if (e->button() == Qt::RightButton) rightPress_.press(at.x(), at.y());
    guarded(prompts_, [&] { owner_->CarteMouseDown(e->button(), at.x(), at.y()); });
}

void CarteWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // Qt keeps sending moves to the pressed widget when the pointer is outside it, which is how
    // the pan can report Leave. The view is refreshed before startDrop(), because the drag blocks
    // until it ends.
    if (pan_.active()) {
        // No hover test while the left button is down: a drop takes what was hovered at the press.
        const zephal::PanDrag::Step step = pan_.move(owner_->map().view, at.x(), at.y(), rect().contains(at));
        if (step == zephal::PanDrag::Step::None) return;
        viewMoved();
        if (step == zephal::PanDrag::Step::Leave && startDrop) startDrop();
        return;
    }
    if (e->buttons() & Qt::RightButton) rightPress_.move(at.x(), at.y());
    guarded(prompts_, [&] { owner_->CarteMouseMove(at.x(), at.y()); });
}

void CarteWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::LeftButton && pan_.active()) {
        pan_.release();
        // The map moved under a still pointer: what lies under it now.
        guarded(prompts_, [&] { owner_->CarteMouseMove(at.x(), at.y()); });
    }
    // Also reached after a pan, so the owner hears of every release, including a left one whose
    // press it was never told about.
    guarded(prompts_, [&] { owner_->CarteMouseUp(e->button(), at.x(), at.y()); });
}

void CarteWidget::wheelEvent(QWheelEvent* e) {
    const QPoint at = e->position().toPoint();
    e->accept();
    int steps = wheel_.add(e->angleDelta().y());
    bool moved = false;
    // Counts down to zero from either side: 2 zooms in twice, -3 zooms out three times. zoomAt()
    // stands left of the "||" so that it runs for every step, even after one has already moved the
    // view.
    for (; steps != 0; steps += steps > 0 ? -1 : 1)
        moved = owner_->map().view.zoomAt(at.x(), at.y(), steps > 0 ? 1 : -1) || moved;
    if (!moved) return;
    viewMoved();
    guarded(prompts_, [&] { owner_->CarteMouseMove(at.x(), at.y()); });
}

void CarteWidget::keyPressEvent(QKeyEvent* e) {
    std::optional<zephal::MapKey> key;
    switch (e->key()) {
        case Qt::Key_Left: key = zephal::MapKey::Left; break;
        case Qt::Key_Right: key = zephal::MapKey::Right; break;
        case Qt::Key_Up: key = zephal::MapKey::Up; break;
        case Qt::Key_Down: key = zephal::MapKey::Down; break;
        case Qt::Key_Plus: key = zephal::MapKey::ZoomIn; break;
        case Qt::Key_Minus: key = zephal::MapKey::ZoomOut; break;
        default: break;
    }
    // Other keys go to the base class, which leaves the event unaccepted so that a parent can
    // handle it. A map key is accepted even when the view does not change.
    if (!key) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (zephal::applyMapKey(owner_->map().view, *key)) viewMoved();
}

void CarteWidget::viewMoved() {
    owner_->LocationBar();
    owner_->repaintMap();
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
