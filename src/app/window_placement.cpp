/*
 * Converts the "WindowPos" text to and from a WindowPlacement and fits its normal rectangle onto a
 * screen. parse checks the count and range of every number before narrowing any of them. format
 * writes the same ten fields in the same order, so its output parses back to equal values.
 */
#include "app/window_placement.h"

#include <QStringList>
#include <algorithm>
#include <climits>

namespace ledgerly {

std::optional<WindowPlacement> WindowPlacement::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 10) {
        return std::nullopt;
    }
    long long v[10];
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toLongLong(&ok);
        if (!ok) {
            return std::nullopt;
        }
        bool isUnsigned = i < 2;
        // Each value is read as 64-bit first so that anything beyond 32 bits is refused, not
        // wrapped. For example, flags of 4294967296 fail.
        if (isUnsigned ? (v[i] < 0 || v[i] > UINT_MAX) : (v[i] < INT_MIN || v[i] > INT_MAX)) {
            return std::nullopt;
        }
    }
    WindowPlacement p;
    p.flags = static_cast<unsigned>(v[0]);
    p.showCmd = static_cast<unsigned>(v[1]);
    p.minX = static_cast<int>(v[2]);
    p.minY = static_cast<int>(v[3]);
    p.maxX = static_cast<int>(v[4]);
    p.maxY = static_cast<int>(v[5]);
    p.left = static_cast<int>(v[6]);
    p.top = static_cast<int>(v[7]);
    p.right = static_cast<int>(v[8]);
    p.bottom = static_cast<int>(v[9]);
    return p;
}

QString WindowPlacement::format() const {
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
        .arg(flags)
        .arg(showCmd)
        .arg(minX)
        .arg(minY)
        .arg(maxX)
        .arg(maxY)
        .arg(left)
        .arg(top)
        .arg(right)
        .arg(bottom);
}

void WindowPlacement::setNormalRect(const QRect& r) {
    left = r.left();
    top = r.top();
    // right and bottom are stored exclusive: QRect(10,20,300,200) stores 10,20,310,220, where
    // QRect::right() would give 309.
    right = r.left() + r.width();
    bottom = r.top() + r.height();
}

unsigned WindowPlacement::showCommandFor(unsigned requested) const {
    // Example: a requested Maximized wins over a stored Minimized, while a requested Normal with a
    // stored Hide gives Normal.
    unsigned cmd = requested != Normal ? requested : showCmd;
    return cmd == Hide ? static_cast<unsigned>(Normal) : cmd;
}

QRect fitOnScreen(const WindowPlacement& p, const QRect& screen, const QRect& fallback) {
    constexpr int kMinW = 100;
    constexpr int kMinH = 80;
    // Differences of 32-bit numbers can overflow; work in 64 bits.
    long long w = static_cast<long long>(p.right) - p.left;
    long long h = static_cast<long long>(p.bottom) - p.top;
    if (w <= 0 || h <= 0 || screen.isEmpty()) {
        return fallback;
    }
    // The lower bound is capped at the screen size, so clamp keeps its minimum at or below its
    // maximum on a screen narrower than 100 pixels.
    int fw =
        static_cast<int>(std::clamp<long long>(w, std::min(kMinW, screen.width()), screen.width()));
    int fh = static_cast<int>(
        std::clamp<long long>(h, std::min(kMinH, screen.height()), screen.height()));
    // QRect::right() is inclusive, hence the +1. On a 1920-wide screen starting at 0, an 800-wide
    // window gets x of at most 1120.
    long long x = std::clamp<long long>(p.left, screen.left(),
                                        static_cast<long long>(screen.right()) - fw + 1);
    long long y = std::clamp<long long>(p.top, screen.top(),
                                        static_cast<long long>(screen.bottom()) - fh + 1);
    return QRect(static_cast<int>(x), static_cast<int>(y), fw, fh);
}

}  // namespace ledgerly
