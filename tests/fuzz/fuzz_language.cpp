// Language modules: any file loads, the file and its text in memory give the same module, and the
// numbered messages it replaces format without fault, through MsgFormat and through Format with the
// arguments the program passes (a count, a number, a text): a bad format is refused, never an
// overflow or an output beyond its bounded fields.
#include "data/language.h"
#include "data/messages.h"
#include "data/num_text.h"
#include "fuzz_util.h"

#include <algorithm>
#include <stdexcept>

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::scratchPath("zephal.ENG");
    fuzz::writeInput(path, data, size);

    LanguageModule module;
    FUZZ_CHECK(module.load(path));
    LanguageModule fromText;
    fromText.parse(std::string(fuzz::bytes(data, size)));
    FUZZ_CHECK(module.empty() == fromText.empty());

    const std::string arg = "ARG";
    setCurrentLanguage(module);
    for (int no : messageNumbers()) {
        const std::string* own = module.message(no);
        const std::string* parsed = fromText.message(no);
        FUZZ_CHECK((own == nullptr) == (parsed == nullptr) && (!own || *own == *parsed));
        const std::string& text = Msg(no);
        FUZZ_CHECK(text == (own ? *own : frenchMsg(no)));
        FUZZ_CHECK(MsgFormat(no, arg).size() <= text.size() + arg.size());
        // Each field gives at most its bounded width, a number's digits or the text argument.
        const std::size_t fields = static_cast<std::size_t>(std::count(text.begin(), text.end(), '%'));
        const std::size_t bound = text.size() + fields * (FormatMaxField + 64);
        const auto tryFormat = [&](std::initializer_list<FmtArg> args) {
            try {
                FUZZ_CHECK(Format(text, args, ',').size() <= bound);
            } catch (const std::invalid_argument&) {
            }
        };
        tryFormat({1234567});
        tryFormat({-12.345});
        tryFormat({arg});
        tryFormat({42, 1e300, arg});
    }
    for (const char* key : {"FormZelView", "findGrid.col0", "btnVOR.hint", "PageControl1.tab0"}) {
        const std::string* a = module.windowText(key);
        const std::string* b = fromText.windowText(key);
        FUZZ_CHECK((a == nullptr) == (b == nullptr) && (!a || *a == *b));
    }
    resetLanguage();
    return 0;
}
