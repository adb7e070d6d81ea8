/*
 * Checks how the six answer choices are filled and how a chosen text is judged. Both depend on the
 * shared engine::CurrentAnswer, so each test sets it before calling FillAnswerChoices or
 * IsRightChoice, and cleanup resets it. The sweep tests properties that must hold for many clocks,
 * and the two scripted tests follow each clock reading to its slot or value.
 */
#include "AnswerChoices.h"
#include "Operands.h"
#include "ScriptedClock.h"

#include <QTest>

#include <set>

using engine::ChoiceList;

class TestAnswerChoices : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, also when a check has failed, so no answer carries
    // over to the next.
    void cleanup() { engine::CurrentAnswer = 0; }
    void sixDistinctWithOneRight_data();
    void sixDistinctWithOneRight();
    void fillsSlotsAboveThenBelowRetryingClashes();
    void tallyEntryForOneIsNotInsideEleven();
    void check_data();
    void check();
};

void TestAnswerChoices::sixDistinctWithOneRight_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("0 from equal operands") << 0;
    QTest::newRow("1 takes itself out of 2 ... 7") << 1;
    QTest::newRow("7") << 7;
    QTest::newRow("1,000,000 from 1000 x 1000") << 1000000;
    // A negative answer counts as 0 for the upper bound, so the wrong choices must come from 1 ...
    // 6.
    QTest::newRow("negative, never made by a question") << -40;
}

void TestAnswerChoices::sixDistinctWithOneRight()
{
    QFETCH(int, answer);
    engine::CurrentAnswer = answer;
    std::set<int> slotsUsed;
    for (std::uint32_t start = 0; start < 300; ++start) {
        ScriptedClock clock({}, start * 104729u);
        ChoiceList items;
        engine::FillAnswerChoices(items);

        std::set<std::string> distinct(items.begin(), items.end());
        QCOMPARE(distinct.size(), std::size_t(6));
        int right = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (engine::IsRightChoice(items[i])) {
                ++right;
                slotsUsed.insert(int(i));
                continue;
            }
            const long v = std::stol(items[i]);
            // Wrong choices lie in 1 ... answer + 6: for answer 1 that leaves 2 ... 7, six values
            // for five slots.
            QVERIFY2(v >= 1 && v <= std::max(answer, 0) + 6, items[i].c_str());
        }
        QCOMPARE(right, 1);
    }
    // Over the 300 starts the right choice must turn up in each of the six slots at least once.
    QCOMPARE(slotsUsed.size(), std::size_t(6));
}

void TestAnswerChoices::fillsSlotsAboveThenBelowRetryingClashes()
{
    // Answer 7, candidates 1 ... 13. Reading 52 puts the answer in slot 3. Then each
    // reading gives one value: 15 -> 7, 3 -> 2, 8 -> 4, 30 -> 13, 0 -> 1, 23 -> 10.
    engine::CurrentAnswer = 7;
    ScriptedClock clock({52, 15, 3, 3, 8, 30, 0, 23});
    ChoiceList items;
    engine::FillAnswerChoices(items);
    QCOMPARE(items, (ChoiceList{"2", "4", "13", "7", "1", "10"}));
    // One reading picks the slot, five give accepted values and two are clashes: 15 repeats the
    // answer 7, and the second 3 repeats the 2 already in slot 0.
    QCOMPARE(clock.calls(), 8);
}

void TestAnswerChoices::tallyEntryForOneIsNotInsideEleven()
{
    // Answer 11 in slot 0 (reading 0); reading 0 gives 1, which is free although "1"
    // is inside "11"; the second 1 clashes; then 25 -> 14, 17 -> 10, 2 -> 2, 4 -> 3.
    engine::CurrentAnswer = 11;
    ScriptedClock clock({0, 0, 0, 25, 17, 2, 4});
    ChoiceList items;
    engine::FillAnswerChoices(items);
    QCOMPARE(items, (ChoiceList{"11", "1", "14", "10", "2", "3"}));
    QVERIFY(clock.scriptUsedUp());
}

void TestAnswerChoices::check_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("right");
    QTest::newRow("equal") << 21 << "21" << true;
    QTest::newRow("different") << 21 << "12" << false;
    QTest::newRow("zero answer") << 0 << "0" << true;
    QTest::newRow("design choice before any question") << 0 << "1" << false;
    QTest::newRow("large answer") << 1000000 << "1000000" << true;
    // A parser that returns 0 for unreadable text would match answer 0, hence the 0 in this row
    // and the next.
    QTest::newRow("empty") << 0 << "" << false;
    QTest::newRow("letters") << 0 << "abc" << false;
    QTest::newRow("trailing garbage") << 7 << "7x" << false;
    QTest::newRow("leading space") << 7 << " 7" << false;
    // 2^32 cut to 32 bits is 0, which would equal the answer here.
    QTest::newRow("beyond 32 bits") << 0 << "4294967296" << false;
    QTest::newRow("far beyond 32 bits") << 1 << "99999999999999999999999" << false;
}

void TestAnswerChoices::check()
{
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(bool, right);
    engine::CurrentAnswer = answer;
    QCOMPARE(engine::IsRightChoice(text.toStdString()), right);
}

QTEST_APPLESS_MAIN(TestAnswerChoices)
#include "tst_answerchoices.moc"
