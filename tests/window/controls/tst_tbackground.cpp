#include "controls/TBackground.h"

#include <QPainter>
#include <QTest>

namespace {

// A picture whose smooth scaling shows: a gradient with a sharp edge in the middle.
QImage Pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(QPoint(0, size.height() / 2), QSize(size.width() / 2, 3)), Qt::red);
    return image;
}

// On average within a few steps of the expected picture: the same picture, scaled another way.
bool ShowsNearly(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return false;
    qint64 difference = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            difference +=
                qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    return difference < 4 * 3 * qint64(shown.width()) * shown.height();
}

QImage Shown(TBackground& background)
{
    return background.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The picture is scaled on another thread; what the widget paints must not show it.
class TestTBackground : public QObject
{
    Q_OBJECT
private slots:
    void paintsThePictureSmoothlyScaledToItsSize();
    void aResizeScalesThePictureAgain();
    void withoutAPictureItPaintsTheWindowColour();
};

void TestTBackground::paintsThePictureSmoothlyScaledToItsSize()
{
    const QImage picture = Pattern({400, 300});
    TBackground background(nullptr);
    background.setGeometry(0, 0, 439, 319);
    background.SetPicture(picture);
    QCOMPARE(Shown(background),
             picture.scaled({439, 319}, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A second paint shows the same.
    QCOMPARE(Shown(background),
             picture.scaled({439, 319}, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TestTBackground::aResizeScalesThePictureAgain()
{
    const QImage picture = Pattern({400, 300});
    TBackground background(nullptr);
    background.setGeometry(0, 0, 439, 319);
    background.SetPicture(picture);
    // The source is let go once scaled, so a resize scales the scaled picture: the whole
    // picture still fills the widget, nearly as sharp.
    for (const QSize size : {QSize(200, 150), QSize(100, 75), QSize(439, 319)}) {
        background.resize(size);
        QVERIFY(ShowsNearly(Shown(background),
                            picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
}

void TestTBackground::withoutAPictureItPaintsTheWindowColour()
{
    TBackground background(nullptr);
    background.setGeometry(0, 0, 40, 30);
    const QImage shown = Shown(background);
    QCOMPARE(shown.pixel(20, 15), background.palette().color(QPalette::Window).rgb());
    background.SetPicture(QImage());
    QCOMPARE(Shown(background).pixel(5, 5), background.palette().color(QPalette::Window).rgb());
}

QTEST_MAIN(TestTBackground)
#include "tst_tbackground.moc"
