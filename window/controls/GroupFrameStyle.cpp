#include "GroupFrameStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <memory>

namespace {

const char* const fusionFrame = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

// The gap between the top of the box, or its title, and its frame, as Fusion left it on Qt 6.4.
constexpr int frameTopMargin = 3;

QPixmap ReadFrame()
{
    QImageReader reader(QString::fromLatin1(fusionFrame), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

GroupFrameStyle* GroupFrameStyle::ForApplicationStyle(QObject* parent)
{
    if (QApplication::style()->name() != QLatin1String("fusion"))
        return nullptr;
    std::unique_ptr<GroupFrameStyle> style(new GroupFrameStyle);
    if (style->frame_.isNull())
        return nullptr;
    style->setParent(parent);
    return style.release();
}

GroupFrameStyle::GroupFrameStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), frame_(ReadFrame())
{
}

void GroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Below the title and check box, or just below the top without, counted from the box's
    // own top: Fusion hands the whole box on Qt 6.4 but only the part below the title on
    // later Qt, and places the frame there a few pixels higher.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool bare = box && !box->isCheckable() && box->title().isEmpty();
    QRect frame = option->rect;
    if (box)
        frame.setTop(box->rect().top());
    frame.setTop(
        frame.top() + frameTopMargin +
        (bare ? 0 : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height())));
    qDrawBorderPixmap(painter, frame, QMargins(6, 6, 6, 6), frame_);
}
