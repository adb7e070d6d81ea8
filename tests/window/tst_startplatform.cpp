/*
 * Checks ChooseStartPlatform() against a table of environments and command lines. Each row gives
 * the values of three environment settings, the arguments after the program's name and the
 * platform expected; choice() turns them into the structure and the C-style argument list the
 * function takes. Nothing is read from the real environment, and no application object or display
 * is needed.
 */
#include "StartPlatform.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(StartPlatform)

// Which platform the program starts on: X11 under XWayland, or whatever the user or Qt
// chooses, or none at all.
class TestStartPlatform : public QObject
{
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
};

void TestStartPlatform::choice_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<StartPlatform>("expected");

    const auto none = StartPlatform::NoDisplay;
    const auto qt = StartPlatform::QtChoice;
    const auto xcb = StartPlatform::Xcb;
    const QByteArrayList noArgs;
    // Becomes an empty string in choice(), so the function sees an unset variable and an empty one
    // alike.
    const QByteArray unset;
    const QByteArray x11 = ":0";
    const QByteArray wayland = "wayland-0";
    QTest::newRow("wayland with xwayland") << unset << x11 << wayland << noArgs << xcb;
    QTest::newRow("wayland only") << unset << unset << wayland << noArgs << qt;
    QTest::newRow("x11 only") << unset << x11 << unset << noArgs << qt;
    QTest::newRow("user's QT_QPA_PLATFORM")
        << QByteArray("wayland") << x11 << wayland << noArgs << qt;
    QTest::newRow("-platform given")
        << unset << x11 << wayland << QByteArrayList{"-platform", "wayland"} << qt;
    QTest::newRow("--platform given")
        << unset << x11 << wayland << QByteArrayList{"--platform", "wayland"} << qt;
    QTest::newRow("nothing set") << unset << unset << unset << noArgs << none;
    QTest::newRow("only -platform offscreen")
        << unset << unset << unset << QByteArrayList{"-platform", "offscreen"} << qt;
    QTest::newRow("only QT_QPA_PLATFORM")
        << QByteArray("offscreen") << unset << unset << noArgs << qt;
    // An option that ends the line without a value does not count, so this equals "nothing set".
    QTest::newRow("-platform without its value")
        << unset << unset << unset << QByteArrayList{"-platform"} << none;
    QTest::newRow("only -display")
        << unset << unset << unset << QByteArrayList{"-display", ":1"} << qt;
    // -display names an X display just as the variable does, so the result is that of "wayland
    // with xwayland".
    QTest::newRow("-display under wayland")
        << unset << unset << wayland << QByteArrayList{"-display", ":1"} << xcb;
    QTest::newRow("platform name alone is no option")
        << unset << unset << unset << QByteArrayList{"offscreen"} << none;
}

void TestStartPlatform::choice()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArrayList, args);
    QFETCH(StartPlatform, expected);

    std::vector<const char*> argv{"tolvi-math"};
    for (const QByteArray& arg : args)
        argv.push_back(arg.constData());
    // Argument lists end with a null pointer that the count leaves out: with "-platform" and
    // "wayland" the vector holds four entries and the count passed is 3.
    argv.push_back(nullptr);
    const DisplayEnvironment env{qpa.toStdString(), display.toStdString(), wayland.toStdString()};
    QCOMPARE(ChooseStartPlatform(env, int(argv.size()) - 1, argv.data()), expected);
}

QTEST_APPLESS_MAIN(TestStartPlatform)
#include "tst_startplatform.moc"
