/*
 * Types, pastes and steps values in a spin box whose range is 1 to 1000, and compares two things
 * that may differ: the text in its line edit and the number Value() reads from it. While the box
 * has focus the text may be empty or out of range, yet Value() already gives a number within the
 * range. Leaving the box or pressing Enter rewrites the text to that number. The tests therefore
 * check text and value first, then move focus to a second editor and check the text again.
 */
#include "TypeInto.h"
#include "controls/TSpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

// The range box on its own: what typing leaves in it, what it reads before the text is
// clamped, and when the text is clamped.
class TestTSpinEdit : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every table row, so each row starts with a new form and a box that holds 5.
    void init();
    void cleanup() { form.reset(); }

    void typingIsReadByTheRuleAndClampedOnFocusLoss_data();
    void typingIsReadByTheRuleAndClampedOnFocusLoss();
    void textPutInIsReadByTheRuleUntilFocusLoss_data();
    void textPutInIsReadByTheRuleUntilFocusLoss();
    void enterClamps();
    void stepsStartFromWhatTheTextReads_data();
    void stepsStartFromWhatTheTextReads();
    void setValueBringsItWithinTheRange_data();
    void setValueBringsItWithinTheRange();

private:
    void focusAndClear();
    void leave();

    std::unique_ptr<QWidget> form;
    // These three point into the form's widget tree and are owned by it; they dangle after
    // cleanup() until init() sets them again.
    TSpinEdit* box = nullptr;
    QLineEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

void TestTSpinEdit::init()
{
    form = std::make_unique<QWidget>();
    box = new TSpinEdit(form.get());
    box->setGeometry(10, 10, 57, 26);
    // A second widget that can take the focus, which leave() needs to make the box lose it.
    other = new QLineEdit(form.get());
    other->setGeometry(10, 50, 57, 26);
    // Starting at 5 means that a row expecting 1 cannot pass on an untouched box.
    box->setValue(5);
    edit = box->findChild<QLineEdit*>();
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestTSpinEdit::focusAndClear()
{
    box->setFocus();
    edit->selectAll();
    // Backspace on the full selection empties the text through the keyboard, as a user would. The
    // keys go to the box, which passes them on to its line edit.
    QTest::keyClick(box, Qt::Key_Backspace);
}

void TestTSpinEdit::leave()
{
    other->setFocus();
    QVERIFY(!box->hasFocus());
}

// The columns are the keys typed, the text right after typing, the number read both before and
// after leaving, and the text after leaving.
void TestTSpinEdit::typingIsReadByTheRuleAndClampedOnFocusLoss_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("clamped");

    QTest::newRow("digits") << "25"
                            << "25" << 25 << "25";
    QTest::newRow("top of the range") << "1000"
                                      << "1000" << 1000 << "1000";
    // An empty text reads as 1, the bottom of the range, and is filled in on leaving.
    QTest::newRow("nothing") << ""
                             << "" << 1 << "1";
    QTest::newRow("zero") << "0"
                          << "0" << 1 << "1";
    QTest::newRow("leading zeros") << "007"
                                   << "007" << 7 << "7";
    QTest::newRow("plus sign kept") << "+5"
                                    << "+5" << 5 << "5";
    QTest::newRow("minus refused") << "-5"
                                   << "5" << 5 << "5";
    QTest::newRow("letters refused") << "abc"
                                     << "" << 1 << "1";
    // Only the letter is dropped and the digits around it stay, so this gives 13 and not 1000.
    QTest::newRow("exponent letter refused") << "1e3"
                                             << "13" << 13 << "13";
    // Four digits fit, so the text can pass the top: it shows 1001 while the value already reads
    // 1000.
    QTest::newRow("past the top, clamped on leaving") << "1001"
                                                      << "1001" << 1000 << "1000";
    // The fifth 9 finds no room; the remaining 9999 reads as 1000.
    QTest::newRow("four characters at most") << "99999"
                                             << "9999" << 1000 << "1000";
    QTest::newRow("spaces dropped") << " 7 "
                                    << "7" << 7 << "7";
    QTest::newRow("space inside dropped") << "1 2"
                                          << "12" << 12 << "12";
    // These are not ASCII, so TypeInto() sends them as text events without a key code, and the box
    // turns them into plain digits.
    QTest::newRow("full-width digits as ASCII") << "１２"
                                                << "12" << 12 << "12";
}

void TestTSpinEdit::typingIsReadByTheRuleAndClampedOnFocusLoss()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, value);
    QFETCH(QString, clamped);

    focusAndClear();
    TypeInto(box, keys);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(box->Value(), value);
    leave();
    QCOMPARE(edit->text(), clamped);
    // The same value as before leaving: losing the focus changes the text, not the number read.
    QCOMPARE(box->Value(), value);
}

void TestTSpinEdit::textPutInIsReadByTheRuleUntilFocusLoss_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");

    QTest::newRow("letters") << "abc"
                             << "abc" << 1;
    QTest::newRow("negative") << "-5"
                              << "-5" << 1;
    QTest::newRow("over the top") << "5000"
                                  << "5000" << 1000;
    QTest::newRow("spaces around, dropped") << " 7 "
                                            << "7" << 7;
    QTest::newRow("empty") << ""
                           << "" << 1;
}

// Text that does not come through the keys is shown as it is, apart from spaces around
// it, and read by the rule until the box is left.
void TestTSpinEdit::textPutInIsReadByTheRuleUntilFocusLoss()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, value);

    box->setFocus();
    // Setting the text directly bypasses the filtering of keys, so letters and a minus sign can
    // get in here, unlike in the typing test.
    edit->setText(text);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(box->Value(), value);
    leave();
    // The text becomes the plain form of the value read before: "-5" turns into "1" and "5000"
    // into "1000".
    QCOMPARE(edit->text(), QString::number(value));
}

void TestTSpinEdit::enterClamps()
{
    focusAndClear();
    TypeInto(box, QStringLiteral("0"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    // Enter must clamp by itself; if the focus had moved, the focus loss could have done it.
    QVERIFY(box->hasFocus());
}

void TestTSpinEdit::stepsStartFromWhatTheTextReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stepped");

    QTest::newRow("up") << "5" << int(Qt::Key_Up) << "6";
    QTest::newRow("down") << "5" << int(Qt::Key_Down) << "4";
    QTest::newRow("up at the top") << "1000" << int(Qt::Key_Up) << "1000";
    QTest::newRow("down at the bottom") << "1" << int(Qt::Key_Down) << "1";
    // A page step that would pass an end of the range stops at that end: 1000 from 995, and 1 from
    // 5 in the next row.
    QTest::newRow("page up near the top") << "995" << int(Qt::Key_PageUp) << "1000";
    QTest::newRow("page down near the bottom") << "5" << int(Qt::Key_PageDown) << "1";
    // "abc" reads as 1, so one step up gives 2.
    QTest::newRow("up from no number") << "abc" << int(Qt::Key_Up) << "2";
    QTest::newRow("up from below the range") << "0" << int(Qt::Key_Up) << "2";
    // The step starts from the clamped 1000 and not from the 5000 shown, hence 999.
    QTest::newRow("down from over the top") << "5000" << int(Qt::Key_Down) << "999";
}

void TestTSpinEdit::stepsStartFromWhatTheTextReads()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, stepped);

    box->setFocus();
    edit->setText(text);
    // The table holds the key as an int, so it is cast back here.
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(edit->text(), stepped);
}

void TestTSpinEdit::setValueBringsItWithinTheRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("inside") << 42 << "42";
    QTest::newRow("zero") << 0 << "1";
    QTest::newRow("negative") << -5 << "1";
    QTest::newRow("over the top") << 5000 << "1000";
}

void TestTSpinEdit::setValueBringsItWithinTheRange()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    box->setValue(value);
    QCOMPARE(edit->text(), shown);
    // The expected text doubles as the expected number: 5000 must show "1000" and read 1000.
    QCOMPARE(box->Value(), shown.toInt());
}

QTEST_MAIN(TestTSpinEdit)
#include "tst_tspinedit.moc"
