// The map's hover pop-up.
#include "dialogs.h"

#include "qt_canvas.h"
#include "widget_names.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kFontPoints = 7;

}  // namespace

Tform_ZelPopup::Tform_ZelPopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput | Qt::WindowStaysOnTopHint) {
    // Shown beside the pointer, it must never take the focus from the map, nor the pointer: placed
    // under it, the map would lose the pointer and hide the pop-up again. X11 keeps a tool tip on
    // top anyway; saying so keeps Qt from making its window anew at each show, without the
    // pass-through.
    setObjectName(QStringLiteral("form_ZelPopup"));
    setAccessibleDescription(objectName());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::CrossCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);  // the border
    Memo = named(new QTextEdit(this), "Memo");
    Memo->setReadOnly(true);
    Memo->setFocusPolicy(Qt::NoFocus);
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setFrameShape(QFrame::Panel);
    Memo->setFrameShadow(QFrame::Raised);
    Memo->document()->setDocumentMargin(1);
    QFont f(QStringLiteral("MS Reference Sans Serif"));
    f.setPixelSize(9);
    Memo->setFont(f);
    QPalette mp = Memo->palette();
    mp.setColor(QPalette::Base, Qt::white);
    mp.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(mp);
    layout->addWidget(Memo);
    resize(404, 25);
}

// Replaces the whole content on each call, then sizes the window to it before showing it, so the
// pop-up appears at its final size. The window is top-level, so left and top are screen pixels,
// used as given.
void Tform_ZelPopup::showLines(const std::vector<zephal::PopupLine>& lines, std::uint32_t textColour,
                               std::uint32_t titleColour, int left, int top) {
    QPalette mp = Memo->palette();
    mp.setColor(QPalette::Text, QtCanvas::colour(textColour));
    Memo->setPalette(mp);
    Memo->clear();
    QTextCursor cur(Memo->document());
    QTextCharFormat text, title;
    text.setForeground(QtCanvas::colour(textColour));
    title.setForeground(QtCanvas::colour(titleColour));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The cleared document already holds one empty block, which takes the first line. Three
        // lines need only two new blocks; one more would leave a blank row.
        if (i > 0) cur.insertBlock();
        cur.insertText(QString::fromStdString(lines[i].text), lines[i].title ? title : text);
    }
    const zephal::PopupSize sz = zephal::popupSize(lines, kFontPoints);
    Memo->setFixedSize(sz.w, sz.h);
    const QMargins m = layout()->contentsMargins();
    // The layout's margins come on top of the text box: a 100 by 20 Memo with 1-pixel margins
    // gives a 102 by 22 window.
    setFixedSize(sz.w + m.left() + m.right(), sz.h + m.top() + m.bottom());
    move(left, top);
    show();
    raise();
}
