/*
 * Clicks answers in the window while a private sound server is recorded, so the picture and the
 * sound of a pick are checked together. The server and recorder start once and serve both rows,
 * while each row builds its own window. The recording is restarted before each pick, so the
 * samples judged afterwards belong to that pick.
 */
#include "AskAndPick.h"
#include "Fonts.h"
#include "SoundServer.h"
#include "Untmath.h"
#include "controls/TFeedbackBox.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

constexpr int quietMs = 300;
constexpr int soundTimeoutMs = 4000;

bool HasMessageBox()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    // The cast gives null for other widgets; hidden boxes count too, since topLevelWidgets lists
    // them as well.
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [](QWidget* w) { return qobject_cast<QMessageBox*>(w); });
}

} // namespace

// The window's picks as they sound through a real (private) sound server.
class TestFrmmathSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rightPickWithOrWithoutItsSound_data();
    void rightPickWithOrWithoutItsSound();

private:
    // Declared before the recording so that it is destroyed after it: parec stops first, then its
    // server.
    SoundServer server_;
    std::unique_ptr<Recording> recording_;
};

void TestFrmmathSound::initTestCase()
{
    InstallFontSubstitutes();
    bool missingTools = false;
    QString why = StartRecorded(server_, recording_, missingTools);
    if (missingTools)
        QSKIP(qPrintable(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // Has to come before the first window is built, so that its sound client finds the private
    // server.
    server_.UseFromThisProcess();
}

void TestFrmmathSound::rightPickWithOrWithoutItsSound_data()
{
    QTest::addColumn<bool>("soundMissing");
    QTest::newRow("right sound present: heard") << false;
    QTest::newRow("right sound missing: tick, silence") << true;
}

// A missing sound costs only the sound: the tick still shows, nothing is heard, and the
// next sound plays as usual.
void TestFrmmathSound::rightPickWithOrWithoutItsSound()
{
    QFETCH(bool, soundMissing);
    TFrmmath w;
    QVERIFY(w.PicturesLoaded());
    if (soundMissing) {
        // Nothing here restores these globals, so the row that needs the sound comes first.
        RightSound = nullptr;
        RightSoundSize = 0;
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(200); // connected, as it is when a child answers

    recording_->Restart();
    Ask(w, engine::Operation::Add, 10, {8}); // 3 + 7
    Pick(w, QStringLiteral("10"));
    QCOMPARE(w.lbl5->text(), QStringLiteral("10"));
    QVERIFY(!w.Image1->IsEmpty());
    const QImage shot = w.grab().toImage();
    // Compares one pixel of the tick at the same offset in the box and in the picture, which
    // relies on the picture being drawn unscaled from the box's corner.
    QCOMPARE(shot.pixel(w.Image1->mapTo(&w, QPoint(40, 40))), w.Pictures().yes.pixel(40, 40));
    if (soundMissing) {
        QTest::qWait(1000);
        const QVector<qint16>& samples = recording_->Samples();
        // A second at 16000 samples per second should bring about 16000; requiring more than 8000
        // keeps a stalled recorder from passing as silence.
        QVERIFY(samples.size() > Recording::rate / 2);
        QVERIFY(std::none_of(samples.cbegin(), samples.cend(), IsLoud));
    } else {
        QVERIFY(recording_->WaitForSoundThenQuiet(quietMs, soundTimeoutMs));
    }
    QVERIFY(!HasMessageBox());

    // A wrong pick afterwards is heard either way.
    recording_->Restart();
    // Choice 0 is taken unless it reads 10, and then choice 1.
    const int wrong = w.rg3->Item(0) == QStringLiteral("10") ? 1 : 0;
    w.rg3->Button(wrong)->click();
    QVERIFY(recording_->WaitForSoundThenQuiet(quietMs, soundTimeoutMs));
}

QTEST_MAIN(TestFrmmathSound)
#include "tst_frmmathsound.moc"
