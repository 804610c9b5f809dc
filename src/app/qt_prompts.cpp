/*
 * Asks the user through Qt's standard dialogs and turns the answers back into the program's own
 * types. Texts go in and out as UTF-8, and a cancelled file, folder, text or colour question gives
 * an empty optional. Opening and saving share one helper, which also converts the filter text.
 */
#include "qt_prompts.h"

#include "qt_canvas.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

// Messages may carry Windows line ends, while Qt's texts use a bare line feed.
QString uiText(const std::string& s) {
    QString t = QString::fromStdString(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

QString boxTitle() {
    QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Zephal") : t;
}

std::optional<std::string> chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> fileDialog(QWidget* parent, const std::string& title, const std::string& dir,
                                      const std::string& filter, const std::string& defaultExt,
                                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
    QFileDialog dlg(parent, uiText(title), QString::fromStdString(dir), qtFileFilter(filter));
    dlg.setAcceptMode(accept);
    dlg.setFileMode(mode);
    QString ext = QString::fromStdString(defaultExt);
    // The suffix is set without its dot: ".txt" becomes "txt".
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    // A name typed without its extension gets this one, as the simulator's file names need.
    if (!ext.isEmpty()) dlg.setDefaultSuffix(ext);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return chosen(dlg.selectedFiles().first());
}

}  // namespace

QString qtFileFilter(const std::string& filter) {
    if (filter.empty()) return {};
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    // The parts come in pairs. "Text (*.txt)|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)". A
    // last caption without patterns gets "*", and an empty filter gives an empty result.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString caption = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        // Qt separates patterns by blanks: "*.bmp;*.jpg" becomes "*.bmp *.jpg".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A caption that already shows its patterns in brackets keeps its words; Qt reads the
        // patterns from the last brackets.
        if (caption.endsWith(QLatin1Char(')')) && caption.contains(QLatin1Char('(')))
            caption = caption.left(caption.lastIndexOf(QLatin1Char('('))).trimmed();
        // Passing both texts in one arg call keeps a "%2" inside the caption from being replaced.
        out << QStringLiteral("%1 (%2)").arg(caption, patterns.trimmed());
    }
    return out.join(QStringLiteral(";;"));
}

// "C:\data\" becomes "C:\data", and a lone "/" stays because at least one character is kept. "C:\"
// keeps its separator, since "C:" alone means the current folder of that drive.
std::string trimFolder(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
        if (path.size() == 3 && path[1] == ':') break;  // "C:\"
        path.pop_back();
    }
    return path;
}

// A kind other than Error or Information shows the warning icon. The Enter key answers Ok, and a
// result other than Ok counts as Cancel, which includes closing a box that has a Cancel button.
zephal::MsgAnswer QtPrompts::message(zephal::MsgKind kind, const std::string& text, zephal::MsgButtons buttons) {
    QMessageBox::Icon icon = QMessageBox::Warning;
    if (kind == zephal::MsgKind::Error) icon = QMessageBox::Critical;
    if (kind == zephal::MsgKind::Information) icon = QMessageBox::Information;
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    if (buttons == zephal::MsgButtons::OkCancel) b |= QMessageBox::Cancel;
    QMessageBox box(icon, boxTitle(), uiText(text), b, parent_);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? zephal::MsgAnswer::Ok : zephal::MsgAnswer::Cancel;
}

std::optional<std::string> QtPrompts::chooseFolder(const std::string& title, const std::string& start) {
    QString dir = QFileDialog::getExistingDirectory(parent_, uiText(title), QString::fromStdString(start),
                                                    QFileDialog::ShowDirsOnly);
    // Qt returns an empty path when the user cancels.
    if (dir.isEmpty()) return std::nullopt;
    return trimFolder(dir.toStdString());
}

std::optional<std::string> QtPrompts::openFile(const std::string& title, const std::string& dir,
                                               const std::string& filter, const std::string& defaultExt) {
    return fileDialog(parent_, title, dir, filter, defaultExt, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

std::optional<std::string> QtPrompts::saveFile(const std::string& title, const std::string& dir,
                                               const std::string& filter, const std::string& defaultExt) {
    // AnyFile accepts a name that does not exist yet, whereas openFile insists on an existing
    // file.
    return fileDialog(parent_, title, dir, filter, defaultExt, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

std::optional<std::string> QtPrompts::inputText(const std::string& title, const std::string& label,
                                                const std::string& initial) {
    bool ok = false;
    QString t = QInputDialog::getText(parent_, uiText(title), uiText(label), QLineEdit::Normal,
                                      QString::fromStdString(initial), &ok);
    // The flag tells a cancel from an accepted empty box, which returns an empty text.
    if (!ok) return std::nullopt;
    return t.toStdString();
}

std::optional<std::uint32_t> QtPrompts::chooseColour(const std::string& title, std::uint32_t initial) {
    const QColor c = QColorDialog::getColor(QtCanvas::colour(initial), parent_, uiText(title));
    // The colour is invalid when the dialog was cancelled.
    if (!c.isValid()) return std::nullopt;
    // Packs red into the lowest byte, the reverse of QtCanvas::colour: red 0x33, green 0x22 and
    // blue 0x11 give 0x112233.
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}
