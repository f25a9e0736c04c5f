// Draws the two pictures compiled into the program (src/shell/pictures) and
// saves them as JPEG: the icon, 194 x 259, and the splash picture, 300 x 206.
// Built and run by tools/make-pictures.sh; the results are committed.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

static QImage icon()
{
    QImage image(194, 259, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Three tongues of flame, each a gradient from white-yellow to red.
    const QColor tips[] = {QColor(255, 240, 160), QColor(255, 200, 60), QColor(255, 120, 20)};
    for (int i = 0; i < 3; ++i) {
        const double cx = 60 + i * 37, base = 215, top = 60 + (i % 2) * 30;
        QPainterPath flame;
        flame.moveTo(cx, top);
        flame.cubicTo(cx + 45, top + 60, cx + 40, base - 10, cx, base);
        flame.cubicTo(cx - 40, base - 10, cx - 45, top + 60, cx, top);
        QLinearGradient g(cx, top, cx, base);
        g.setColorAt(0, tips[i]);
        g.setColorAt(1, QColor(200, 20, 0));
        p.fillPath(flame, g);
    }
    p.setPen(QColor(255, 230, 180));
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 225, 194, 30), Qt::AlignCenter, QStringLiteral("Quillory"));
    return image;
}

static QImage splash()
{
    QImage image(300, 206, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wood(0, 0, 300, 206);
    wood.setColorAt(0, QColor(150, 100, 60));
    wood.setColorAt(1, QColor(110, 70, 40));
    p.fillRect(image.rect(), wood);
    // A small stack of blank index cards.
    for (int i = 3; i >= 0; --i) {
        p.setPen(QColor(200, 200, 200));
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(60 + i * 4, 50 + i * 4, 170, 105));
    }
    // A blue ballpoint pen lying across them.
    p.save();
    p.translate(150, 105);
    p.rotate(-20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 170));
    p.drawRoundedRect(QRectF(-95, -6, 170, 12), 5, 5);
    p.setBrush(QColor(190, 190, 200));
    p.drawPolygon(QPolygonF({QPointF(75, -6), QPointF(100, 0), QPointF(75, 6)}));
    p.setBrush(QColor(20, 40, 120));
    p.drawRect(QRectF(-80, -9, 45, 3));
    p.restore();
    return image;
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("src/shell/pictures");
    return icon().save(folder + QStringLiteral("/icon.jpg"), "JPEG", 90)
            && splash().save(folder + QStringLiteral("/splash.jpg"), "JPEG", 90)
        ? 0
        : 1;
}
