#include "AskAndPick.h"
#include "Fonts.h"
#include "NoSoundServer.h"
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

// The window with no sound server to reach: questions and picks go on, silently, and the
// child is never shown a message about it.
class TestFrmmathWithoutServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void questionsAndPicksGoOnSilently();

private:
    NoSoundServer noServer_;
};

void TestFrmmathWithoutServer::initTestCase()
{
    InstallFontSubstitutes();
}

void TestFrmmathWithoutServer::questionsAndPicksGoOnSilently()
{
    TFrmmath w;
    QVERIFY(w.PicturesLoaded());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Before the player has given up on the server, and well after.
    for (const int waitMs : {0, 500}) {
        QTest::qWait(waitMs);
        Ask(w, engine::Operation::Add, 10, {8}); // 3 + 7
        QCOMPARE(w.lbl1->text() + w.lbl3->text(), QStringLiteral("37"));
        const int right = Pick(w, QStringLiteral("10"));
        QVERIFY(right >= 0);
        QCOMPARE(w.lbl5->text(), QStringLiteral("10"));
        const QImage shot = w.grab().toImage();
        QCOMPARE(shot.pixel(w.Image1->mapTo(&w, QPoint(40, 40))), w.Pictures().yes.pixel(40, 40));
        w.rg3->Button((right + 1) % 6)->click();
        QVERIFY(!w.Image1->IsEmpty());
    }
    QTest::qWait(100);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(),
                         [](QWidget* window) { return qobject_cast<QMessageBox*>(window); }));
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TestFrmmathWithoutServer)
#include "tst_frmmathwithoutserver.moc"
