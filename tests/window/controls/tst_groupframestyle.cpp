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

} // namespace

class TestGroupFrameStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // First: once Fusion itself has drawn a frame, the plugins are loaded anyway.
    void drawsTheFrameWithoutImagePlugins();
    void drawsWhatFusionDraws_data();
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
    byStyle.setStyle(GroupFrameStyle::ForApplicationStyle(&owner_));
    QCOMPARE(Shown(byStyle), Shown(byFusion));
}

void TestGroupFrameStyle::leavesOtherStylesAlone()
{
    QApplication::setStyle(QStringLiteral("Windows"));
    QCOMPARE(GroupFrameStyle::ForApplicationStyle(&owner_), nullptr);
}

QTEST_MAIN(TestGroupFrameStyle)
#include "tst_groupframestyle.moc"
