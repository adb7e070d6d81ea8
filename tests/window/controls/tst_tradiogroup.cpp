/*
 * Drives a radio group by mouse, by keyboard and from code, then compares how often Click fired
 * and which item ended up selected. The group is built and shown anew before a test and destroyed
 * after it, so no selection carries over from one table row to the next. Where a test needs a
 * starting selection that must not count, it picks the item first and attaches the signal spy
 * afterwards. An index of -1 stands for no selection throughout.
 */
#include "controls/TRadioGroup.h"

#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Lets a list of picks travel through the test table, whose columns are stored as meta-types.
Q_DECLARE_METATYPE(QList<int>)

// The answer list on its own: Click comes only from the user choosing another item, never
// from code.
class TestTRadioGroup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { group.reset(); }

    void clickFiresOnlyForAnotherItem_data();
    void clickFiresOnlyForAnotherItem();
    void keyboardSelectionFires();
    void selectionFromCodeFiresNothing_data();
    void selectionFromCodeFiresNothing();
    void afterClearingTheSameItemFiresAgain();
    void rewritingTextsFiresNothing();
    void buttonsSpreadEvenlyInOneColumn();

private:
    void checkSelection(int index);

    std::unique_ptr<TRadioGroup> group;
};

void TestTRadioGroup::init()
{
    // No parent is given, so the unique_ptr is the sole owner and cleanup() destroys the group.
    group = std::make_unique<TRadioGroup>(QStringLiteral("得数"),
                                          QStringList{"1", "2", "3", "4", "5", "6"}, nullptr);
    group->resize(103, 270);
    group->show();
    // Keyboard focus works only in an active window, so keyboardSelectionFires() depends on this
    // wait.
    QApplication::setActiveWindow(group.get());
    QVERIFY(QTest::qWaitForWindowActive(group.get()));
}

// ItemIndex and the buttons' check marks agree.
void TestTRadioGroup::checkSelection(int index)
{
    // With index -1 no button matches, so the loop then demands that all of them are unchecked.
    QCOMPARE(group->ItemIndex(), index);
    for (int i = 0; i < group->Count(); ++i)
        QCOMPARE(group->Button(i)->isChecked(), i == index);
}

void TestTRadioGroup::clickFiresOnlyForAnotherItem_data()
{
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("selected");
    QTest::newRow("first pick") << QList<int>{2} << 1 << 2;
    QTest::newRow("the selected item again") << QList<int>{2, 2} << 1 << 2;
    QTest::newRow("another item") << QList<int>{2, 4} << 2 << 4;
    QTest::newRow("back and forth") << QList<int>{1, 3, 1} << 3 << 1;
    // 0 fires, 5 fires, the second 5 is already selected and stays silent, and 0 fires again:
    // three clicks.
    QTest::newRow("top and bottom") << QList<int>{0, 5, 5, 0} << 3 << 0;
}

void TestTRadioGroup::clickFiresOnlyForAnotherItem()
{
    QFETCH(QList<int>, picks);
    QFETCH(int, clicks);
    QFETCH(int, selected);

    QSignalSpy spy(group.get(), &TRadioGroup::Click);
    for (const int pick : picks) {
        QRadioButton* button = group->Button(pick);
        // Aimed 8 px from the left edge, at the indicator: a radio button ignores clicks beside
        // its indicator and label, and a one-digit text leaves much of the row empty.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    QCOMPARE(spy.count(), clicks);
    checkSelection(selected);
}

void TestTRadioGroup::keyboardSelectionFires()
{
    QSignalSpy spy(group.get(), &TRadioGroup::Click);
    // This click is the first signal; the Down key then moves the selection from item 1 to item 2
    // and gives the second.
    group->Button(1)->click();
    group->Button(1)->setFocus();
    QTest::keyClick(group->Button(1), Qt::Key_Down);
    QCOMPARE(spy.count(), 2);
    checkSelection(2);
}

void TestTRadioGroup::selectionFromCodeFiresNothing_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::newRow("select with nothing selected") << -1 << 3 << 3;
    QTest::newRow("select another") << 2 << 4 << 4;
    QTest::newRow("select the selected one") << 2 << 2 << 2;
    QTest::newRow("clear") << 2 << -1 << -1;
    QTest::newRow("clear when clear") << -1 << -1 << -1;
    // Six items have the indexes 0 to 5, so 6 is the first one past the end.
    QTest::newRow("past the last clears") << 2 << 6 << -1;
    QTest::newRow("below -1 clears") << 2 << -5 << -1;
}

void TestTRadioGroup::selectionFromCodeFiresNothing()
{
    QFETCH(int, picked);
    QFETCH(int, index);
    QFETCH(int, selected);

    if (picked >= 0)
        group->Button(picked)->click();
    // Attached after the pick, whose own Click would otherwise be counted.
    QSignalSpy spy(group.get(), &TRadioGroup::Click);
    group->SetItemIndex(index);
    QCOMPARE(spy.count(), 0);
    checkSelection(selected);
}

void TestTRadioGroup::afterClearingTheSameItemFiresAgain()
{
    QSignalSpy spy(group.get(), &TRadioGroup::Click);
    group->Button(2)->click();
    // Without this step the second click on item 2 would hit the selected item and fire nothing,
    // leaving the count at 1.
    group->SetItemIndex(-1);
    group->Button(2)->click();
    QCOMPARE(spy.count(), 2);
    checkSelection(2);
}

void TestTRadioGroup::rewritingTextsFiresNothing()
{
    group->Button(3)->click();
    QSignalSpy spy(group.get(), &TRadioGroup::Click);
    const QStringList texts{"0", "10", "100", "1000", "10000", "1000000"};
    for (int i = 0; i < texts.size(); ++i)
        group->SetItem(i, texts[i]);
    QCOMPARE(spy.count(), 0);
    checkSelection(3);
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(group->Item(i), texts[i]);
    // One index before the first item and one past the last: both read as an empty string.
    QCOMPARE(group->Item(-1), QString());
    QCOMPARE(group->Item(6), QString());
}

void TestTRadioGroup::buttonsSpreadEvenlyInOneColumn()
{
    const QRect first = group->Button(0)->geometry();
    QVERIFY(first.top() > group->fontMetrics().height() / 2); // below the caption
    for (int i = 1; i < group->Count(); ++i) {
        const QRect button = group->Button(i)->geometry();
        QCOMPARE(button.left(), first.left());
        QCOMPARE(button.size(), first.size());
        // Rows touch without gaps: with a height of 40, button 2 starts 80 px below the top of
        // button 0.
        QCOMPARE(button.top(), first.top() + i * first.height());
    }
    QVERIFY(group->Button(5)->geometry().bottom() < group->height());
}

QTEST_MAIN(TestTRadioGroup)
#include "tst_tradiogroup.moc"
