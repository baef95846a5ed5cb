/*
 * Turns recorded pages into the text that the golden files compare. dumpPages writes a header line
 * for each page and then calls dumpPage, which calls line once for each recorded op. line picks a
 * format by op kind and uses the helpers to print rectangles, points, quoted text, alignment,
 * DrawText flags, fonts and pens. Every string here appears in the .ref files, so changing one
 * changes the expected output of each case that records that kind of op.
 */
#include "print_dump.h"

#include <QStringList>

namespace ledgerly::golden {

namespace {

// Left, top, right, bottom: Rect{10, 10, 110, 70} prints as [10,10 110,70].
QString rect(const Rect& r) {
    return QStringLiteral("[%1,%2 %3,%4]").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

QString point(int x, int y) {
    return QStringLiteral("(%1,%2)").arg(x).arg(y);
}

// A text in double quotes with its line breaks, tabs, quotes and backslashes escaped.
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    // Goes one UTF-16 unit at a time; any character not listed, non-ASCII included, is copied
    // unchanged.
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '"':
                out += QLatin1String("\\\"");
                break;
            case '\\':
                out += QLatin1String("\\\\");
                break;
            default:
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Left and any value the switch does not list both print as left.
QString alignName(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return QStringLiteral("center");
        case TextAlign::Right:
            return QStringLiteral("right");
        case TextAlign::Left:
            break;
    }
    return QStringLiteral("left");
}

// Names the known bits in table order, clearing each one, and prints any bits left over as one hex
// number. kSingleLine | kCenter | kNoPrefix gives center|singleline|noprefix, and no bits at all
// gives left.
QString flagNames(unsigned flags) {
    static constexpr std::pair<unsigned, const char*> kNames[] = {
        {dt::kCenter, "center"},         {dt::kRight, "right"},
        {dt::kVCenter, "vcenter"},       {dt::kBottom, "bottom"},
        {dt::kWordBreak, "wordbreak"},   {dt::kSingleLine, "singleline"},
        {dt::kExpandTabs, "expandtabs"}, {dt::kNoClip, "noclip"},
        {dt::kNoPrefix, "noprefix"},
    };
    QStringList names;
    for (const auto& [bit, name] : kNames) {
        if (flags & bit) {
            names << QLatin1String(name);
            flags &= ~bit;
        }
    }
    if (flags != 0) {
        names << QStringLiteral("0x%1").arg(flags, 0, 16);
    }
    return names.isEmpty() ? QStringLiteral("left") : names.join(QLatin1Char('|'));
}

// The width appears only when nonzero, and italic and underline only as words when set; the weight
// is always printed.
QString font(const FontDesc& f) {
    QString out = QStringLiteral("font %1 h%2").arg(quoted(f.faceName)).arg(f.height);
    if (f.width != 0) {
        out += QStringLiteral(" w%1").arg(f.width);
    }
    out += QStringLiteral(" weight%1").arg(f.weight);
    if (f.italic != 0) {
        out += QLatin1String(" italic");
    }
    if (f.underline != 0) {
        out += QLatin1String(" underline");
    }
    return out;
}

// Styles the switch does not list print as solid.
QString penName(unsigned style) {
    switch (static_cast<PenStyle>(style)) {
        case PenStyle::Dot:
            return QStringLiteral("dot");
        case PenStyle::Null:
            return QStringLiteral("null");
        case PenStyle::Solid:
            break;
    }
    return QStringLiteral("solid");
}

QString line(const RecordedOp& op) {
    using Kind = RecordedOp::Kind;
    switch (op.kind) {
        case Kind::SelectFont:
            return font(op.font);
        case Kind::TextOut:
            return QStringLiteral("textout %1 %2 %3")
                .arg(point(op.x, op.y), alignName(op.align), quoted(op.text));
        case Kind::DrawText:
            return QStringLiteral("drawtext %1 %2 %3")
                .arg(rect(op.rect), flagNames(op.flags), quoted(op.text));
        case Kind::DrawTextLine:
            // Each drawn line of a DrawText is indented under it, with the clip rectangle added
            // when the piece's flags are nonzero.
            return QStringLiteral("  piece %1 %2%3")
                .arg(point(op.x, op.y), quoted(op.text),
                     op.flags != 0 ? QStringLiteral(" clipped ") + rect(op.rect) : QString());
        case Kind::SelectPen:
            // A pen op keeps its style in flags and its width in x.
            return QStringLiteral("pen %1 %2").arg(penName(op.flags)).arg(op.x);
        case Kind::MoveTo:
            return QStringLiteral("moveto %1").arg(point(op.x, op.y));
        case Kind::LineTo:
            return QStringLiteral("lineto %1").arg(point(op.x, op.y));
        case Kind::Rectangle:
            return QStringLiteral("rectangle %1").arg(rect(op.rect));
        case Kind::FrameRect:
            return QStringLiteral("frame %1").arg(rect(op.rect));
        case Kind::FillRect:
            // The grey level of a fill is kept in flags.
            return QStringLiteral("fill %1 grey %2").arg(rect(op.rect)).arg(op.flags);
    }
    // Reached only for a kind value the switch does not list.
    return QStringLiteral("?");
}

}  // namespace

QString dumpPage(const RecordingDeviceContext& page) {
    QString out;
    for (const RecordedOp& op : page.ops()) {
        // Every op line ends with a newline, the last one included.
        out += line(op) + QLatin1Char('\n');
    }
    return out;
}

QString dumpPages(const RecordingPageSink& sink) {
    QString out;
    for (int i = 0; i < sink.pageCount(); ++i) {
        const RecordingDeviceContext& page = sink.page(i);
        // Pages are numbered from 1, only the vertical resolution is shown, and ", landscape" is
        // added for landscape pages.
        out += QStringLiteral("page %1 of %2: %3 x %4 at %5 dpi%6\n")
                   .arg(i + 1)
                   .arg(sink.pageCount())
                   .arg(page.horzRes())
                   .arg(page.vertRes())
                   .arg(page.logPixelsY())
                   .arg(page.isLandscape() ? QStringLiteral(", landscape") : QString());
        out += dumpPage(page);
    }
    return out;
}

}  // namespace ledgerly::golden
