#include "controls/GroupFrameStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QTest>

namespace {

QImage Shown(QGroupBox& box)
{
    box.resize(200, 120);
    return box.grab().toImage();
}

bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// The first row that the frame's top line darkens, down the middle of the box.
int FrameTop(const QImage& shown)
{
    const int x = shown.width() / 2;
    for (int y = 1; y < shown.height(); ++y)
        if (qGray(shown.pixel(x, y)) < qGray(shown.pixel(x, 0)) - 10)
            return y;
    return -1;
}

} // namespace

class TestGroupFrameStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // First: once Fusion itself has drawn a frame, the plugins are loaded anyway.
    void drawsTheFrameWithoutImagePlugins();
    void drawsWhatFusionDraws_data();
    // Fusion's frame, title and check box, with the frame where Qt 6.4 puts it.
    void drawsWhatFusionDraws();
    void leavesOtherStylesAlone();

private:
    QObject owner_;
};

void TestGroupFrameStyle::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestGroupFrameStyle::drawsTheFrameWithoutImagePlugins()
{
    GroupFrameStyle* style = GroupFrameStyle::ForApplicationStyle(&owner_);
    QVERIFY(style);
    QCOMPARE(style->parent(), &owner_);
    QGroupBox box;
    box.setStyle(style);
    const QImage shown = Shown(box);
    QVERIFY(!ImagePluginLoaded());
    // Something of the frame is drawn: not all of the box is the window colour.
    const QRgb ground = shown.pixel(shown.width() / 2, 1);
    bool framed = false;
    for (int x = 0; x < shown.width() && !framed; ++x)
        framed = shown.pixel(x, shown.height() / 2) != ground;
    QVERIFY(framed);
}

void TestGroupFrameStyle::drawsWhatFusionDraws_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("bare") << QString() << false;
    QTest::newRow("titled") << QStringLiteral("得数") << false;
    QTest::newRow("checkable") << QString() << true;
    QTest::newRow("titled, checkable") << QStringLiteral("得数") << true;
}

void TestGroupFrameStyle::drawsWhatFusionDraws()
{
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QGroupBox byFusion(title);
    QGroupBox byStyle(title);
    for (QGroupBox* box : {&byFusion, &byStyle})
        box->setCheckable(checkable);
    GroupFrameStyle* style = GroupFrameStyle::ForApplicationStyle(&owner_);
    byStyle.setStyle(style);
    const QImage fusion = Shown(byFusion);
    const QImage ours = Shown(byStyle);

    // The frame's line, its picture's second row, 3 px below the top, the title or the check
    // box, as on Qt 6.4 (later Fusion puts it a few pixels higher).
    const int below = title.isEmpty() && !checkable
                          ? 0
                          : qMax(style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                                 byStyle.fontMetrics().height());
    QCOMPARE(FrameTop(ours), 3 + below + 1);
    // The title and check box above it, and the frame's sides and bottom, are Fusion's.
    const int above = qMin(FrameTop(ours), FrameTop(fusion));
    QCOMPARE(ours.copy(0, 0, ours.width(), above), fusion.copy(0, 0, ours.width(), above));
    // Where Fusion puts the frame there too (Qt 6.4), every pixel is Fusion's.
    if (FrameTop(fusion) == FrameTop(ours))
        QCOMPARE(ours, fusion);
    const int sides = ours.height() / 2;
    QCOMPARE(ours.copy(0, sides, ours.width(), ours.height() - sides),
             fusion.copy(0, sides, ours.width(), ours.height() - sides));
}

void TestGroupFrameStyle::leavesOtherStylesAlone()
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QCOMPARE(GroupFrameStyle::ForApplicationStyle(&owner_), nullptr);
}

QTEST_MAIN(TestGroupFrameStyle)
#include "tst_groupframestyle.moc"
