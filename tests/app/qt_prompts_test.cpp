// The platform dialogs' small conversions: file filters and chosen folders; the three-answer
// question's buttons.
#include "qt_app.h"
#include "qt_prompts.h"

#include "data/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Both sides are compared as plain strings: qtFileFilter's result is brought back with
// toStdString, so a failure prints readable text under the traced filter.
TEST(QtPrompts, FileFiltersBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    // The input alternates label and pattern between bars. Each pair becomes "label (pattern)",
    // pairs are joined with ";;" and a ";" inside a pattern turns into a space. A label that
    // already ends in its pattern, as in the third row, does not get it twice, and a label without
    // a pattern gets "(*)".
    const Case cases[] = {
        {"", ""},
        {"Situation|*.sit", "Situation (*.sit)"},
        {"Fichier SID/STAR (*.txt)|*.txt|Tous|*.*", "Fichier SID/STAR (*.txt);;Tous (*.*)"},
        {"Texte|*.txt;*.csv", "Texte (*.txt *.csv)"},
        {"Sans motif", "Sans motif (*)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(qtFileFilter(c.filter).toStdString(), c.qt);
    }
}

TEST(QtPrompts, ChosenFoldersLoseTheirTrailingSeparatorButTheRoot) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A root keeps its separator because "C:" alone would mean the current folder of that drive,
    // and "/" would become empty.
    const Case cases[] = {{"/opt/fly2/", "/opt/fly2"}, {"/opt/fly2", "/opt/fly2"}, {"/", "/"},
                          {"C:\\Fly\\", "C:\\Fly"},    {"C:\\", "C:\\"},          {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(trimFolder(c.in), c.out);
    }
}

// The question's buttons say "Oui", "Non" and "Annuler", whatever the desktop's language, and each
// gives its own answer.
TEST(QtPrompts, TheThreeAnswersOfAQuestion) {
    qtApp();
    struct Case {
        const char* caption;
        zephal::MsgAnswer answer;
    };
    const Case cases[] = {{"Oui", zephal::MsgAnswer::Yes}, {"Non", zephal::MsgAnswer::No},
                          {"Annuler", zephal::MsgAnswer::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QStringList captions;
        // message() blocks in the dialog's own event loop, so the click has to be queued before
        // the call and runs inside that loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Captions are collected before the click, since the click closes the box.
            for (QAbstractButton* b : box->buttons()) captions << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromLatin1(c.caption)) b->click();
        });
        QtPrompts prompts;
        EXPECT_EQ(prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::PlanChanged),
                                  zephal::MsgButtons::YesNoCancel),
                  c.answer);
        // Button order differs between platforms, so the captions are compared sorted.
        captions.sort();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Non"), QStringLiteral("Oui")}));
    }
}

}  // namespace
