/*
 * Paints icons in code and hands them out by key. toolbarIcon looks the key up in a table of
 * drawing functions; on the first request paintIcon runs that function once per pixel size, and
 * the finished icon stays in a static cache. The drawing functions know nothing of sizes: they
 * rely on the scale, pen and empty brush that paintIcon sets before each run. Pixmaps need the GUI
 * application object, so ask for icons only once it exists, and from the GUI thread.
 */
#include "shell/toolbaricons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <QHash>

#include <cmath>
#include <functional>

namespace {

// The shared palette: kInk is the default pen and the fill of solid shapes, kTint the light fill,
// kAccent the ticks of the checklist.
const QColor kInk(0x1f, 0x4e, 0x79);
const QColor kTint(0xd6, 0xe6, 0xf5);
const QColor kAccent(0x2e, 0x8b, 0x57);

using Drawing = std::function<void(QPainter &)>;

// Every drawing works on a 32 x 32 canvas.
QIcon paintIcon(const Drawing &draw)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined pixels, so without this fill the background would not be
        // transparent.
        pixmap.fill(Qt::transparent);
        // Each size gets a fresh painter, so a drawing may change the pen and brush without
        // putting them back.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps canvas units to pixels, pen width included: at size 16 the factor is 0.5 and the
        // 2.2 pen comes out 1.1 pixels wide, at 64 it is 4.4.
        p.scale(size / 32.0, size / 32.0);
        QPen pen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        draw(p);
        // Painting has to end before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Draws text centred in box, in the colour of the current pen. The size is set in pixels, which
// here are canvas units, so the letter scales with the shapes around it and does not depend on the
// screen's DPI.
void glyph(QPainter &p, const QRectF &box, const QString &text, int pixelSize)
{
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

QPolygonF triangle(QPointF a, QPointF b, QPointF c)
{
    QPolygonF poly;
    poly << a << b << c;
    return poly;
}

void drawHelp(QPainter &p)
{
    p.setBrush(kTint);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    glyph(p, QRectF(4, 4, 24, 24), QStringLiteral("?"), 17);
}

void drawPrint(QPainter &p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 8));
    p.setBrush(kTint);
    p.drawRoundedRect(QRectF(4, 11, 24, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 18, 14, 10));
    p.drawLine(QPointF(12, 22), QPointF(20, 22));
    p.drawLine(QPointF(12, 25), QPointF(18, 25));
}

void drawStar(QPainter &p)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between radius 13 and 5.5. Since y grows
        // downwards, starting at -90 degrees puts the first point on top, at (16, 4). The two
        // lowest points reach only y = 27.5, so a centre at y = 17 keeps the star near the middle
        // of the canvas.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2 == 0) ? 13.0 : 5.5;
        star << QPointF(16 + r * std::cos(angle), 17 + r * std::sin(angle));
    }
    p.setBrush(QColor(0xf6, 0xd3, 0x65));
    p.drawPolygon(star);
}

void drawBubbles(QPainter &p)
{
    // The back bubble is painted first so that the front one covers its corner.
    QPainterPath back;
    back.addRoundedRect(QRectF(12, 4, 17, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawPath(back);
    QPainterPath front;
    front.addRoundedRect(QRectF(3, 11, 18, 12), 3, 3);
    front.moveTo(7, 23);
    front.lineTo(6, 28);
    front.lineTo(12, 23);
    p.setBrush(kTint);
    // Merges the box and its tail into one outline; otherwise the bottom edge of the box would be
    // stroked across the root of the tail.
    p.drawPath(front.simplified());
}

void drawTag(QPainter &p)
{
    QPainterPath tag;
    tag.moveTo(4, 6);
    tag.lineTo(15, 6);
    tag.lineTo(28, 19);
    tag.lineTo(19, 28);
    tag.lineTo(4, 15);
    tag.closeSubpath();
    p.setBrush(kTint);
    p.drawPath(tag);
    // The hole is a white dot painted over the tag, not a gap through which the toolbar shows.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 12), 2.2, 2.2);
}

void drawNotes(QPainter &p)
{
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5, 4, 17, 23), 2, 2);
    p.drawLine(QPointF(9, 10), QPointF(18, 10));
    p.drawLine(QPointF(9, 15), QPointF(15, 15));
    // The pencil comes last because it lies over the right edge of the sheet.
    QPainterPath pencil;
    pencil.moveTo(27, 11);
    pencil.lineTo(30, 14);
    pencil.lineTo(19, 25);
    pencil.lineTo(15, 26);
    pencil.lineTo(16, 22);
    pencil.closeSubpath();
    p.setBrush(QColor(0xf6, 0xd3, 0x65));
    p.drawPath(pencil);
}

void drawChecklist(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        // Rows at y = 8, 16 and 24; each tick reaches 2.5 units above and below its row. The pen
        // is set twice per row because tick and line differ in colour.
        const double y = 8 + i * 8;
        p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(4, y) << QPointF(6.5, y + 2.5) << QPointF(10.5, y - 2.5));
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, y), QPointF(28, y));
    }
}

void drawIndex(QPainter &p)
{
    for (int i = 0; i < 4; ++i) {
        const double y = 7 + i * 6;
        p.setBrush(kInk);
        p.drawEllipse(QPointF(6, y), 1.3, 1.3);
        p.setBrush(Qt::NoBrush);
        // Odd rows end at x = 22 and even ones at 27, which gives the ragged edge of a text list.
        p.drawLine(QPointF(11, y), QPointF(i % 2 ? 22 : 27, y));
    }
}

void drawBulb(QPainter &p)
{
    QPainterPath bulb;
    // The curves run from the left of the neck over the top to its right side; closing the path
    // adds the straight edge at y = 21. The two lines below form the socket.
    bulb.moveTo(12, 21);
    bulb.cubicTo(12, 17, 6, 15, 6, 11);
    bulb.cubicTo(6, 5.5, 10.5, 2.5, 16, 2.5);
    bulb.cubicTo(21.5, 2.5, 26, 5.5, 26, 11);
    bulb.cubicTo(26, 15, 20, 17, 20, 21);
    bulb.closeSubpath();
    p.setBrush(QColor(0xfb, 0xe7, 0x9a));
    p.drawPath(bulb);
    p.drawLine(QPointF(12, 25), QPointF(20, 25));
    p.drawLine(QPointF(13.5, 29), QPointF(18.5, 29));
}

void drawPause(QPainter &p)
{
    p.setBrush(kTint);
    p.drawRoundedRect(QRectF(8, 6, 5, 20), 1.5, 1.5);
    p.drawRoundedRect(QRectF(19, 6, 5, 20), 1.5, 1.5);
}

void drawFirst(QPainter &p)
{
    // drawLast is this picture mirrored about x = 16 (8 becomes 24, 12 becomes 20), and drawNext
    // mirrors drawPrior the same way, so change them in pairs.
    p.setBrush(kInk);
    p.drawLine(QPointF(8, 7), QPointF(8, 25));
    p.drawPolygon(triangle(QPointF(25, 7), QPointF(25, 25), QPointF(12, 16)));
}

void drawPrior(QPainter &p)
{
    p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF() << QPointF(20, 6) << QPointF(10, 16) << QPointF(20, 26));
}

void drawNext(QPainter &p)
{
    p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF() << QPointF(12, 6) << QPointF(22, 16) << QPointF(12, 26));
}

void drawLast(QPainter &p)
{
    p.setBrush(kInk);
    p.drawLine(QPointF(24, 7), QPointF(24, 25));
    p.drawPolygon(triangle(QPointF(7, 7), QPointF(7, 25), QPointF(20, 16)));
}

void drawExhibit(QPainter &p)
{
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 6, 26, 20), 2, 2);
    p.setBrush(kTint);
    p.drawPolygon(QPolygonF() << QPointF(6, 23) << QPointF(13, 14) << QPointF(18, 20) << QPointF(21, 17)
                              << QPointF(26, 23));
    p.setBrush(QColor(0xf6, 0xd3, 0x65));
    p.drawEllipse(QPointF(22, 11), 2.3, 2.3);
}

void drawQuestion(QPainter &p)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(4, 4, 24, 18), 4, 4);
    bubble.moveTo(9, 22);
    bubble.lineTo(8, 28);
    bubble.lineTo(15, 22);
    p.setBrush(kTint);
    p.drawPath(bubble.simplified());
    glyph(p, QRectF(4, 4, 24, 18), QStringLiteral("?"), 14);
}

void drawResult(QPainter &p)
{
    p.drawLine(QPointF(4, 27), QPointF(28, 27));
    p.setBrush(kTint);
    // In all three bars top plus height is 27, the y of the base line: 17 + 10, 9 + 18, 13 + 14.
    p.drawRect(QRectF(6, 17, 5, 10));
    p.setBrush(QColor(0xb7, 0xdf, 0xc4));
    p.drawRect(QRectF(13.5, 9, 5, 18));
    p.setBrush(kTint);
    p.drawRect(QRectF(21, 13, 5, 14));
}

void drawItemReview(QPainter &p)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Colours three of the nine cells: (0, 0), (1, 2) and (2, 1), where row plus column is
            // 0 or 3.
            p.setBrush((r + c) % 3 == 0 ? QColor(0xb7, 0xdf, 0xc4) : QColor(Qt::white));
            p.drawRoundedRect(QRectF(4 + c * 8.5, 4 + r * 8.5, 6.5, 6.5), 1.2, 1.2);
        }
    }
}

void drawBook(QPainter &p)
{
    QPainterPath left;
    left.moveTo(16, 8);
    left.cubicTo(12, 5, 7, 5, 3, 7);
    left.lineTo(3, 26);
    left.cubicTo(7, 24, 12, 24, 16, 27);
    // Closing each page draws the spine from (16, 27) back to (16, 8), an edge both pages share.
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(16, 8);
    right.cubicTo(20, 5, 25, 5, 29, 7);
    right.lineTo(29, 26);
    right.cubicTo(25, 24, 20, 24, 16, 27);
    right.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(left);
    p.setBrush(kTint);
    p.drawPath(right);
}

void drawStart(QPainter &p)
{
    p.setBrush(QColor(0xb7, 0xdf, 0xc4));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setBrush(kInk);
    p.drawPolygon(triangle(QPointF(13, 10), QPointF(13, 22), QPointF(23, 16)));
}

void drawClose(QPainter &p)
{
    p.setBrush(QColor(0xf7, 0xd4, 0xd4));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(QPen(QColor(0x9b, 0x1c, 0x1c), 2.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void drawApplication(QPainter &p)
{
    // Without a pen the square has no outline; the tick then needs its own white pen.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF() << QPointF(8, 16.5) << QPointF(13.5, 22) << QPointF(24, 10));
}

} // namespace

QIcon toolbarIcon(const QString &picture)
{
    // The keys are not the names of the drawings: "mynotes" is the sheet with a pencil, "notes"
    // the open book, "feedback" the star. A new picture needs a drawing function and a row here.
    static const QHash<QString, Drawing> drawings = {
        {QStringLiteral("help"), drawHelp},           {QStringLiteral("print"), drawPrint},
        {QStringLiteral("feedback"), drawStar},       {QStringLiteral("parlwise"), drawBubbles},
        {QStringLiteral("tag"), drawTag},             {QStringLiteral("mynotes"), drawNotes},
        {QStringLiteral("review"), drawChecklist},    {QStringLiteral("notesindex"), drawIndex},
        {QStringLiteral("learn"), drawBulb},          {QStringLiteral("pause"), drawPause},
        {QStringLiteral("first"), drawFirst},         {QStringLiteral("prior"), drawPrior},
        {QStringLiteral("next"), drawNext},           {QStringLiteral("last"), drawLast},
        {QStringLiteral("exhibit"), drawExhibit},     {QStringLiteral("question"), drawQuestion},
        {QStringLiteral("result"), drawResult},       {QStringLiteral("itemreview"), drawItemReview},
        {QStringLiteral("notes"), drawBook},          {QStringLiteral("starttest"), drawStart},
        {QStringLiteral("close"), drawClose},
    };
    static QHash<QString, QIcon> cache;
    const auto found = drawings.constFind(picture);
    // Unknown keys leave before the cache is touched, so it never holds more icons than the table
    // has rows.
    if (found == drawings.constEnd())
        return QIcon();
    auto cached = cache.find(picture);
    if (cached == cache.end())
        cached = cache.insert(picture, paintIcon(*found));
    return *cached;
}

QIcon applicationIcon()
{
    // Painted on the first call rather than during static initialisation, when no application
    // object exists yet.
    static const QIcon icon = paintIcon(drawApplication);
    return icon;
}
