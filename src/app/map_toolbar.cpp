// The map tool bar tbBtn on PanelBtn.
#include "carte_widget.h"
#include "zel_view.h"
#include "map_handlers.h"
#include "scenery_handlers.h"

#include "data/settings.h"
#include "data/prompts.h"
#include "map/map_buttons.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <exception>
#include <numbers>

namespace {

using zephal::MapButton;

// The buttons' pictures, drawn here: a small sign of what each layer shows.
QIcon pictureOf(MapButton b) {
    // The coordinates in the cases below are in this 20 by 20 square, with y growing downwards and
    // c as its centre.
    QPixmap pm(20, 20);
    // A new QPixmap has undefined content; without the fill, stray pixels would show around the
    // sign.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(20, 40, 140);
    p.setPen(QPen(ink, 1.5));
    const QPointF c(10, 10);
    // Centres the text on the whole picture, over whatever the case has drawn before. The font
    // stays changed in the painter, which lives for this one picture only.
    auto text = [&](const char* t, int size = 7) {
        QFont f = p.font();
        f.setPixelSize(size);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QString::fromLatin1(t));
    };
    switch (b) {
        case MapButton::ZoomIn:
        case MapButton::ZoomOut:
            // Both zoom signs share the lens, the handle and the horizontal stroke, which alone
            // reads as a minus. The extra vertical stroke for ZoomIn turns it into a plus.
            p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
            p.drawLine(QPointF(12, 12), QPointF(18, 18));
            p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
            if (b == MapButton::ZoomIn) p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
            break;
        case MapButton::NDB:
            p.setPen(QPen(QColor(0, 120, 0), 1.2));
            for (double r : {8.0, 5.5, 3.0}) p.drawEllipse(c, r, r);
            break;
        case MapButton::VOR: {
            QPolygonF hex;
            // Corners lie 60 degrees apart on a radius of 5 around the centre: k = 0 gives (15,
            // 10), k = 1 about (12.5, 14.3), k = 3 gives (5, 10). drawPolygon closes the last side
            // itself.
            for (int k = 0; k < 6; ++k)
                hex << c + QPointF(5 * std::cos(k * std::numbers::pi / 3), 5 * std::sin(k * std::numbers::pi / 3));
            p.drawPolygon(hex);
            p.drawEllipse(c, 8.5, 8.5);
            break;
        }
        case MapButton::Airport:
            p.setPen(QPen(QColor(200, 0, 0), 1.5));
            p.drawEllipse(c, 6, 6);
            p.drawLine(QPointF(3, 15), QPointF(17, 5));
            break;
        case MapButton::ILS:
            p.setPen(QPen(QColor(200, 0, 0), 1.5));
            p.drawLine(QPointF(3, 10), QPointF(17, 10));
            p.drawLine(QPointF(3, 10), QPointF(17, 4));
            p.drawLine(QPointF(3, 10), QPointF(17, 16));
            break;
        case MapButton::Marker:
            p.setBrush(Qt::black);
            // Each x is the middle of a square 4 wide, so the first one spans 2 to 6 and the last
            // one 14 to 18.
            for (double x : {4.0, 10.0, 16.0}) p.drawRect(QRectF(x - 2, 8, 4, 4));
            break;
        case MapButton::Plan:
            p.setPen(QPen(QColor(200, 0, 200), 2));
            p.drawPolyline(QPolygonF({QPointF(2, 16), QPointF(8, 6), QPointF(13, 13), QPointF(18, 3)}));
            break;
        // The braces keep coast local to this case; without them the later labels would jump over
        // its initialisation, which does not compile.
        case MapButton::Map: {
            QPainterPath coast;
            coast.moveTo(2, 14);
            // The first control point pulls the curve up and the second pulls it down, which gives
            // an S from (2, 14) to (18, 6).
            coast.cubicTo(6, 4, 10, 18, 18, 6);
            p.drawPath(coast);
            break;
        }
        case MapButton::Grid:
            for (double v : {5.0, 10.0, 15.0}) {
                p.drawLine(QPointF(v, 2), QPointF(v, 18));
                p.drawLine(QPointF(2, v), QPointF(18, v));
            }
            break;
        case MapButton::WPTroute:
        case MapButton::WPTterm:
        case MapButton::WPTvfr: {
            // The three waypoint layers share one triangle and differ by its fill alone; WPTvfr
            // takes the last colour because it is the only label left.
            p.setBrush(b == MapButton::WPTroute  ? QColor(0, 120, 0)
                       : b == MapButton::WPTterm ? QColor(160, 0, 160)
                                                 : QColor(0, 120, 200));
            p.drawPolygon(QPolygonF({QPointF(4, 16), QPointF(16, 16), QPointF(10, 4)}));
            break;
        }
        case MapButton::Lway:
        case MapButton::Hway:
            p.setPen(QPen(b == MapButton::Hway ? QColor(0, 0, 200) : QColor(0, 140, 140), 1.5));
            p.drawLine(QPointF(2, 15), QPointF(18, 5));
            // The letter is drawn after the line so that it lies on top, in the same pen colour as
            // the line.
            text(b == MapButton::Hway ? "H" : "L", 8);
            break;
        case MapButton::Metar: text("WX"); break;
        case MapButton::ScfView:
            p.drawRect(QRectF(3, 3, 14, 14));
            p.drawLine(QPointF(3, 3), QPointF(17, 17));
            p.drawLine(QPointF(17, 3), QPointF(3, 17));
            break;
        case MapButton::Boundary:
            p.setPen(QPen(ink, 1.5, Qt::DotLine));
            p.drawEllipse(c, 8, 6);
            break;
        // Returns at once and drops the empty pixmap made above. Picture 1 fits the bar as it is
        // built, with captions beside the icons; btnTxtBtnClick changes it later.
        case MapButton::TxtBtn: return captionsPicture(1);
        case MapButton::Taxiway:
        case MapButton::ATC:
            p.setPen(QPen(QColor(200, 160, 0), 2));
            p.drawLine(QPointF(3, 10), QPointF(17, 10));
            p.drawLine(QPointF(10, 10), QPointF(15, 17));
            // The lines are the same as for Taxiway, so this letter is what tells the two buttons
            // apart.
            if (b == MapButton::ATC) text("A", 7);
            break;
        case MapButton::TraceOn:
            p.setPen(QPen(QColor(200, 0, 0), 1.5, Qt::DashLine));
            p.drawPolyline(QPolygonF({QPointF(2, 17), QPointF(7, 8), QPointF(12, 12), QPointF(18, 3)}));
            break;
        case MapButton::ID: text("ID"); break;
        case MapButton::Nom: text("Nom"); break;
        case MapButton::Freq: text("Hz"); break;
        case MapButton::Nomwpt: text("wpt", 6); break;
        // A value with no case of its own gets a fully transparent picture, not an error.
        default: break;
    }
    return QIcon(pm);
}

}  // namespace

// Kept outside the unnamed namespace because btnTxtBtnClick in map_handlers.cpp calls it too. Any
// number other than 1 draws the outward arrows.
QIcon captionsPicture(int picture) {
    // Picture 1 (captions shown, wide bar): arrows pointing in, the bar can shrink; picture 2: out.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 140), 1.8));
    const bool in = picture == 1;
    // Each pass draws one left and one right arrowhead. For y = 6 pointing in, the left one runs
    // (3, 3), (7, 6), (3, 9), so its tip is at x = 7; pointing out, the tip moves to x = 3.
    for (double y : {6.0, 14.0}) {
        if (in) {
            p.drawPolyline(QPolygonF({QPointF(3, y - 3), QPointF(7, y), QPointF(3, y + 3)}));
            p.drawPolyline(QPolygonF({QPointF(17, y - 3), QPointF(13, y), QPointF(17, y + 3)}));
        } else {
            p.drawPolyline(QPolygonF({QPointF(7, y - 3), QPointF(3, y), QPointF(7, y + 3)}));
            p.drawPolyline(QPolygonF({QPointF(13, y - 3), QPointF(17, y), QPointF(13, y + 3)}));
        }
    }
    return QIcon(pm);
}

// PanelBtn must exist before this call. The buttons start without their saved state, which
// applyToolBarState sets from the settings.
void TFormZelView::buildMapToolBar() {
    map_->tbBtn = new QToolBar(map_->PanelBtn);
    map_->tbBtn->setObjectName(QStringLiteral("tbBtn"));
    map_->tbBtn->setAccessibleDescription(QStringLiteral("tbBtn"));
    map_->tbBtn->setOrientation(Qt::Vertical);
    map_->tbBtn->setMovable(false);
    map_->tbBtn->setFloatable(false);
    map_->tbBtn->setIconSize(QSize(16, 16));
    QFont small = map_->tbBtn->font();
    small.setPixelSize(10);  // the longest caption fits the 76-pixel buttons beside its picture
    map_->tbBtn->setFont(small);
    map_->tbBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // The array is indexed by MapButton value, so its order must be that of the enum. Two swapped
    // entries would still compile, but each member would then point to the other's button.
    QToolButton* MapPage::*const members[] = {
        &MapPage::btnZoomIn,  &MapPage::btnZoomOut,  &MapPage::btnNDB,      &MapPage::btnVOR,
        &MapPage::btnAirport, &MapPage::btnILS,      &MapPage::btnMarker,   &MapPage::btnID,
        &MapPage::btnNom,     &MapPage::btnFreq,     &MapPage::btnPlan,     &MapPage::btnMap,
        &MapPage::btnGrid,    &MapPage::btnNomwpt,   &MapPage::btnWPTroute, &MapPage::btnWPTterm,
        &MapPage::btnWPTvfr,  &MapPage::btnLway,     &MapPage::btnHway,     &MapPage::btnMetar,
        &MapPage::btnScfView, &MapPage::btnBoundary, &MapPage::btnTxtBtn,   &MapPage::btnTaxiway,
        &MapPage::btnATC,     &MapPage::btnTraceOn,
    };
    // Checks the count only: a button added to the enum without an entry here stops the build, but
    // a wrong order does not.
    static_assert(std::size(members) == zephal::MapButtonCount);

    for (const zephal::MapButtonInfo& info : zephal::mapButtons()) {
        auto* b = new QToolButton(map_->tbBtn);
        const QString name = QString::fromLatin1(info.objectName);
        // This name is the key by which mapButton finds the button again, so both must take it
        // from the same table entry.
        b->setObjectName(name);
        b->setAccessibleDescription(name);
        b->setText(QString::fromUtf8(info.caption));
        // Looks at the hint's first character, so a button without a hint needs an empty string in
        // the table, not a null pointer.
        if (*info.hint) b->setToolTip(QString::fromUtf8(info.hint));
        b->setCheckable(info.check);
        b->setIcon(pictureOf(info.id));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setFont(small);
        map_->tbBtn->addWidget(b);
        (*map_).*members[static_cast<int>(info.id)] = b;

        // Copied so that the lambda holds plain values and no reference to the loop's info.
        const zephal::ButtonAction action = info.action;
        // clicked comes from the user, whereas setChecked emits only toggled. Listening to toggled
        // would run the handlers whenever code sets a button, as applyToolBarState does, and flip
        // the switches again.
        connect(b, &QToolButton::clicked, this, [this, b, action] {
            // Qt does not support exceptions leaving a slot through its event loop, so a handler's
            // std::exception ends here as a message and the program goes on.
            try {
                switch (action) {
                    case zephal::ButtonAction::ZoomIn: btnZoomInClick(); break;
                    case zephal::ButtonAction::ZoomOut: btnZoomOutClick(); break;
                    case zephal::ButtonAction::Toggle:
                        // Set only for the length of the call, since btnNDBClick finds its layer
                        // by comparing the buttons with it.
                        map_->mapSender = b;
                        btnNDBClick();
                        map_->mapSender = nullptr;
                        break;
                    case zephal::ButtonAction::Metar: btnMetarClick(); break;
                    case zephal::ButtonAction::Captions: btnTxtBtnClick(); break;
                }
            } catch (const std::exception& e) {
                // A throw from btnNDBClick skips the reset after the call, so it is done here;
                // otherwise a stale sender would remain.
                map_->mapSender = nullptr;
                prompts.message(zephal::MsgKind::Error, e.what());
            }
        });
    }
    // Without a layout the bar remains a child of PanelBtn through its constructor, but nothing
    // places or sizes it.
    if (map_->PanelBtn->layout()) map_->PanelBtn->layout()->addWidget(map_->tbBtn);
}

// Carries the switches in the settings over to the buttons, never the other way. Before the bar is
// built mapButton returns null and nothing happens.
void TFormZelView::applyToolBarState() {
    for (const zephal::MapButtonInfo& info : zephal::mapButtons()) {
        // Buttons that cannot be checked have no state to show, so layerSwitch is not asked about
        // them.
        if (!info.check) continue;
        if (QToolButton* b = mapButton(info.id)) b->setChecked(zephal::layerSwitch(settings_->sw, info.id));
    }
}
