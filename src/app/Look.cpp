/*
 * Sets up the application's look and paints its emblem. apply installs the font substitutions,
 * puts a proxy style over Fusion, then sets a light palette and the application font. The proxy
 * changes three things: '*' as the password character, the two toolbar extension icons it paints
 * itself, and the group box frame. logo paints the emblem into a transparent square pixmap of any
 * size.
 */
#include "app/Look.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class GudarinStyle : public QProxyStyle {
public:
    // The proxy wraps a Fusion style made by the factory, so every hint, icon and primitive not
    // handled below falls through to Fusion.
    GudarinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // The character goes back as its int code; a QLineEdit in Password mode shows one per
        // typed character.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // The menu bar's overflow button, which the menu bar asks for when it is
    // made: drawn here, so that the window's start does not read the
    // built-in icon files (which loads every image format plugin).
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // The icon is a 10x10 transparent square with two chevrons at x 1.5 and 5.5, each running
        // (x,2) to (x+3,5) to (x,8): two arrows 3 px deep pointing right.
        QPixmap pm(10, 10);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x1F, 0x29, 0x33), 1.4));
        // For the vertical button, rotate(90) then translate(10,0) maps (x,y) to (10-y, x). The
        // first chevron's tip (4.5,5) lands at (5,4.5) and its ends at y 1.5, so the same strokes
        // point down within the same square.
        if (icon == SP_ToolBarVerticalExtensionButton) {
            p.translate(10, 0);
            p.rotate(90);
        }
        for (const qreal x : {1.5, 5.5})
            p.drawPolyline(QPolygonF({QPointF(x, 2), QPointF(x + 3, 5), QPointF(x, 8)}));
        return QIcon(pm);
    }

    // The frame of a group box, which the style would draw from an image
    // file (read through the image format plugins, on the login card's
    // first paint): the same rounded frame drawn here, below the title.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The title band is the larger of the radio indicator height and the font's line height,
        // but only when the box is checkable or has a title; otherwise the frame starts at the
        // top.
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const int titled =
            box && (box->isCheckable() || !box->title().isEmpty())
                ? qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height())
                : 0;
        // The frame starts 3 px below the title band. The half-pixel inset puts the 1 px
        // antialiased pen on pixel centres. With titled 17 on a 291x329 rect, the frame is (0.5,
        // 20.5, 290 x 308).
        const QRectF frame = QRectF(option->rect.adjusted(0, titled + 3, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
        // save and restore hand the painter back with its pen, brush and render hints as the
        // caller left them.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Both colours come from the option's window colour, so the frame follows the palette set
        // in apply: a border 25% darker and a fill only 2% darker.
        painter->setPen(option->palette.window().color().darker(125));
        painter->setBrush(option->palette.window().color().darker(102));
        painter->drawRoundedRect(frame, 2, 2);
        painter->restore();
    }
};

} // namespace

namespace Look {

void apply(QApplication& app)
{
    // The substitutions go in before the application font is set at the end, so the font named
    // there can map to an installed equivalent.
    Fonts::installSubstitutions();
    // QApplication takes ownership of the style object.
    app.setStyle(new GudarinStyle);

    // A light slate palette.
    QPalette p;
    const QColor window(0xEE, 0xF1, 0xF4);
    const QColor base(0xFF, 0xFF, 0xFF);
    const QColor text(0x1F, 0x29, 0x33);
    const QColor accent(0x3E, 0x6A, 0x8C);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF7, 0xF9));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xE4, 0xE8, 0xEC));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x94, 0x9E));
    // setColor without a group sets all three groups. These three lines come after, so they
    // override only the Disabled group's text roles and greyed-out widgets read dimmer.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9A, 0xA2, 0xAA));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9A, 0xA2, 0xAA));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0xA2, 0xAA));
    app.setPalette(p);

    app.setFont(Fonts::make(QStringLiteral("Segoe UI"), 13));
}

QPixmap logo(int size)
{
    // Every coordinate is a fraction of size, so the emblem scales. At 84 px the shield is inset
    // 3.36 px with a 15.12 px corner radius.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    // rounded shield in slate blue
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(0x4F, 0x7E, 0xA3));
    g.setColorAt(1, QColor(0x2D, 0x4E, 0x69));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.18, s * 0.18);

    // white cross
    p.setBrush(Qt::white);
    // The arm is 0.16 of size; two bars 0.6 of size long, centred on the middle, form the cross.
    // At 84 px that is 13.44 by 50.4 px.
    const qreal arm = s * 0.16;
    p.drawRoundedRect(QRectF(s / 2 - arm / 2, s * 0.2, arm, s * 0.6), arm * 0.2, arm * 0.2);
    p.drawRoundedRect(QRectF(s * 0.2, s / 2 - arm / 2, s * 0.6, arm), arm * 0.2, arm * 0.2);

    // a capsule across the lower right corner
    p.save();
    // The origin moves to the capsule's centre at 70% and 72% of size, tilted 40 degrees; cap is
    // laid out around that origin.
    p.translate(s * 0.70, s * 0.72);
    p.rotate(-40);
    const QRectF cap(-s * 0.17, -s * 0.065, s * 0.34, s * 0.13);
    QPainterPath left, right;
    left.addRoundedRect(cap, cap.height() / 2, cap.height() / 2);
    p.setBrush(QColor(0xF2, 0xB1, 0x34));
    // The outline is 2% of size but never under 1 px; at 84 px that is 1.68 px.
    p.setPen(QPen(Qt::white, qMax<qreal>(1, s * 0.02)));
    p.drawPath(left);
    // The clip keeps x from 0 to half the capsule's width, its right half in the rotated frame.
    // The first pass paints the whole capsule; the second repaints only that half in the second
    // colour.
    p.setClipRect(QRectF(0, cap.top(), cap.width() / 2, cap.height()));
    p.setBrush(QColor(0xE0, 0x5A, 0x47));
    p.drawPath(left);
    // restore drops the rotation, translation and clip before the pixmap is returned.
    p.restore();
    return pm;
}

} // namespace Look
