#include "AnswerChoices.h"
#include "AskAndPick.h"
#include "Fonts.h"
#include "Operands.h"
#include "ScriptedClock.h"
#include "Untmath.h"
#include "controls/TFeedbackBox.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

namespace {

// Under AddressSanitizer freed memory waits in a quarantine of a few hundred MiB, so the
// resident size grows by design; LeakSanitizer checks for leaks there instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentSizeMeaningful = false;
#else
constexpr bool ResidentSizeMeaningful = true;
#endif

constexpr int WarmUpQuestions = 500;
constexpr int Questions = 10'000;

// Resident memory of this process in bytes, from /proc/self/statm; -1 when unreadable.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? -1 : fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

// What the window sent to its sound output, kept small however long the run.
struct Played
{
    int count = 0;
    const unsigned char* last = nullptr;
};

} // namespace

// Many questions in a row through the window's own buttons: each one valid, each pick
// judged right, and memory that stays flat.
class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void tenThousandQuestionsStayValidAndMemoryStaysFlat();

private:
    void askAndPick(int question);
    void checkQuestion(engine::Operation op, int range);

    TFrmmath* w = nullptr;
    Played played;
};

void TestSoak::askAndPick(int question)
{
    // Walks all four operations and every range from 1 to 1000.
    const auto op = engine::Operation(question % 4);
    const int range = 1 + (question * 7) % 1000;
    Ask(*w, op, range);
    checkQuestion(op, range);
    if (QTest::currentTestFailed())
        return;

    const int pick = (question / 4) % w->rg3->Count();
    const bool right = w->rg3->Item(pick) == QString::number(w->Practice().Answer());
    const int before = played.count;
    w->rg3->Button(pick)->click();
    QCOMPARE(played.count, before + 1);
    QCOMPARE(played.last, right ? RightSound : WrongSound);
    QVERIFY(!w->Image1->IsEmpty());
    QCOMPARE(w->lbl5->text(), w->rg3->Item(pick));
    // Let the window paint now and then, as it would between a child's clicks.
    if (question % 50 == 0)
        QCoreApplication::processEvents();
}

void TestSoak::checkQuestion(engine::Operation op, int range)
{
    bool aOk = false;
    bool bOk = false;
    const int a = w->lbl1->text().toInt(&aOk);
    const int b = w->lbl3->text().toInt(&bOk);
    QVERIFY(aOk && bOk);
    const int n = std::max(range, op == engine::Operation::Div ? 2 : 1);
    QVERIFY2(a >= 1 && a <= n && b >= 1 && b <= n,
             qPrintable(QStringLiteral("%1 %2 at range %3").arg(a).arg(b).arg(range)));
    QCOMPARE(w->lbl2->text(), QString::fromUtf8(engine::Sign(op)));
    QCOMPARE(w->lbl5->text(), QStringLiteral("?"));
    QCOMPARE(w->Practice().Answer(), engine::Answer(op, a, b));
    if (op == engine::Operation::Sub)
        QVERIFY(a >= b);
    if (op == engine::Operation::Div)
        QVERIFY(a % b == 0 && a / b >= 2);

    QSet<int> choices;
    int rightOnes = 0;
    for (int i = 0; i < w->rg3->Count(); ++i) {
        const int value = w->rg3->Item(i).toInt();
        QVERIFY(value >= 1 || value == w->Practice().Answer());
        QVERIFY(value <= w->Practice().Answer() + 6);
        rightOnes += value == w->Practice().Answer();
        choices.insert(value);
    }
    QCOMPARE(choices.size(), 6);
    QCOMPARE(rightOnes, 1);
    QCOMPARE(w->rg3->ItemIndex(), -1);
    QVERIFY(w->Image1->IsEmpty());
}

void TestSoak::tenThousandQuestionsStayValidAndMemoryStaysFlat()
{
    TFrmmath window;
    QVERIFY(window.PicturesLoaded());
    w = &window;
    w->SetSoundOutput([this](const unsigned char* wave, qsizetype) {
        ++played.count;
        played.last = wave;
    });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const ScriptedClock clock({}, 20240601u);

    for (int q = 0; q < WarmUpQuestions; ++q) {
        askAndPick(q);
        if (QTest::currentTestFailed())
            return;
    }
    const qint64 before = ResidentBytes();
    QElapsedTimer elapsed;
    elapsed.start();
    for (int q = 0; q < Questions; ++q) {
        askAndPick(WarmUpQuestions + q);
        if (QTest::currentTestFailed()) {
            qWarning("failed at question %d", WarmUpQuestions + q);
            return;
        }
    }
    const qint64 after = ResidentBytes();
    QVERIFY(before > 0 && after > 0);
    const double growthMiB = double(after - before) / (1024 * 1024);
    qInfo("%d questions in %lld ms; resident memory %.1f MiB -> %.1f MiB (%+.2f MiB)", Questions,
          elapsed.elapsed(), double(before) / (1024 * 1024), double(after) / (1024 * 1024),
          growthMiB);
    if (ResidentSizeMeaningful)
        QVERIFY2(growthMiB < 20, qPrintable(QString::number(growthMiB)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
