// Language modules: any file loads, the file and its text in memory give the same module, and the
// numbered messages it replaces format without fault.
#include "data/language.h"
#include "data/messages.h"
#include "fuzz_util.h"

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the scratch path is made once and each input overwrites the same file.
    static const std::string path = fuzz::scratchPath("zephal.ENG");
    fuzz::writeInput(path, data, size);

    LanguageModule module;
    FUZZ_CHECK(module.load(path));
    LanguageModule fromText;
    fromText.parse(std::string(fuzz::bytes(data, size)));
    FUZZ_CHECK(module.empty() == fromText.empty());

    const std::string arg = "ARG";
    // Must come before the loop, since Msg reads the current language and not a module passed to
    // it.
    setCurrentLanguage(module);
    for (int no : messageNumbers()) {
        const std::string* own = module.message(no);
        const std::string* parsed = fromText.message(no);
        FUZZ_CHECK((own == nullptr) == (parsed == nullptr) && (!own || *own == *parsed));
        const std::string& text = Msg(no);
        // A number the module lacks falls back to the French text.
        FUZZ_CHECK(text == (own ? *own : frenchMsg(no)));
        // The bound allows the argument to be inserted once at most.
        FUZZ_CHECK(MsgFormat(no, arg).size() <= text.size() + arg.size());
    }
    for (const char* key : {"FormZelView", "findGrid.col0", "btnVOR.hint", "PageControl1.tab0"}) {
        const std::string* a = module.windowText(key);
        const std::string* b = fromText.windowText(key);
        FUZZ_CHECK((a == nullptr) == (b == nullptr) && (!a || *a == *b));
    }
    // The current language outlasts this call, so without the reset one input's messages would
    // carry over into the next run.
    resetLanguage();
    return 0;
}
