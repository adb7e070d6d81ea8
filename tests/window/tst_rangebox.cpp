#include "Fonts.h"
#include "ScriptedClock.h"
#include "Untmath.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Types text key by key; QTest::keyClicks takes only Latin-1.
void TypeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestRangeBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void init();
    void cleanup() { w.reset(); }

    void enterAsksWhereverTheFocusIs_data();
    void enterAsksWhereverTheFocusIs();
    void holdingEnterAsksOnce();

private:
    QLineEdit* edit() const { return w->SpinEdit1->findChild<QLineEdit*>(); }
    void retype(const QString& text);

    std::unique_ptr<TFrmmath> w;
};

void TestRangeBox::init()
{
    w = std::make_unique<TFrmmath>();
    w->SetSoundOutput([](const unsigned char*, qsizetype) {});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void TestRangeBox::retype(const QString& text)
{
    w->SpinEdit1->setFocus();
    edit()->selectAll();
    QTest::keyClick(w->SpinEdit1, Qt::Key_Backspace);
    TypeInto(w->SpinEdit1, text);
}

void TestRangeBox::enterAsksWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    QTest::newRow("range box, Return") << "SpinEdit1" << int(Qt::Key_Return);
    QTest::newRow("range box, keypad Enter") << "SpinEdit1" << int(Qt::Key_Enter);
    QTest::newRow("operation button") << "RadioButton3" << int(Qt::Key_Return);
    QTest::newRow("answer choice") << "rg3" << int(Qt::Key_Return);
    QTest::newRow("the window itself") << "Frmmath" << int(Qt::Key_Enter);
}

void TestRangeBox::enterAsksWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    retype(QStringLiteral("22"));
    QWidget* target = focus == w->objectName() ? w.get() : w->findChild<QWidget*>(focus);
    QVERIFY(target);
    if (auto* group = qobject_cast<TRadioGroup*>(target))
        target = group->Button(0);
    target->setFocus();

    ScriptedClock clock({31}); // a = 22 at range 22
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(clock.calls() > 0);
    QCOMPARE(w->lbl1->text(), QStringLiteral("22"));
    QCOMPARE(w->lbl5->text(), QStringLiteral("?"));
    QCOMPARE(w->rg3->ItemIndex(), -1);
}

void TestRangeBox::holdingEnterAsksOnce()
{
    ScriptedClock clock;
    QTest::keyPress(w.get(), Qt::Key_Return);
    const int calls = clock.calls();
    QVERIFY(calls > 0);
    // What a held key sends: the same key again, marked as repeated.
    for (int i = 0; i < 5; ++i)
        qt_sendShortcutOverrideEvent(w.get(), 0, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QTest::keyRelease(w.get(), Qt::Key_Return);
    QCOMPARE(clock.calls(), calls);
}

QTEST_MAIN(TestRangeBox)
#include "tst_rangebox.moc"
