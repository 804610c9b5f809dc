/*
 * Puts the program's questions to the user as modal Qt dialogs and turns the answers into plain
 * strings, numbers and enum values. Files and folders share one path: newFileDialog sets the
 * dialog up and runFileDialog runs it and reads the choice. A cancelled choice or input comes back
 * as nullopt, so callers can tell it from an empty text.
 */
#include "qt_prompts.h"

#include "qt_canvas.h"

#include "data/messages.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace {

// Takes UTF-8 and turns each CR LF pair into one line feed: "a\r\nb" becomes "a\nb". A lone CR
// stays.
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

// The file modes set by newFileDialog allow a single choice, so the first entry is the whole
// answer.
std::optional<std::string> runFileDialog(QFileDialog& dlg) {
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return chosen(dlg.selectedFiles().first());
}

}  // namespace

std::unique_ptr<QFileDialog> newFileDialog(QWidget* parent, FileChoice choice, const std::string& title,
                                           const std::string& dir, const std::string& filter,
                                           const std::string& defaultExt) {
    auto dlg = std::make_unique<QFileDialog>(parent, uiText(title), QString::fromStdString(dir), qtFileFilter(filter));
    // Set before the other properties, as Qt asks, because it decides which kind of dialog they
    // apply to.
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setAcceptMode(choice == FileChoice::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (choice == FileChoice::Folder) {
        dlg->setFileMode(QFileDialog::Directory);
        dlg->setOption(QFileDialog::ShowDirsOnly);
    } else {
        // Saving must accept a name that does not exist yet; opening must not.
        dlg->setFileMode(choice == FileChoice::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
    QString ext = QString::fromStdString(defaultExt);
    // ".pln" and "pln" both end as "pln"; a lone "." leaves nothing, and no suffix is set.
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    // A name typed without its extension gets this one, as the simulator's file names need.
    if (!ext.isEmpty()) dlg->setDefaultSuffix(ext);
    return dlg;
}

// Turns caption and pattern pairs parted by bars into Qt's form: "Plans (*.pln)|*.pln;*.flt"
// becomes "Plans (*.pln *.flt)", and further pairs follow after ";;". An empty filter stays empty.
QString qtFileFilter(const std::string& filter) {
    if (filter.empty()) return {};
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString caption = parts[i].trimmed();
        // A last caption without patterns matches everything: "Tous" becomes "Tous (*)".
        QString patterns = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A caption that already shows its patterns in brackets keeps its words; Qt reads the
        // patterns from the last brackets.
        if (caption.endsWith(QLatin1Char(')')) && caption.contains(QLatin1Char('(')))
            caption = caption.left(caption.lastIndexOf(QLatin1Char('('))).trimmed();
        // Both arguments are filled in by one call, so a "%2" inside the caption is not replaced.
        out << QStringLiteral("%1 (%2)").arg(caption, patterns.trimmed());
    }
    return out.join(QStringLiteral(";;"));
}

// Cuts the separators at the end but never a root: "/home/x//" gives "/home/x", while "/" stays
// through the size test and "C:\" through the break, since "C:" alone would mean the drive's
// current folder.
std::string trimFolder(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
        if (path.size() == 3 && path[1] == ':') break;  // "C:\"
        path.pop_back();
    }
    return path;
}

zephal::MsgAnswer QtPrompts::message(zephal::MsgKind kind, const std::string& text, zephal::MsgButtons buttons) {
    QMessageBox::Icon icon = QMessageBox::Warning;
    if (kind == zephal::MsgKind::Error) icon = QMessageBox::Critical;
    if (kind == zephal::MsgKind::Information) icon = QMessageBox::Information;
    if (buttons == zephal::MsgButtons::YesNoCancel) {
        QMessageBox box(icon, boxTitle(), uiText(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
        // The captions in the program's language, whatever the desktop's.
        box.button(QMessageBox::Yes)->setText(uiText(zephal::Msg(zephal::msg::AnswerYes)));
        box.button(QMessageBox::No)->setText(uiText(zephal::Msg(zephal::msg::AnswerNo)));
        box.button(QMessageBox::Cancel)->setText(uiText(zephal::Msg(zephal::msg::AnswerCancel)));
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and the window's close button count as Cancel, so mayDrop keeps the plan when its
        // question is dismissed.
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
            case QMessageBox::Yes: return zephal::MsgAnswer::Yes;
            case QMessageBox::No: return zephal::MsgAnswer::No;
            default: return zephal::MsgAnswer::Cancel;
        }
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    if (buttons == zephal::MsgButtons::OkCancel) b |= QMessageBox::Cancel;
    QMessageBox box(icon, boxTitle(), uiText(text), b, parent_);
    box.setDefaultButton(QMessageBox::Ok);
    // With Ok as the only button Qt also takes Escape for it, so a plain message answers Ok
    // however it is closed; Cancel can come only from an OkCancel box.
    return box.exec() == QMessageBox::Ok ? zephal::MsgAnswer::Ok : zephal::MsgAnswer::Cancel;
}

std::optional<std::string> QtPrompts::chooseFolder(const std::string& title, const std::string& start) {
    const auto dlg = newFileDialog(parent_, FileChoice::Folder, title, start);
    std::optional<std::string> dir = runFileDialog(*dlg);
    if (!dir) return std::nullopt;
    // Callers get the folder without a separator at its end, except for a root, and must add one
    // before a file name.
    return trimFolder(*dir);
}

std::optional<std::string> QtPrompts::openFile(const std::string& title, const std::string& dir,
                                               const std::string& filter, const std::string& defaultExt) {
    // The temporary dialog lives until the full expression ends, so it outlasts the run and the
    // reading of its choice.
    return runFileDialog(*newFileDialog(parent_, FileChoice::Open, title, dir, filter, defaultExt));
}

std::optional<std::string> QtPrompts::saveFile(const std::string& title, const std::string& dir,
                                               const std::string& filter, const std::string& defaultExt) {
    return runFileDialog(*newFileDialog(parent_, FileChoice::Save, title, dir, filter, defaultExt));
}

std::optional<std::string> QtPrompts::inputText(const std::string& title, const std::string& label,
                                                const std::string& initial) {
    bool ok = false;
    QString t = QInputDialog::getText(parent_, uiText(title), uiText(label), QLineEdit::Normal,
                                      QString::fromStdString(initial), &ok);
    // Only ok tells a cancel from an empty entry: Ok on an empty field returns an empty string,
    // not nullopt.
    if (!ok) return std::nullopt;
    return t.toStdString();
}

std::optional<std::uint32_t> QtPrompts::chooseColour(const std::string& title, std::uint32_t initial) {
    const QColor c = QColorDialog::getColor(QtCanvas::colour(initial), parent_, uiText(title),
                                            QColorDialog::DontUseNativeDialog);
    // An invalid colour is Qt's sign that the dialog was cancelled; black is valid and passes.
    if (!c.isValid()) return std::nullopt;
    // Red goes in the lowest byte, then green, then blue, and alpha is left out: red 255, green
    // 128, blue 0 gives 255 + 128 * 256 = 33023. QRgb has red and blue the other way round, so its
    // value cannot be returned instead.
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}
