#pragma once
// The program's questions and notices in the platform's standard dialogs.
#include "data/prompts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QFileDialog;

class QtPrompts : public zephal::Prompts {
public:
    // Dialogs open over parent once it is set (the main window, after its creation).
    void setParent(QWidget* parent) { parent_ = parent; }

    zephal::MsgAnswer message(zephal::MsgKind kind, const std::string& text, zephal::MsgButtons buttons) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& start) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& dir,
                                        const std::string& filter, const std::string& defaultExt = {}) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& dir, const std::string& filter,
                                        const std::string& defaultExt) override;
    std::optional<std::string> inputText(const std::string& title, const std::string& label,
                                         const std::string& initial) override;
    std::optional<std::uint32_t> chooseColour(const std::string& title, std::uint32_t initial) override;

private:
    QPointer<QWidget> parent_;
};

// "Text (*.txt)|*.txt|All|*.*" (pairs of caption and ";"-separated patterns) as a Qt file filter.
QString qtFileFilter(const std::string& filter);
// A chosen folder without its trailing separator, except for the root.
std::string trimFolder(std::string path);

enum class FileChoice { Open, Save, Folder };
// The dialog of a file or folder choice, not shown yet: Qt's own, which speaks the program's
// language (a native one would follow the desktop's).
std::unique_ptr<QFileDialog> newFileDialog(QWidget* parent, FileChoice choice, const std::string& title,
                                           const std::string& dir, const std::string& filter = {},
                                           const std::string& defaultExt = {});
