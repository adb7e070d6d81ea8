#include "AskAndPick.h"
#include "Fit.h"
#include "Fonts.h"
#include "Ink.h"
#include "Operands.h"
#include "Untmath.h"
#include "controls/TBackground.h"
#include "controls/TNumberLabel.h"
#include "controls/TPanel.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

QFont EquationFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(67);
    return font;
}

// The label as the window showed it before numbers were fitted: the design font, no
// margins, and the answer sized to its text.
void ShowPlainly(QLabel* label, const QString& text)
{
    label->setFont(EquationFont());
    label->setContentsMargins(0, 0, 0, 0);
    label->setText(text);
    if (!(label->alignment() & Qt::AlignHCenter))
        label->resize(label->sizeHint());
}

} // namespace

class TestEquationNumbers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void init();
    void cleanup() { w.reset(); }

    void longNumbersShowWholeInsideTheirPlaces_data();
    void longNumbersShowWholeInsideTheirPlaces();
    void shortNumbersLookAsDesigned_data();
    void shortNumbersLookAsDesigned();
    void everyOneAndTwoDigitTextKeepsTheDesignFont();
    void firstPaintMatchesAPlainLabel_data();
    void firstPaintMatchesAPlainLabel();

private:
    void askAndPickTheAnswer(engine::Operation op, int range, quint32 reading)
    {
        Ask(*w, op, range, {reading});
        Pick(*w, QString::number(w->Practice().Answer()));
    }
    QRect inkOf(QLabel* label);

    std::unique_ptr<TFrmmath> w;
};

void TestEquationNumbers::init()
{
    w = std::make_unique<TFrmmath>();
    w->SetSoundOutput([](const unsigned char*, qsizetype) {});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

// Where in the window a label puts ink: the pixels that change when it is hidden.
QRect TestEquationNumbers::inkOf(QLabel* label)
{
    w->grab(); // Glyphs drawn for the first time can leave the next text a subpixel off.
    const QImage shown = w->grab().toImage();
    label->hide();
    const QImage hidden = w->grab().toImage();
    label->show();
    return Difference(shown, hidden);
}

void TestEquationNumbers::longNumbersShowWholeInsideTheirPlaces_data()
{
    QTest::addColumn<engine::Operation>("op");
    QTest::addColumn<quint32>("reading");
    QTest::addColumn<QStringList>("numbers");

    // Readings at range 1000 that draw the operands named in each row.
    QTest::newRow("3-digit operands and answer")
        << engine::Operation::Add << 1943455u << QStringList{"500", "480", "980"};
    QTest::newRow("4-digit operand and answer")
        << engine::Operation::Add << 416540u << QStringList{"1000", "160", "1160"};
    QTest::newRow("5-digit product")
        << engine::Operation::Mul << 3348640u << QStringList{"120", "250", "30000"};
    QTest::newRow("6-digit product")
        << engine::Operation::Mul << 25015u << QStringList{"970", "190", "184300"};
    QTest::newRow("7-digit product")
        << engine::Operation::Mul << 100287u << QStringList{"1000", "1000", "1000000"};
}

void TestEquationNumbers::longNumbersShowWholeInsideTheirPlaces()
{
    QFETCH(engine::Operation, op);
    QFETCH(quint32, reading);
    QFETCH(QStringList, numbers);

    // The middle of design-size digits: the first screen's "11".
    const int designMiddle = inkOf(w->lbl5).center().y();
    askAndPickTheAnswer(op, 1000, reading);
    QCOMPARE((QStringList{w->lbl1->text(), w->lbl3->text(), w->lbl5->text()}), numbers);

    // The answer may reach from its label's left side to the picture's right edge.
    const QRect picture = w->img1->geometry();
    const QRect answerPlace(w->lbl5->pos(), QPoint(picture.right(), w->lbl5->y() + 66));
    const std::pair<QLabel*, QRect> places[] = {
        {w->lbl1, w->lbl1->geometry()},
        {w->lbl3, w->lbl3->geometry()},
        {w->lbl5, answerPlace & w->lbl5->geometry()},
    };
    for (const auto& [label, placeInPanel] : places) {
        const QRect place(w->pnl2->mapTo(w.get(), placeInPanel.topLeft()), placeInPanel.size());
        const QRect ink = inkOf(label);
        const QString what = label->objectName() + " " + label->text();
        // A glyph cut by a side leaves ink in that side's outermost column.
        QVERIFY2(ink.left() > place.left() && ink.right() < place.right(), qPrintable(what));
        QVERIFY2(ink.top() >= place.top() && ink.bottom() <= place.bottom(), qPrintable(what));
        const int whole = UnclippedInkWidth(label->font(), label->text());
        QVERIFY2(std::abs(ink.width() - whole) <= 1,
                 qPrintable(what + QStringLiteral(": %1 of %2").arg(ink.width()).arg(whole)));
        // Smaller digits stay on the equation's line, their middle where it was.
        QVERIFY2(std::abs(ink.center().y() - designMiddle) <= 1, qPrintable(what));
    }
}

void TestEquationNumbers::shortNumbersLookAsDesigned_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<quint32>("reading");

    QTest::newRow("first screen") << 0 << 0u;
    QTest::newRow("default range, 3 + 4") << 5 << 14u;
    QTest::newRow("range 99, 42 + 57") << 99 << 6355u;
    QTest::newRow("range 99, 99 + 99") << 99 << 5513u;
}

void TestEquationNumbers::shortNumbersLookAsDesigned()
{
    QFETCH(int, range);
    QFETCH(quint32, reading);

    if (range > 0)
        askAndPickTheAnswer(engine::Operation::Add, range, reading);
    const QRect answerBounds = w->lbl5->geometry();
    const QImage shown = w->grab().toImage();

    for (QLabel* label : {w->lbl1, w->lbl3, w->lbl5}) {
        QCOMPARE(label->font().pixelSize(), 67);
        ShowPlainly(label, label->text());
    }
    QCOMPARE(w->lbl5->geometry(), answerBounds);
    QCOMPARE(w->grab().toImage(), shown);
}

void TestEquationNumbers::everyOneAndTwoDigitTextKeepsTheDesignFont()
{
    const auto label = [](Qt::Alignment alignment, const QRect& bounds, int room) {
        auto made = std::make_unique<TNumberLabel>(QString(), nullptr);
        made->setGeometry(bounds);
        made->setAlignment(alignment | Qt::AlignTop);
        made->SetDesign(EquationFont(), room);
        return made;
    };
    QStringList texts{"?"};
    for (int n = 0; n < 100; ++n)
        texts << QString::number(n);
    const auto operand = label(Qt::AlignHCenter, {32, 96, 73, 67}, practice::OperandRoom);
    const auto answer = label(Qt::AlignLeft, {280, 96, 68, 67}, practice::AnswerRoom);
    QLabel plain;
    plain.setGeometry(operand->geometry());
    plain.setAlignment(operand->alignment());
    for (const QString& text : texts) {
        operand->SetNumber(text);
        answer->SetNumber(text);
        ShowPlainly(&plain, text);
        QCOMPARE(operand->font(), EquationFont());
        QCOMPARE(answer->font(), EquationFont());
        QCOMPARE(operand->contentsMargins(), QMargins());
        QCOMPARE(answer->contentsMargins(), QMargins());
        QCOMPARE(operand->grab().toImage(), plain.grab().toImage());
    }
}

void TestEquationNumbers::firstPaintMatchesAPlainLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("5") << "5";
    QTest::newRow("42") << "42";
}

// Measuring a number must leave the font engine as a plain label leaves it, or the first
// paint of a design-size number comes out a shade different. Each render needs a fresh
// process, since the engine caches what it has measured.
void TestEquationNumbers::firstPaintMatchesAPlainLabel()
{
    QFETCH(QString, text);

    QTemporaryDir dir;
    const auto render = [&](const QString& kind) {
        const QString file = dir.filePath(kind + ".png");
        QProcess process;
        process.start(QStringLiteral(TOLVI_RENDER_LABEL), {kind, text, file});
        const bool done = process.waitForFinished(20000) && process.exitCode() == 0;
        return done ? QImage(file) : QImage();
    };
    const QImage plain = render(QStringLiteral("plain"));
    QVERIFY(!plain.isNull());
    QCOMPARE(render(QStringLiteral("number")), plain);
}

QTEST_MAIN(TestEquationNumbers)
#include "tst_equationnumbers.moc"
