// Printing the plan and the colour dialog's button.
#include "dialogs.h"
#include "qt_canvas.h"
#include "zel_view.h"
#include "plan_handlers.h"

#include "data/settings.h"
#include "plan/print_layout.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

void TFormZelView::btnPrintPlnClick() {
    if (plan_->PlanPoints.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    // The layout is in dots of a 300 dpi landscape page.
    printer.setResolution(zephal::PrintDpi);
    printer.setPageOrientation(QPageLayout::Landscape);
    const bool accepted = plan_->runPrintDialog ? plan_->runPrintDialog(printer) : [&] {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted) return;
    printer.setPageOrientation(QPageLayout::Landscape);
    printPlan(printer);
}

void TFormZelView::printPlan(QPrinter& printer) {
    const int pageHeight = printer.pageLayout().paintRectPixels(zephal::PrintDpi).height();
    const std::vector<zephal::PrintPage> pages =
        zephal::printLayout(plan_->PlanPoints, pageHeight, zephal::printTexts(), decSep());
    QPainter p;
    if (!p.begin(&printer)) throw std::runtime_error("Printer error");
    // Whatever resolution the printer kept, positions stay in 300 dpi dots.
    const double scale = static_cast<double>(printer.resolution()) / zephal::PrintDpi;
    const QColor backColour = QtCanvas::colour(settings_->colours[zephal::Pen_Back]);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) printer.newPage();
        p.resetTransform();
        p.scale(scale, scale);
        for (const zephal::PrintCell& c : pages[i].cells) {
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::NoBrush);
            p.setBackgroundMode(Qt::TransparentMode);
            p.drawRect(c.x, c.y, c.w, c.h);
            if (c.text.empty()) continue;
            font.setPixelSize(c.fontHeight);
            p.setFont(font);
            // The background colour fills the text's own box only. The layout cut the text to its
            // cell for Courier New; a wider stand-in font is cut at the frame.
            const QString t = QString::fromStdString(c.text);
            const QRect box = p.boundingRect(QRect(c.textX, c.textY, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
            p.setClipRect(QRect(c.x, c.y, c.w, c.h));
            p.fillRect(box, backColour);
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop, t);
            p.setClipping(false);
        }
    }
    p.end();
}

void TFormZelView::btnMapColorClick() {
    if (Form_Color) Form_Color->exec();
}
