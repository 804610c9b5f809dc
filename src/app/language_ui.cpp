/*
 * Writes translated texts into a window's controls by building keys from their object names.
 * applyLanguage supplies the loaded module as the lookup, applyWindowTexts walks the window's
 * descendants, and applyToWidget sets the main text, the tool tip and the numbered parts that suit
 * each widget's class. A key without a text leaves the control as it was. useQtLanguage works
 * apart from this and holds the one translator it has installed between calls.
 */
#include "language_ui.h"

#include "data/language.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>

#include <memory>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Applies key.<tag><N> for N from 0 while set(N, text) accepts the index.
template <class Set>
void indexed(const std::string& name, const char* tag, int count, const WindowTextLookup& lookup, Set set) {
    // A missing index is skipped and does not end the loop: with three entries and texts for item0
    // and item2 only, entry 1 keeps its text.
    for (int i = 0; i < count; ++i)
        if (const std::string* t = lookup(name + "." + tag + std::to_string(i))) set(i, q(*t));
}

// In a menu of Open, a separator and Quit, Quit is item 1, so adding a separator does not shift
// the keys.
QList<QAction*> items(QWidget* w) {
    QList<QAction*> out;
    for (QAction* a : w->actions())
        if (!a->isSeparator()) out << a;
    return out;
}

void applyToWidget(QWidget* w, const std::string& name, const WindowTextLookup& lookup) {
    // The first class that matches takes the text, and the window title comes last, for windows
    // that are none of the classes above it. Only classes that read "&" as a shortcut mark go
    // through literalCaption.
    if (const std::string* t = lookup(name)) {
        const QString text = q(*t);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(literalCaption(text));
        else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(literalCaption(text));
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
        else if (auto* m = qobject_cast<QMenu*>(w)) m->setTitle(literalCaption(text));
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // An editable box takes any text. A fixed list can only select an entry it has, and
            // keeps its selection when the text is not found.
            if (c->isEditable()) c->setEditText(text);
            else if (int i = c->findText(text); i >= 0) c->setCurrentIndex(i);
        } else if (auto* te = qobject_cast<QTextEdit*>(w)) te->setPlainText(text);
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) pe->setPlainText(text);
        else if (w->isWindow()) w->setWindowTitle(text);
    }
    if (const std::string* t = lookup(name + ".hint")) w->setToolTip(q(*t));

    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        indexed(name, "tab", tabs->count(), lookup, [&](int i, const QString& t) { tabs->setTabText(i, literalCaption(t)); });
    if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model()) {
        QAbstractItemModel* m = grid->model();
        // The model must already be attached, with its columns in place, since their count limits
        // the keys tried. On a GridModel this ends in its setHeaderData.
        indexed(name, "col", m->columnCount(), lookup,
                [&](int i, const QString& t) { m->setHeaderData(i, Qt::Horizontal, t); });
    }
    if (auto* c = qobject_cast<QComboBox*>(w))
        indexed(name, "item", c->count(), lookup, [&](int i, const QString& t) { c->setItemText(i, t); });
    if (auto* l = qobject_cast<QListWidget*>(w))
        indexed(name, "item", l->count(), lookup, [&](int i, const QString& t) { l->item(i)->setText(t); });
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // Only direct children count, in child order, so a nested group box's buttons do not shift
        // the numbers.
        const QList<QAbstractButton*> buttons = g->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        indexed(name, "item", static_cast<int>(buttons.size()), lookup,
                [&](int i, const QString& t) { buttons[i]->setText(literalCaption(t)); });
    }
    if (auto* m = qobject_cast<QMenu*>(w)) {
        const QList<QAction*> acts = items(m);
        indexed(name, "item", static_cast<int>(acts.size()), lookup,
                [&](int i, const QString& t) { acts[i]->setText(literalCaption(t)); });
    }
}

}  // namespace

QString literalCaption(const QString& text) {
    // replace changes the string in place, hence the copy. "Save & exit" becomes "Save && exit",
    // which Qt shows with a single "&".
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void applyWindowTexts(QWidget* root, const std::string& formKey, const WindowTextLookup& lookup) {
    if (!root) return;
    if (const std::string* t = lookup(formKey)) root->setWindowTitle(q(*t));
    // The search covers all levels and takes in QObjects, so that actions, which are not widgets,
    // are found too.
    for (QObject* o : root->findChildren<QObject*>()) {
        const std::string name = o->objectName().toStdString();
        // Without a name the keys would shrink to "" and ".hint", shared by all unnamed objects.
        if (name.empty()) continue;
        if (auto* w = qobject_cast<QWidget*>(o)) {
            applyToWidget(w, name, lookup);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (const std::string* t = lookup(name)) a->setText(literalCaption(q(*t)));
            if (const std::string* t = lookup(name + ".hint")) a->setToolTip(q(*t));
        }
    }
}

void applyLanguage(QWidget* root, const std::string& formKey) {
    applyWindowTexts(root, formKey, [](const std::string& key) { return zephal::windowText(key); });
}

bool useQtLanguage(const std::string& code) {
    // installTranslator does not take ownership, so this pointer keeps the translator alive while
    // it is installed.
    static std::unique_ptr<QTranslator> installed;
    // The old language goes first, so both "en" and a failed load end with Qt's own texts.
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    if (code == "en") return true;
    auto t = std::make_unique<QTranslator>();
    // The code completes the file name: "fr" asks for qtbase_fr. The new translator is kept only
    // once it has loaded.
    if (!t->load(QStringLiteral("qtbase_") + q(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(t.get());
    installed = std::move(t);
    return true;
}
