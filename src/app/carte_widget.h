#pragma once
// The map's paint box: every paint redraws the whole map into the widget's picture. Drawing
// "straight onto the map" (a table click's crosshair) goes onto that picture until the next paint.
#include "map/canvas.h"
#include "map/gestures.h"

#include <QImage>
#include <QWidget>

#include <functional>

class TFormZelView;

namespace zephal {
class Prompts;
}

class CarteWidget : public QWidget {
    Q_OBJECT
public:
    // An error of a pointer handler is shown through prompts.
    CarteWidget(TFormZelView* owner, zephal::Prompts& prompts, QWidget* parent = nullptr);

    // Asks for a whole repaint (the next paint draws every layer again).
    void invalidate();
    // Draws onto the map as it stands, without a repaint of its layers (a repaint asked for and not
    // yet done is done first).
    void drawDirect(const std::function<void(zephal::Canvas&)>& draw);
    // Paints the whole map now and returns the picture.
    const QImage& render();
    // The overlays (the table click's crosshair, the measuring line) are drawn over the picture at
    // every paint and vanish with the next whole repaint. prepareOverlay does a repaint asked for and
    // not done yet, so that it does not wipe the overlay about to be set; overlayChanged shows it.
    void prepareOverlay();
    void overlayChanged();
    // Whether the right button moved beyond a click's slop since its press (a measurement, no menu).
    bool rightPressMoved() const { return rightPress_.moved(); }
    // Starts the drag of the object hovered at the press onto a table (a platform drag; tests
    // put a stand-in here).
    std::function<void()> startDrop;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TFormZelView* owner_;
    zephal::Prompts& prompts_;
    QImage picture_;
    bool keepPicture_ = false;  // the next paint only shows the picture (after a direct draw)
    bool dirty_ = true;         // a repaint is asked for
    zephal::WheelSteps wheel_;
    zephal::PanDrag pan_;
    zephal::PressTrack rightPress_;
    void viewMoved();  // the centre read-out and a repaint after the map moved
};
