#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QObject;

// Fusion draws a group box's frame from a picture of Qt's that it loads by file name, and
// for that Qt loads every image plugin to ask whether it reads PNG, which then stay resident
// (0.15 to 0.2 MiB). This style draws the same frame from the same picture, read as the PNG
// it is, where Qt 6.4's Fusion puts it on every Qt, and leaves everything else to Fusion.
class GroupFrameStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // A style for the group boxes when the application's style is Fusion, owned by parent;
    // otherwise null, and the group boxes keep the application's style.
    static GroupFrameStyle* ForApplicationStyle(QObject* parent);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    GroupFrameStyle();

    QPixmap frame_;
};
