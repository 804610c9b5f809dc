#pragma once
// Runs a handler; an error that escapes it ends the handler and is shown in an error box, as the
// platform's default handler did, and the program goes on.
#include "data/prompts.h"

#include <exception>

template <class F>
void guarded(zephal::Prompts& prompts, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        prompts.message(zephal::MsgKind::Error, e.what());
    }
}
