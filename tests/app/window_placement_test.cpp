/*
 * Tests the stored window placement: ten comma-separated numbers (flags, show command, four more,
 * then left, top, right, bottom), formatting them back, choosing the show command, and fitting the
 * rectangle onto a screen with a fallback.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

using namespace ledgerly;

// The first two numbers must fit unsigned 32 bits, so 4294967295 is accepted, 4294967296 and -1
// are not. Coordinates must fit int. Spaces around numbers are allowed.
TEST(WindowPlacement, ParsesOnlyExactlyTenNumbersInRange) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"0,1,-1,-1,-1,-1,10,20,300,400", true},
        {" 2 , 3 ,-1,-1,-1,-1,10,20,300,400 ", true},
        {"0,1,-1,-1,-1,-1,10,20,300", false},        // nine
        {"0,1,-1,-1,-1,-1,10,20,300,400,5", false},  // eleven
        {"0,1,-1,-1,-1,-1,10,20,300,", false},       // empty tenth
        {"-1,1,-1,-1,-1,-1,10,20,300,400", false},   // negative flags
        {"4294967295,1,-1,-1,-1,-1,10,20,300,400", true},
        {"4294967296,1,-1,-1,-1,-1,10,20,300,400", false},
        {"0,1,-1,-1,-1,-1,99999999999,20,300,400", false},
        {"0,1,-1,-1,-1,-1,10,20,300,4x0", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::parse(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(WindowPlacement, FormatRoundTrips) {
    auto p = WindowPlacement::parse("2,3,-1,-1,-1,-1,10,20,300,400");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->flags, 2u);
    EXPECT_EQ(p->showCmd, 3u);
    EXPECT_EQ(p->right, 300);
    EXPECT_EQ(p->format(), "2,3,-1,-1,-1,-1,10,20,300,400");
    WindowPlacement q;
    // setNormalRect stores right and bottom as x + width and y + height: 10 + 290 = 300 and 20 +
    // 380 = 400.
    q.setNormalRect(QRect(10, 20, 290, 380));
    EXPECT_EQ(q.format(), "0,1,-1,-1,-1,-1,10,20,300,400");
}

// A requested Minimized (2) beats the stored Maximized (3), but a requested Normal keeps the
// stored one. A stored Hide still shows Normal (1).
TEST(WindowPlacement, RequestedShowCommandWinsUnlessNormal) {
    WindowPlacement p;
    p.showCmd = WindowPlacement::Maximized;
    EXPECT_EQ(p.showCommandFor(WindowPlacement::Normal), 3u);
    EXPECT_EQ(p.showCommandFor(WindowPlacement::Minimized), 2u);
    p.showCmd = WindowPlacement::Hide;
    EXPECT_EQ(p.showCommandFor(WindowPlacement::Normal), 1u);
}

TEST(WindowPlacement, FitKeepsTheFrameOnScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QRect fallback(100, 100, 600, 400);
    auto fit = [&](const char* text) {
        return fitOnScreen(*WindowPlacement::parse(text), screen, fallback);
    };
    EXPECT_EQ(fit("0,1,-1,-1,-1,-1,10,20,300,400"), QRect(10, 20, 290, 380));
    // A rectangle past the screen keeps its 300 by 400 size and slides back: 1280 - 300 = 980 and
    // 1024 - 400 = 624.
    EXPECT_EQ(fit("0,1,-1,-1,-1,-1,5000,5000,5300,5400"), QRect(980, 624, 300, 400));
    // A rectangle larger than the screen becomes the screen.
    EXPECT_EQ(fit("0,1,-1,-1,-1,-1,-2147483648,-2147483648,2147483647,2147483647"), screen);
    EXPECT_EQ(fit("0,1,-1,-1,-1,-1,-900,-900,-800,-850"), QRect(0, 0, 100, 80));
    // Zero width or a right edge left of the left edge gives the fallback rectangle.
    EXPECT_EQ(fit("0,1,-1,-1,-1,-1,300,300,300,500"), fallback);  // no width
    EXPECT_EQ(fit("0,1,-1,-1,-1,-1,400,400,100,100"), fallback);  // inside out
}
