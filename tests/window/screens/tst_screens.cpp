#include "AskAndPick.h"
#include "Fonts.h"
#include "Untmath.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <memory>

// The window's screens held against pictures of the design. Font rasterising may differ a
// little between Qt and FreeType versions; a frame, a caption or a choice out of place may not.
namespace {

// Colours this close count as the same.
constexpr int colourTolerance = 12;
// A run of differing pixels this long in a row or a column is an edge or a line out of place;
// text rendered a little differently leaves only shorter ones.
constexpr int longestRun = 6;

bool Near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= colourTolerance &&
           qAbs(qGreen(a) - qGreen(b)) <= colourTolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= colourTolerance;
}

// Whether the shot's pixel at (x, y) is one the reference has there or a pixel away.
bool Matches(const QImage& shot, const QImage& reference, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at(x + dx, y + dy);
            if (reference.rect().contains(at) && Near(shot.pixel(x, y), reference.pixel(at)))
                return true;
        }
    return false;
}

// A mask of the pixels of `shot` that neither `reference` nor a pixel beside it explains, and
// of those explained one way only (a pixel that the shot lacks shows as one the reference
// has that the shot does not explain).
QImage Unexplained(const QImage& shot, const QImage& reference)
{
    QImage mask(shot.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!Matches(shot, reference, x, y) || !Matches(reference, shot, x, y))
                mask.setPixel(x, y, 255);
    return mask;
}

// Where the longest run of set pixels in a row or a column of `mask` starts, and its length.
std::pair<QPoint, int> LongestRun(const QImage& mask)
{
    std::pair<QPoint, int> longest{{}, 0};
    const auto scan = [&](int lines, int length, auto at) {
        for (int line = 0; line < lines; ++line)
            for (int i = 0, run = 0; i < length; ++i) {
                run = qGray(mask.pixel(at(line, i))) ? run + 1 : 0;
                if (run > longest.second)
                    longest = {at(line, i - run + 1), run};
            }
    };
    scan(mask.height(), mask.width(), [](int y, int x) { return QPoint(x, y); });
    scan(mask.width(), mask.height(), [](int x, int y) { return QPoint(x, y); });
    return longest;
}

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void init();
    void cleanup() { w.reset(); }

    void firstScreen();
    void screenAfterAPick();

private:
    void compareWith(const QString& name);

    std::unique_ptr<TFrmmath> w;
};

void TestScreens::init()
{
    w = std::make_unique<TFrmmath>();
    QVERIFY(w->PicturesLoaded());
    w->SetSoundOutput([](const unsigned char*, qsizetype) {});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

// On a mismatch the shot and the mask of what differs are left in the test's folder.
void TestScreens::compareWith(const QString& name)
{
    const QImage reference = QImage(QStringLiteral(TOLVI_SCREENS "/%1.png").arg(name))
                                 .convertToFormat(QImage::Format_RGB32);
    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto keep = [&](const QImage& mask) {
        shot.save(QDir::current().filePath(name + QStringLiteral("-shot.png")));
        if (!mask.isNull())
            mask.save(QDir::current().filePath(name + QStringLiteral("-differs.png")));
    };
    if (reference.isNull() || shot.size() != reference.size())
        keep({});
    QVERIFY2(!reference.isNull(), qPrintable(name));
    QCOMPARE(shot.size(), reference.size());
    const QImage mask = Unexplained(shot, reference);
    const auto [at, run] = LongestRun(mask);
    if (run > longestRun)
        keep(mask);
    QVERIFY2(run <= longestRun, qPrintable(QStringLiteral("%1 px out of place from (%2, %3) in %4")
                                               .arg(run)
                                               .arg(at.x())
                                               .arg(at.y())
                                               .arg(name)));
}

void TestScreens::firstScreen()
{
    compareWith(QStringLiteral("first-screen"));
}

void TestScreens::screenAfterAPick()
{
    Ask(*w, engine::Operation::Add, 10, {8});
    QVERIFY(Pick(*w, QStringLiteral("10")) >= 0);
    compareWith(QStringLiteral("after-a-pick"));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
