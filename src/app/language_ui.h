#pragma once
// Applying a language module's window texts to a window's controls, found by their objectName
// (key scheme in data/language.h), and Qt's own texts in the same language.
#include <QString>

#include <functional>
#include <string>

class QWidget;

// A caption as written: buttons, group boxes, tabs and menus would take a single "&" as the mark
// of a keyboard shortcut and hide it.
QString literalCaption(const QString& text);

// Returns the text for a key, nullptr when the module has none (the control keeps its text).
using WindowTextLookup = std::function<const std::string*(const std::string&)>;

// Applies every key that names root (under formKey: its caption) or one of its children. Menu
// and list items count from 0 without separators; a radio group's items are its buttons. The
// caption beside a control is a label named after it: "<objectName>.label" (".unit" after it).
void applyWindowTexts(QWidget* root, const std::string& formKey, const WindowTextLookup& lookup);
// The same with the loaded language module.
void applyLanguage(QWidget* root, const std::string& formKey);

// Qt's own texts (the standard dialogs, the message boxes' buttons) in the language of an ISO 639
// code, from the system's Qt translations; "en" is Qt's own. Replaces the language set before;
// false when the system has no translation for it (the texts are then Qt's English ones).
bool useQtLanguage(const std::string& code);
