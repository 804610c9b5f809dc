#include "map/pavement.h"

#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace zephal {
namespace {

TEST(Pavement, FilledSilverPolygonThenTheBackgroundBrush) {
    RecordingCanvas c;
    MapView v;
    v.ViewLeft = -100;
    v.ViewRight = 100;
    v.ViewTop = 100;
    v.ViewBottom = -100;
    v.CarteWidth = v.CarteHeight = 200;
    const PaveSink draw = pavementDrawer(c, v, 0x123456);
    // 1296000 - 50 is 50 west in the drawing frame; a corner outside the view is still used.
    draw({{0, 0}, {50, 1296000 - 50}, {300, 0}});
    EXPECT_EQ(c.with("poly"), std::vector<std::string>{"poly 100,100 50,50 100,-200"});
    ASSERT_GE(c.ops.size(), 3u);
    EXPECT_EQ(c.ops.back(), "brush 0x123456");
    EXPECT_EQ(c.count("brush 0xC0C0C0"), 1u);
    EXPECT_EQ(c.with("pen").back().substr(0, 12), "pen 0xC0C0C0");
}

}  // namespace
}  // namespace zephal
