// The platform dialogs' small conversions: file filters and chosen folders.
#include "qt_prompts.h"

#include <gtest/gtest.h>

namespace {

TEST(QtPrompts, FileFiltersBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    // A bar separates label from masks. An empty filter stays empty, a mask already shown in the
    // label is not added twice, semicolons become spaces, and both *.* and a missing mask give *.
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
    // Either slash style is trimmed, but a root keeps its own: C: without the backslash means the
    // drive's current folder, not its root.
    const Case cases[] = {{"/opt/fly2/", "/opt/fly2"}, {"/opt/fly2", "/opt/fly2"}, {"/", "/"},
                          {"C:\\Fly\\", "C:\\Fly"},    {"C:\\", "C:\\"},          {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(trimFolder(c.in), c.out);
    }
}

}  // namespace
