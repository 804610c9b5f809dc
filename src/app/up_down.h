// An up-down beside an edit box: only its arrows show, and it steps from the number the box holds.
#pragma once

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

// The up-down's own value follows the box (typed or set by the program), so that an arrow click
// steps the shown number instead of a stale one; the caller connects the up-down's change to the box.
inline void attachUpDown(QLineEdit* edit, QSpinBox* upDown) {
    upDown->setButtonSymbols(QSpinBox::UpDownArrows);
    upDown->setMaximumWidth(20);
    // Arrows only: the number is the box's, typed there.
    upDown->setFocusPolicy(Qt::NoFocus);
    if (auto* inner = upDown->findChild<QLineEdit*>()) inner->hide();
    auto follow = [edit, upDown] {
        bool ok = false;
        const double v = edit->text().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < upDown->minimum() || v > upDown->maximum()) return;
        const QSignalBlocker quiet(upDown);
        upDown->setValue(static_cast<int>(std::lround(v)));
    };
    QObject::connect(edit, &QLineEdit::textChanged, upDown, follow);
    follow();
}
