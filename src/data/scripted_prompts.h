#pragma once
// A Prompts double for tests: answers come from queues set up by the test, and every message
// shown is recorded.
#include "data/prompts.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zephal {

class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        MsgKind kind;
        std::string text;
        MsgButtons buttons;
    };
    struct Dialog {
        std::string kind;  // "folder", "open", "save", "input", "colour"
        std::string title;
        std::string start;  // start folder, initial text, or the initial colour in decimal
        std::string filter{};      // open and save dialogs
        std::string defaultExt{};
    };

    std::vector<Shown> messages;
    std::vector<Dialog> dialogs;
    std::deque<MsgAnswer> answers;                   // default Ok when empty
    std::deque<std::optional<std::string>> replies;  // folder/open/save/input; default cancel
    std::deque<std::optional<std::uint32_t>> colours;  // the colour picker; default cancel

    MsgAnswer message(MsgKind kind, const std::string& text, MsgButtons buttons) override {
        messages.push_back({kind, text, buttons});
        return next(answers, MsgAnswer::Ok);
    }
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& start) override {
        dialogs.push_back({"folder", title, start});
        return next(replies, std::optional<std::string>{});
    }
    std::optional<std::string> openFile(const std::string& title, const std::string& dir, const std::string& filter,
                                        const std::string& defaultExt = {}) override {
        dialogs.push_back({"open", title, dir, filter, defaultExt});
        return next(replies, std::optional<std::string>{});
    }
    std::optional<std::string> saveFile(const std::string& title, const std::string& dir, const std::string& filter,
                                        const std::string& defaultExt) override {
        dialogs.push_back({"save", title, dir, filter, defaultExt});
        return next(replies, std::optional<std::string>{});
    }
    std::optional<std::string> inputText(const std::string& title, const std::string&, const std::string& initial) override {
        dialogs.push_back({"input", title, initial});
        return next(replies, std::optional<std::string>{});
    }

    std::optional<std::uint32_t> chooseColour(const std::string& title, std::uint32_t initial) override {
        dialogs.push_back({"colour", title, std::to_string(initial)});
        return next(colours, std::optional<std::uint32_t>{});
    }

private:
    template <class Q, class T>
    static T next(Q& q, T dflt) {
        if (q.empty()) return dflt;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

}  // namespace zephal
