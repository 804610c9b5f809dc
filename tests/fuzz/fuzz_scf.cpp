// Scenery configuration files: any text gives a record, and the conversion never leaves a value
// it did not read.
#include "fuzz_util.h"
#include "tools/scenery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zephal::TScf s;
    zephal::readScfText(text, s);
    // Values are lines of the text: never longer than it.
    for (const std::string* f : {&s.Name, &s.CallLatS, &s.CallLonS, &s.CaurLatS, &s.CaurLonS, &s.LdllLatS, &s.LdllLonS,
                                 &s.LdurLatS, &s.LdurLonS, &s.FileTag})
        FUZZ_CHECK(f->size() <= size);
    const bool ok = zephal::convertScf(s);
    FUZZ_CHECK(!ok || (!s.CallLatS.empty() && !s.LdurLonS.empty()));
    // What the panel and the map do with a record must not fail, whatever it holds.
    (void)zephal::scfDetailTexts(s, ',');
    (void)zephal::scfCentringPoint(s);
    (void)zephal::scfRowsInBox({s}, zephal::ScfSearchBox{50, 10, 40, -10});
    return 0;
}
