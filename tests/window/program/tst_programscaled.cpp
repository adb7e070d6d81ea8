/*
 * Launches the program once per scale and compares what is on screen, pixel by pixel, with the
 * pictures that the resource lookup gives for that scale. Start sets the desktop's dpi and the
 * ratio by which design coordinates are turned into device pixels, so it comes before any click or
 * comparison. The test then goes through three screens, started, question and picked, each taken
 * once it differs from the one before in the area of interest. BestMatch scores a picture against
 * a screen, and the limits on its mean and worst error decide the result.
 */
#include "ResourceLookup.h"
#include "VirtualDesktop.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

// The real program on a desktop scaled to 150 % and 200 % as X11 desktops scale it
// (Xft.dpi in the root window's RESOURCE_MANAGER): every picture on screen is the one made
// for the scale, and the window manager gets icons large enough for it.
namespace {

// At 100 %; the client area is expected to be 819 x 543 at 150 % and 1092 x 724 at 200 %.
const QSize designSize(546, 362);
// Design places in the window's client area, as tst_program has them at 100 %.
const QPoint firstMark(1 + 34, 42);
const QPoint backgroundAt(1, 42);
const QPoint feedbackAt(344, 201);
const QRect newQuestionButton(441 + 1 + 10, 41 + 271 + 3, 85, 41);
constexpr int startTimeoutMs = 10000;

// The centre of choice `i` in design pixels: choice 0 is at y = 42 + 1 + 18 + 20 = 81, and each
// next one is 41 lower.
QPoint Choice(int i)
{
    return {460, 42 + 1 + 18 + 41 * i + 20};
}

// The picture as it shows over `under`: premultiplied colour plus what its alpha lets through.
QRgb Over(QRgb premultiplied, QRgb under)
{
    // For example, a premultiplied red of 128 with alpha 128 over a red of 200 gives 128 + 200 *
    // 127 / 255 = 227. A premultiplied channel is never above its alpha, so the sum stays within
    // 255.
    const int a = qAlpha(premultiplied);
    const auto channel = [&](int over, int below) { return over + below * (255 - a) / 255; };
    return qRgb(channel(qRed(premultiplied), qRed(under)),
                channel(qGreen(premultiplied), qGreen(under)),
                channel(qBlue(premultiplied), qBlue(under)));
}

// Errors are differences per colour channel, from 0 to 255. The mean starts at the largest double,
// so the first place measured replaces it, and a picture that could be measured nowhere fails
// every limit.
struct Match
{
    double meanError = std::numeric_limits<double>::max();
    int worstError = 0;
    QPoint at;
};

// How closely `picture`, drawn over `under`, shows in `screen` near `at` (device pixels),
// over the pixels that are not wholly see-through:
// a fractional scale places widgets half a pixel either way, so the best of the nearby places.
Match BestMatch(const QImage& screen, const QImage& under, const QImage& picture, QPoint at,
                int reach = 1)
{
    // Over expects premultiplied colours. `under` is read at screen positions, so it has to be as
    // large as `screen`.
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Match best;
    // A reach of 1 tries nine places around `at`, a reach of 0 only `at` itself.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint origin = at + QPoint(dx, dy);
            // Keeps the pixel reads below inside the screen. A null picture is skipped here as
            // well, because QRect does not count an empty rectangle as contained.
            if (!screen.rect().contains(QRect(origin, picture.size())))
                continue;
            double sum = 0;
            int worst = 0;
            int counted = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    // Only the picture itself, not what shows through it.
                    if (qAlpha(premultiplied.pixel(x, y)) == 0)
                        continue;
                    ++counted;
                    const QPoint p = origin + QPoint(x, y);
                    const QRgb expected = Over(premultiplied.pixel(x, y), under.pixel(p));
                    const QRgb shown = screen.pixel(p);
                    for (const int e : {std::abs(qRed(expected) - qRed(shown)),
                                        std::abs(qGreen(expected) - qGreen(shown)),
                                        std::abs(qBlue(expected) - qBlue(shown))}) {
                        sum += e;
                        worst = std::max(worst, e);
                    }
                }
            // Three channels were added up per counted pixel; the max keeps a wholly see-through
            // picture from dividing by zero.
            const double mean = sum / (3.0 * std::max(counted, 1));
            // The place is chosen by its mean alone, so the worst error reported is the one at
            // that place, not the smallest found.
            if (mean < best.meanError)
                best = {mean, worst, origin};
        }
    return best;
}

QString Describe(const Match& m)
{
    return QString("mean error %1, worst %2 at %3,%4")
        .arg(m.meanError)
        .arg(m.worstError)
        .arg(m.at.x())
        .arg(m.at.y());
}

} // namespace

class TestProgramScaled : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void picturesAreTheOnesMadeForTheScale_data();
    void picturesAreTheOnesMadeForTheScale();

private:
    bool Start(int dpi, QString& why);
    // Rounds to the nearest device pixel: the first mark at (35, 42) becomes (52.5, 63) at 150 %
    // and so (53, 63). The program may round the other way, which the reach of BestMatch allows
    // for.
    QPoint Device(QPoint design) const { return (QPointF(design) * ratio_).toPoint(); }
    bool Click(QPoint design);
    // The client area once it has stopped changing and differs from `before` in `area`.
    QImage Screen(const QString& name, const QImage& before = {}, const QRect& area = {});
    QList<int> WindowIconSizes();

    // One desktop serves all rows, while the members below are set anew by Start for each.
    VirtualDesktop desktop_;
    QProcess program_;
    QString window_;
    WindowPlace place_;
    qreal ratio_ = 1;
};

void TestProgramScaled::initTestCase()
{
    const QString missing = VirtualDesktop::MissingTools();
    if (!missing.isEmpty())
        QSKIP(qPrintable("not installed: " + missing));
    QString why;
    QVERIFY2(desktop_.Start(why), qPrintable(why));
}

// Qt Test calls this after every data row, also a failed one. The next row starts the same
// QProcess again, which it can do only once the old program has ended.
void TestProgramScaled::cleanup()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(2000);
    }
}

void TestProgramScaled::cleanupTestCase()
{
    cleanup();
}

bool TestProgramScaled::Start(int dpi, QString& why)
{
    // 96 dpi is 100 %, so 144 gives 1.5 and 192 gives 2.
    ratio_ = dpi / 96.0;
    // As a desktop sets it before the program starts.
    if (!desktop_.Run("xprop", {"-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                                QString("Xft.dpi:\t%1\n").arg(dpi)})) {
        why = "could not set Xft.dpi";
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt would take its scale or font dpi from these if the tester's environment had them, and the
    // rows would no longer test what Xft.dpi does.
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        env.remove(name);
    return desktop_.StartShown(program_, TOLVI_PROGRAM, env, window_, place_, why, startTimeoutMs);
}

bool TestProgramScaled::Click(QPoint design)
{
    // xdotool counts from the window's own corner in device pixels, so the point is scaled but the
    // window's place on the screen is not added.
    const QPoint at = Device(design);
    return desktop_.Run("xdotool", {"mousemove", "--window", window_, QString::number(at.x()),
                                    QString::number(at.y()), "click", "1"});
}

QImage TestProgramScaled::Screen(const QString& name, const QImage& before, const QRect& area)
{
    // Without `before` every shot is ready and only standing still counts. `area` is in device
    // pixels within the client area.
    return desktop_.SteadyScreenshot(QStringLiteral(TOLVI_SCREENS_DIR "/%1.png").arg(name),
                                     place_.client, [&](const QImage& client) {
                                         return before.isNull() ||
                                                client.copy(area) != before.copy(area);
                                     });
}

QList<int> TestProgramScaled::WindowIconSizes()
{
    QString icons;
    // A failed call leaves the list empty, which the caller treats as a failure.
    desktop_.Run("xprop", {"-id", window_, "_NET_WM_ICON"}, &icons);
    QList<int> sizes;
    const QRegularExpression size("Icon \\((\\d+) x (\\d+)\\)");
    for (auto it = size.globalMatch(icons); it.hasNext();)
        sizes << it.next().captured(1).toInt();
    return sizes;
}

void TestProgramScaled::picturesAreTheOnesMadeForTheScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("150 %") << 144;
    QTest::newRow("200 %") << 192;
}

void TestProgramScaled::picturesAreTheOnesMadeForTheScale()
{
    QFETCH(int, dpi);
    QString why;
    QVERIFY2(Start(dpi, why), qPrintable(why));
    // 150 or 200; it starts the screenshot names, so one row does not overwrite those of the
    // other.
    const QString scale = QString::number(dpi * 100 / 96);
    QCOMPARE(place_.client.size(), (QSizeF(designSize) * ratio_).toSize());

    // The window manager gets icons for the scale: 64 pixels at 200 %.
    const QList<int> icons = WindowIconSizes();
    QStringList sizes;
    for (const int size : icons)
        sizes << QString::number(size);
    // At 150 % the largest icon has to be at least 48 pixels wide. The check for an empty list
    // comes first because max_element would then return end().
    QVERIFY2(!icons.isEmpty() && *std::max_element(icons.begin(), icons.end()) >= 32 * ratio_,
             qPrintable("icons of " + sizes.join(", ") + " pixels"));

    using resources::Picture;
    QImage blank(place_.client.size(), QImage::Format_RGB32);
    blank.fill(Qt::black); // under opaque pictures
    const QImage started = Screen(scale + "-started");
    // Background, glyph: nothing stands on the sky of the strip before the first question.
    const QImage background = resources::SharpPicture(Picture::Background, {439, 319}, ratio_);
    QVERIFY(!background.isNull());
    // The top 60 design pixels, which are 90 rows at 150 % and 120 at 200 %.
    const QImage sky = background.copy(0, 0, background.width(), int(60 * ratio_));
    const Match backgroundMatch = BestMatch(started, blank, sky, Device(backgroundAt));
    QVERIFY2(backgroundMatch.meanError < 1.5,
             qPrintable("background: " + Describe(backgroundMatch)));
    qInfo("%s at %d dpi: %s", "background", dpi, qPrintable(Describe(backgroundMatch)));

    const QImage glyph = resources::SharpPicture(Picture::Glyph, {24, 24}, ratio_);
    const QRect button(Device(newQuestionButton.topLeft()),
                       Device(newQuestionButton.bottomRight()));
    // Taken four pixels in from the button's corner, and used as the one colour under the whole
    // glyph.
    const QColor face = started.pixelColor(button.topLeft() + QPoint(4, 4));
    QImage onFace(started.size(), QImage::Format_RGB32);
    onFace.fill(face);
    Match glyphMatch;
    // The glyph has no design place to start from, so every position that fits in the left half of
    // the button is tried, each with a reach of 0. A null glyph matches nowhere and fails the
    // check below.
    for (int y = button.top(); y + glyph.height() <= button.bottom(); ++y)
        for (int x = button.left(); x + glyph.width() <= button.left() + button.width() / 2; ++x) {
            const Match m = BestMatch(started, onFace, glyph, {x, y}, 0);
            if (m.meanError < glyphMatch.meanError)
                glyphMatch = m;
        }
    QVERIFY2(glyphMatch.meanError < 2 && glyphMatch.worstError <= 24,
             qPrintable("glyph: " + Describe(glyphMatch)));
    qInfo("%s at %d dpi: %s", "glyph", dpi, qPrintable(Describe(glyphMatch)));

    // The light bulbs of the first question.
    QVERIFY(Click(newQuestionButton.center()));
    const QRect markArea(Device(firstMark), QSize(int(26 * ratio_), int(32 * ratio_)));
    // Waits for a change within the first mark, so a shot taken before the click took effect is
    // not accepted early.
    const QImage question = Screen(scale + "-question", started, markArea);
    const QImage bulb = resources::SharpPicture(Picture::Light, {26, 32}, ratio_);
    QVERIFY(!bulb.isNull());
    const Match bulbMatch = BestMatch(question, blank, bulb, Device(firstMark));
    QVERIFY2(bulbMatch.meanError < 1.5 && bulbMatch.worstError <= 48,
             qPrintable("bulb: " + Describe(bulbMatch)));
    qInfo("%s at %d dpi: %s", "bulb", dpi, qPrintable(Describe(bulbMatch)));
    // Not the 1x bulb enlarged, as it was.
    const QImage enlarged = resources::LoadBitmapFile("light", "bmp")
                                .scaled(bulb.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const Match enlargedMatch = BestMatch(question, blank, enlarged, Device(firstMark));
    // The bulb made for the scale has to win clearly: if its mean error is 0.5, the enlarged one
    // must be above 2. The added 1 demands a gap even when the bulb fits exactly.
    QVERIFY2(enlargedMatch.meanError > 2 * bulbMatch.meanError + 1,
             qPrintable("the enlarged 1x bulb fits as well: " + Describe(enlargedMatch)));
    qInfo("the 1x bulb enlarged at %d dpi: %s", dpi, qPrintable(Describe(enlargedMatch)));

    // The tick or the cross, red on alpha over the background, its edges smooth.
    const QRect feedbackArea(Device(feedbackAt), QSize(int(89 * ratio_), int(81 * ratio_)));
    QVERIFY(Click(Choice(0)));
    const QImage picked = Screen(scale + "-picked", question, feedbackArea);
    Match markMatch;
    // The test does not work out whether choice 0 is right, so either mark will do and the closer
    // one is judged. The question screen serves as `under`, since it shows what lay there before
    // the mark was drawn.
    for (const Picture mark : {Picture::Yes, Picture::No}) {
        const Match m = BestMatch(picked, question, resources::SharpPicture(mark, {89, 81}, ratio_),
                                  Device(feedbackAt));
        if (m.meanError < markMatch.meanError)
            markMatch = m;
    }
    QVERIFY2(markMatch.meanError < 1.5 && markMatch.worstError <= 48,
             qPrintable("mark: " + Describe(markMatch)));
    qInfo("%s at %d dpi: %s", "mark", dpi, qPrintable(Describe(markMatch)));
}

QTEST_GUILESS_MAIN(TestProgramScaled)
#include "tst_programscaled.moc"
