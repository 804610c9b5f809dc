#pragma once
// Every question and notice the program puts to the user goes through this interface, so that each
// handler also runs headless with scripted answers (ScriptedPrompts in data/scripted_prompts.h).
#include <cstdint>
#include <optional>
#include <string>

namespace zephal {

enum class MsgKind { Error, Warning, Information };
enum class MsgButtons { Ok, OkCancel, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Prompts {
public:
    virtual ~Prompts() = default;
    // A message box; text is UTF-8 and may hold "\r\n" line breaks.
    virtual MsgAnswer message(MsgKind kind, const std::string& text, MsgButtons buttons = MsgButtons::Ok) = 0;
    // The folder dialog: nullopt when cancelled, else the chosen folder (no trailing separator).
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& start) = 0;
    // Open and save dialogs: nullopt when cancelled. filter as "Text (*.txt)|*.txt" pairs. dir may end
    // with a file name, which the dialog then proposes. Every use gives its own filter, start and
    // default extension: nothing is kept from one use to the next.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& dir,
                                                const std::string& filter, const std::string& defaultExt = {}) = 0;
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& dir,
                                                const std::string& filter, const std::string& defaultExt) = 0;
    // An input box: nullopt when cancelled.
    virtual std::optional<std::string> inputText(const std::string& title, const std::string& label,
                                                 const std::string& initial) = 0;
    // The colour picker, opening on initial: nullopt when cancelled. Colours are 0x00BBGGRR.
    virtual std::optional<std::uint32_t> chooseColour(const std::string& title, std::uint32_t initial) = 0;
};

}  // namespace zephal
