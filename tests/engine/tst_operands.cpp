/*
 * Runs the operand maker and the answer and sign functions through Qt Test tables. Each _data slot
 * declares columns and rows, and the slot of the same name without the suffix then runs once per
 * row, fetching values by column name. The slots that draw operands build a new scripted clock
 * before each MakeOperands call, so no draw depends on the rows or passes before it.
 */
#include "Operands.h"
#include "ScriptedClock.h"

#include <QTest>

#include <climits>

using engine::Operation;

// Test data is stored by meta-type, so the enum has to be declared before addColumn and QFETCH use
// it, and outside any namespace.
Q_DECLARE_METATYPE(engine::Operation)

namespace {

// The rule each operation's pair must meet.
bool PairFollowsRule(Operation op, int n, int a, int b)
{
    // Testing the bounds first also keeps b from being zero when the division case takes a % b.
    if (a < 1 || b < 1 || a > n || b > n)
        return false;
    switch (op) {
    case Operation::Sub:
        return a >= b;
    case Operation::Div:
        // Both parts matter: (1, 5) fails on its remainder, (2, 2) on its quotient of 1, and (2,
        // 1) passes.
        return a % b == 0 && a / b >= 2;
    default:
        return true;
    }
}

const Operation allOperations[] = {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div};

} // namespace

class TestOperands : public QObject
{
    Q_OBJECT
private slots:
    void makersFollowTheirRule_data();
    void makersFollowTheirRule();
    void oneAttemptIsOneReseedThenAThenB_data();
    void oneAttemptIsOneReseedThenAThenB();
    void smallestRanges_data();
    void smallestRanges();
    void outOfRangeIsClamped_data();
    void outOfRangeIsClamped();
    void answers_data();
    void answers();
};

void TestOperands::makersFollowTheirRule_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<int>("n");
    const char* names[] = {"add", "sub", "mul", "div"};
    for (Operation op : allOperations)
        for (int n : {1, 2, 5, 1000}) {
            // The rule is checked against n itself, which division at 1 cannot meet: the only
            // pair, (1, 1), has quotient 1.
            if (op == Operation::Div && n == 1)
                continue;
            QTest::addRow("%s n=%d", names[int(op)], n) << op << n;
        }
}

void TestOperands::makersFollowTheirRule()
{
    QFETCH(Operation, op);
    QFETCH(int, n);
    for (std::uint32_t start = 0; start < 400; ++start) {
        ScriptedClock clock({}, start * 40503u);
        int a = 0, b = 0;
        engine::MakeOperands(op, n, a, b);
        QVERIFY2(PairFollowsRule(op, n, a, b), qPrintable(QStringLiteral("%1, %2").arg(a).arg(b)));
    }
}

void TestOperands::oneAttemptIsOneReseedThenAThenB_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<std::deque<quint32>>("readings");
    QTest::addColumn<int>("expectedA");
    QTest::addColumn<int>("expectedB");
    QTest::addColumn<int>("expectedReseeds");

    // At n = 5 the readings give the pairs 1 -> (1, 5), 9 -> (2, 3), 10 -> (2, 2),
    // 11 -> (2, 1), 14 -> (3, 4), 16 -> (3, 2).
    QTest::newRow("add takes the first pair")
        << Operation::Add << std::deque<quint32>{14} << 3 << 4 << 1;
    QTest::newRow("mul takes the first pair")
        << Operation::Mul << std::deque<quint32>{9} << 2 << 3 << 1;
    // The pairs (1, 5) and (2, 3) have a < b and are dropped whole; 16 then gives (3, 2).
    QTest::newRow("sub redraws both until a >= b")
        << Operation::Sub << std::deque<quint32>{1, 9, 16} << 3 << 2 << 3;
    QTest::newRow("sub accepts equal operands")
        << Operation::Sub << std::deque<quint32>{10} << 2 << 2 << 1;
    // Readings 1 and 14 give (1, 5) and (3, 4), both with a remainder, 10 gives (2, 2) with
    // quotient 1, and 11 gives (2, 1), the first pair to pass.
    QTest::newRow("div refuses remainder and equal pairs")
        << Operation::Div << std::deque<quint32>{1, 10, 14, 11} << 2 << 1 << 4;
}

void TestOperands::oneAttemptIsOneReseedThenAThenB()
{
    QFETCH(Operation, op);
    QFETCH(std::deque<quint32>, readings);
    QFETCH(int, expectedA);
    QFETCH(int, expectedB);
    QFETCH(int, expectedReseeds);

    ScriptedClock clock(readings);
    int a = 0, b = 0;
    engine::MakeOperands(op, 5, a, b);
    QCOMPARE(a, expectedA);
    QCOMPARE(b, expectedB);
    // Each attempt takes one reading for both operands, so this count is also the number of pairs
    // drawn.
    QCOMPARE(clock.calls(), expectedReseeds);
}

void TestOperands::smallestRanges_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expectedAnswer");
    QTest::newRow("1 + 1") << Operation::Add << 1 << 2;
    QTest::newRow("1 - 1") << Operation::Sub << 1 << 0;
    QTest::newRow("1 x 1") << Operation::Mul << 1 << 1;
    QTest::newRow("2 / 1 at range 2") << Operation::Div << 2 << 2;
    // Range 1 is raised to 2 for division, so this row and the one above must both give the pair
    // (2, 1).
    QTest::newRow("2 / 1 at range 1, raised to 2") << Operation::Div << 1 << 2;
}

void TestOperands::smallestRanges()
{
    QFETCH(Operation, op);
    QFETCH(int, n);
    QFETCH(int, expectedAnswer);
    for (std::uint32_t start = 0; start < 50; ++start) {
        ScriptedClock clock({}, start);
        int a = 0, b = 0;
        engine::MakeOperands(op, n, a, b);
        QCOMPARE(engine::Answer(op, a, b), expectedAnswer);
    }
}

void TestOperands::outOfRangeIsClamped_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("effectiveRange");
    for (Operation op : allOperations) {
        // The lowest range that holds a valid pair: (2, 1) for division, (1, 1) for the other
        // three.
        const int floor = op == Operation::Div ? 2 : 1;
        const char* name[] = {"add", "sub", "mul", "div"};
        QTest::addRow("%s 0", name[int(op)]) << op << 0 << floor;
        QTest::addRow("%s -5", name[int(op)]) << op << -5 << floor;
        QTest::addRow("%s INT_MIN", name[int(op)]) << op << INT_MIN << floor;
        QTest::addRow("%s 1001", name[int(op)]) << op << 1001 << 1000;
        QTest::addRow("%s INT_MAX", name[int(op)]) << op << INT_MAX << 1000;
    }
}

void TestOperands::outOfRangeIsClamped()
{
    QFETCH(Operation, op);
    QFETCH(int, n);
    QFETCH(int, effectiveRange);
    for (std::uint32_t start = 0; start < 100; ++start) {
        ScriptedClock clock({}, start * 7919u);
        int a = 0, b = 0;
        engine::MakeOperands(op, n, a, b);
        // The pair is tested against the clamped range: for n = 1001 an operand of 1001 would
        // fail.
        QVERIFY(PairFollowsRule(op, effectiveRange, a, b));
    }
}

void TestOperands::answers_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("sign");
    QTest::newRow("add") << Operation::Add << 3 << 4 << 7 << "+";
    QTest::newRow("sub to zero") << Operation::Sub << 4 << 4 << 0 << "-";
    QTest::newRow("mul at the top of the range")
        << Operation::Mul << 1000 << 1000 << 1000000 << "\u00d7";
    QTest::newRow("div") << Operation::Div << 12 << 4 << 3 << "\u00f7";
}

void TestOperands::answers()
{
    QFETCH(Operation, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, answer);
    QFETCH(QString, sign);
    QCOMPARE(engine::Answer(op, a, b), answer);
    // Sign gives UTF-8, in which × and ÷ take two bytes each; decoding turns them into the
    // one-character strings of the table.
    QCOMPARE(QString::fromUtf8(engine::Sign(op)), sign);
}

QTEST_APPLESS_MAIN(TestOperands)
#include "tst_operands.moc"
