// Toolbar images and program icons (one per kind and one for the program), drawn in code on a 16 x
// 16 grid and scaled to the size asked.
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "resources/command_table.h"
#include "resources/resources.h"
#include "resources/toolbar_images.h"

namespace ledgerly {

namespace {

// Colours shared by the toolbar images and the program icons.
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kRed(192, 0, 0);
const QColor kGrey(128, 128, 128);

// Draws a sheet filling r with its top-right corner cut 3 units in, outlined with the current pen
// and filled with paper; the two lines draw the fold.
void page(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

// Draws horizontal rules from y0 while y stays at or below y1. lines(p, 5, 11, 5, 12, 1.5) draws
// at 5, 6.5, 8, 9.5 and 11, five rules, while a step of 3 gives 5, 8 and 11, three rules. That is
// all that tells the compact and expanded directory images apart.
void lines(QPainter& p, double x0, double x1, double y0, double y1, double step) {
    for (double y = y0; y <= y1; y += step) {
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
    }
}

// Every point is a fraction of r's size, so the same handset fits the 14 x 11 toolbar box and the
// 12 x 11 box of the telephone icon. The curve's control points rise above r.top, the two ends
// drop to 45% of the height, and the teal body fills 55% to 95% of it.
void handset(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top() + r.height() * 0.2);
    path.cubicTo(r.left() + r.width() * 0.5, r.top() - r.height() * 0.1, r.left() + r.width() * 0.5,
                 r.top() - r.height() * 0.1, r.right(), r.top() + r.height() * 0.2);
    path.lineTo(r.right(), r.top() + r.height() * 0.45);
    path.lineTo(r.right() - r.width() * 0.25, r.top() + r.height() * 0.45);
    path.lineTo(r.right() - r.width() * 0.3, r.top() + r.height() * 0.3);
    path.lineTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.3);
    path.lineTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.45);
    path.lineTo(r.left(), r.top() + r.height() * 0.45);
    path.closeSubpath();
    p.setBrush(kInk);
    p.drawPath(path);
    p.setBrush(kTeal);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55, r.width() * 0.6,
                      r.height() * 0.4));
}

}  // namespace

// ---- toolbar images

namespace images {

// Coordinates ending in .5 centre the 1-unit pen on a pixel row at 16 pixels, and on a pair of
// rows at 32, so outlines stay sharp at both sizes.
void newDocument(QPainter& p) {
    page(p, QRectF(3.5, 1.5, 9, 12));
}

void openDocument(QPainter& p) {
    p.setBrush(kYellow);
    p.drawRect(QRectF(1.5, 4.5, 11, 8));
    p.drawRect(QRectF(1.5, 3.5, 4, 1));
    // The pen changes for the rest of the image, so only the two lines after it are navy and
    // wider.
    p.setPen(QPen(kNavy, 1.5));
    p.drawLine(QPointF(9, 2), QPointF(14, 2));
    p.drawLine(QPointF(14, 2), QPointF(14, 6));
}

void saveDocument(QPainter& p) {
    p.setBrush(kNavy);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 1.5, 8, 5));
    p.setBrush(kGrey);
    p.drawRect(QRectF(4.5, 9.5, 6, 4));
}

void preferences(QPainter& p) {
    p.setBrush(kPaper);
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(2.5, 2.5 + i * 4, 3, 3));
        p.drawLine(QPointF(7.5, 4 + i * 4), QPointF(13.5, 4 + i * 4));
    }
    p.setPen(QPen(kRed, 1.5));
    p.drawLine(QPointF(3, 4), QPointF(4, 5.5));
    p.drawLine(QPointF(4, 5.5), QPointF(6, 2));
}

// Text sizes are in grid units: the painter's scale turns pixel size 13 into 26 pixels on the
// 32-pixel icon.
void setFont(QPainter& p) {
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kNavy);
    p.drawText(QRectF(0, 0, 9, 15), Qt::AlignCenter, QStringLiteral("A"));
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(kRed);
    p.drawText(QRectF(8, 4, 8, 11), Qt::AlignCenter, QStringLiteral("a"));
}

void dialSettings(QPainter& p) {
    handset(p, QRectF(1, 3, 14, 11));
}

void merge(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 5, 6));
    p.drawRect(QRectF(9.5, 1.5, 5, 6));
    p.setPen(QPen(kTeal, 1.5));
    p.drawLine(QPointF(4, 8), QPointF(8, 12));
    p.drawLine(QPointF(12, 8), QPointF(8, 12));
    p.drawLine(QPointF(8, 12), QPointF(8, 14.5));
}

void compactDirectory(QPainter& p) {
    page(p, QRectF(3.5, 1.5, 9, 12));
    lines(p, 5, 11, 5, 12, 1.5);
}

void expandDirectory(QPainter& p) {
    page(p, QRectF(3.5, 1.5, 9, 12));
    lines(p, 5, 11, 5, 12, 3);
}

void labels(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 8), 2, 2);
    lines(p, 3.5, 10, 6, 9.5, 2);
}

void envelopes(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawLine(QPointF(1.5, 3.5), QPointF(8, 8.5));
    p.drawLine(QPointF(8, 8.5), QPointF(14.5, 3.5));
}

void rolodex(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 4.5, 13, 8));
    p.setBrush(kGrey);
    p.drawEllipse(QRectF(4, 2, 2, 4));
    p.drawEllipse(QRectF(10, 2, 2, 4));
    lines(p, 3.5, 12.5, 8, 11, 1.5);
}

void about(QPainter& p) {
    p.setBrush(kNavy);
    p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kPaper);
    p.drawText(QRectF(1.5, 1.5, 12, 12), Qt::AlignCenter, QStringLiteral("i"));
}

void contextHelp(QPainter& p) {
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 11);
    arrow.lineTo(3.5, 8.5);
    arrow.lineTo(5.5, 13);
    arrow.lineTo(7, 12.3);
    arrow.lineTo(5, 8);
    arrow.lineTo(8, 8);
    arrow.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(arrow);
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kNavy);
    p.drawText(QRectF(8, 1, 8, 12), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace images

// ---- program icons

namespace {

// Chooses the picture by iconId; any id other than the four kinds, res::MainFrameId included, gets
// the ledger. The 0.8 pen is thinner than the 1.0 pen the toolbar images get, and the glossary's
// label is drawn with it too, since drawText uses the pen.
void drawProgramIcon(QPainter& p, int iconId) {
    p.setPen(QPen(kInk, 0.8));
    switch (iconId) {
        case res::TextKindId:
            page(p, QRectF(2.5, 0.5, 11, 15));
            lines(p, 4.5, 11.5, 5, 13.5, 2);
            break;
        case res::TelephonesKindId:
            p.setBrush(kYellow);
            p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
            handset(p, QRectF(2, 3, 12, 11));
            break;
        case res::GlossariesKindId: {
            p.setBrush(kTeal);
            p.drawRect(QRectF(2.5, 0.5, 11, 15));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 2.5, 7, 4));
            QFont f(QStringLiteral("Serif"));
            f.setPixelSize(4);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(4.5, 2.5, 7, 4), Qt::AlignCenter, QStringLiteral("A-Z"));
            break;
        }
        case res::RemindersKindId:
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 13, 12));
            p.setBrush(kRed);
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            p.setBrush(kInk);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 4; ++c) {
                    p.drawRect(QRectF(3 + c * 3, 7 + r * 2.5, 1.2, 1.2));
                }
            }
            break;
        default:  // the program (res::MainFrameId): a ledger
            p.setBrush(kNavy);
            p.drawRect(QRectF(1.5, 0.5, 13, 15));
            p.setBrush(kPaper);
            p.drawRect(QRectF(3.5, 2.5, 9, 11));
            p.setPen(QPen(kRed, 0.6));
            p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 13.5));
            p.setPen(QPen(kTeal, 0.6));
            lines(p, 3.5, 12.5, 4.5, 12.5, 2);
            p.setPen(QPen(kYellow, 1));
            p.drawLine(QPointF(1.5, 8), QPointF(3.5, 8));
            break;
    }
}

// Makes a size x size pixmap and clears it to transparent, so undrawn parts let the background
// show. It then scales the painter so the 16-unit grid fills the pixmap: size 32 gives a scale of
// 2, and size 48 a scale of 3.
QPixmap render(int size, const std::function<void(QPainter&)>& draw) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return pm;
}

}  // namespace

// An unknown id, or a command with no image, yields a null QIcon. Otherwise the image is drawn at
// 16 and 32 pixels, each time after the pen is reset to the 1-unit ink line the images start from,
// so the icon can pick the nearer size.
QIcon toolbarIcon(int commandId) {
    const CommandSpec* command = findCommand(commandId);
    if (command == nullptr || command->image == nullptr) {
        return {};
    }
    QIcon icon;
    for (int size : {16, 32}) {
        // The lambda captures the pointer, which points into the static command table.
        icon.addPixmap(render(size, [command](QPainter& p) {
            p.setPen(QPen(kInk, 1.0));
            command->image(p);
        }));
    }
    return icon;
}

// One pixmap of any size, for callers that want a single bitmap rather than a QIcon.
QPixmap programIconPixmap(int iconId, int size) {
    return render(size, [iconId](QPainter& p) { drawProgramIcon(p, iconId); });
}

// Three sizes, 16, 32 and 48, each drawn afresh from the grid rather than scaled from another
// pixmap.
QIcon programIcon(int iconId) {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addPixmap(programIconPixmap(iconId, size));
    }
    return icon;
}

}  // namespace ledgerly
