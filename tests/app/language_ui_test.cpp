// A language module's window texts reach the controls by their names.
#include "qt_app.h"

#include "language_ui.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Builds a small form with one control of each kind, gives applyWindowTexts a lookup into a map,
// and reads the texts back from the controls. The object name set here is the link between the
// two: keys are matched against it, with suffixes such as ".hint", ".tab1" or ".item0" for the
// parts of a control. The parent owns the new widget, so the pointer returned is for use and not
// for deletion.
template <class W>
W* add(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

TEST(LanguageUi, KeysReachCaptionsHintsTabsColumnsItemsAndTheWindowTitle) {
    qtApp();
    QWidget form;
    form.setWindowTitle(QStringLiteral("Editeur"));
    auto* button = add<QToolButton>(&form, "tbtnNAME");
    button->setText(QStringLiteral("Nom"));
    auto* label = add<QLabel>(&form, "edHeure.label");
    auto* tabs = add<QTabWidget>(&form, "PageControl2");
    tabs->addTab(new QWidget, QStringLiteral("Plan de vol"));
    tabs->addTab(new QWidget, QStringLiteral("Outils"));
    auto* combo = add<QComboBox>(&form, "cbFlyStartup");
    combo->addItems({QStringLiteral("defaut"), QStringLiteral("QuickFlight")});
    // An editable box keeps its shown text apart from its items, so renaming item 0 alone could
    // leave "defaut" on display. The check of currentText covers this.
    combo->setEditable(true);
    auto* list = add<QListWidget>(&form, "clbOptions");
    list->addItems({QStringLiteral("Airways"), QStringLiteral("Skyvane")});
    auto* grid = add<QTableView>(&form, "ATCgrid");
    QStandardItemModel model(1, 3);
    grid->setModel(&model);
    auto* group = add<QGroupBox>(&form, "rgSidStar");
    // The radio buttons get no names of their own. They are reached by their position in the
    // group, as rgSidStar.item1 for the second.
    auto* radio0 = new QRadioButton(QStringLiteral("STAR - Arrivée"), group);
    auto* radio1 = new QRadioButton(QStringLiteral("SID - Départ"), group);
    auto* menu = add<QMenu>(&form, "pmATCgrid");
    QAction* centre = menu->addAction(QStringLiteral("Centrer à"));
    centre->setObjectName(QStringLiteral("Centrer3"));
    menu->addSeparator();
    QAction* remove = menu->addAction(QStringLiteral("Supprimer la ligne"));

    // Some texts are left out on purpose, such as the first radio button and the second combo
    // item, and one key belongs to no control.
    const std::map<std::string, std::string> module = {
        {"FormZelView", "Flight plan editor"}, {"tbtnNAME", "Name"},         {"tbtnNAME.hint", "Search by name"},
        {"edHeure.label", "Hour"},             {"PageControl2.tab1", "Tools"}, {"cbFlyStartup", "default"},
        {"cbFlyStartup.item0", "default"},     {"clbOptions.item1", "Sky"},   {"ATCgrid.col2", "latitude"},
        {"rgSidStar.item1", "SID - Departure"}, {"Centrer3", "Centre on"},    {"pmATCgrid.item1", "Delete the row"},
        {"rgSidStar", "SID & STAR"},           {"PageControl2.tab0", "Plan & map"},
        {"unknownControl", "ignored"},
    };
    applyWindowTexts(&form, "FormZelView", [&](const std::string& key) -> const std::string* {
        auto it = module.find(key);
        // A null pointer means that the module has no such text, and the control then keeps what
        // it had. The pointers lead into the map, which outlives the call.
        return it == module.end() ? nullptr : &it->second;
    });

    // The title is found by the name passed to the call; the form itself was given no object name.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Flight plan editor"));
    EXPECT_EQ(button->text(), QStringLiteral("Name"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Search by name"));
    EXPECT_EQ(label->text(), QStringLiteral("Hour"));
    // Module texts are shown as written, "&" included.
    EXPECT_EQ(group->title(), QStringLiteral("SID && STAR"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Plan && map"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Tools"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("default"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("QuickFlight"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("default"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Sky"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("latitude"));
    EXPECT_EQ(radio0->text(), QStringLiteral("STAR - Arrivée"));
    EXPECT_EQ(radio1->text(), QStringLiteral("SID - Departure"));
    // Menu items count without their separators; a named action also takes its own key.
    EXPECT_EQ(centre->text(), QStringLiteral("Centre on"));
    // The separator is the menu's second action but is not counted, so this third action is item1.
    EXPECT_EQ(remove->text(), QStringLiteral("Delete the row"));
}

}  // namespace
