// The aircraft members (.NFO make, .SVH figures) of an aircraft archive, read as the list of
// installed aircraft is built: one record per archive, one item per .SVH member, no item without
// a name, and the remembered aircraft found again.
#include "data/aircraft.h"
#include "fuzz_util.h"

using namespace zephal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::scratchPath("sim/Aircraft/fuzz.pod");
    static const std::string fly = fuzz::scratchDir() + "/sim";
    fuzz::writeInput(path, data, size);

    const AircraftList list = buildAircraftList(fly);
    FUZZ_CHECK(list.fileList.size() == 1);
    FUZZ_CHECK(list.records.size() == 1);
    FUZZ_CHECK(list.gAircraftCount >= 0 && list.gAircraftCount <= 1);
    // Each .SVH entry costs at least 21 bytes of directory.
    FUZZ_CHECK(list.items.size() * 21 <= size);
    const TAircraft& a = *list.records.front();
    for (const AircraftItem& item : list.items) {
        FUZZ_CHECK(!item.text.empty() && item.aircraft == &a);
    }
    FUZZ_CHECK(a.PodFile.empty() || a.PodFile == "fuzz.pod");
    if (!list.items.empty()) {
        const auto first = rememberedItem(list, "");
        FUZZ_CHECK(first && *first == 0);
        if (list.gAircraftCount > 0) {
            const auto again = rememberedItem(list, list.items.front().text);
            FUZZ_CHECK(again && list.items[*again].text == list.items.front().text);
        }
    }
    return 0;
}
