#include "Accessible.h"
#include "AskAndPick.h"
#include "ExpectedReading.h"
#include "Fonts.h"
#include "Question.h"
#include "ScriptedClock.h"
#include "Untmath.h"
#include "controls/TFeedbackBox.h"
#include "controls/TRadioGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <memory>

// The window as a screen reader reads it, through the same interfaces the platform's
// accessibility bridge uses.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstScreenIsReadInReadingOrder();
    void operationGroupHoldsTheFourOperations();
    void namesFollowTheQuestionAndThePick();
    void feedbackIsAnnouncedOnlyWhenShown();
    void keyboardReachesEveryControlAndPicks();

private:
    void expectRead(const accessible::Screen& screen);

    std::unique_ptr<TFrmmath> w;
};

namespace {

struct Event
{
    QObject* object;
    QAccessible::Event type;
};

QList<Event> events;

void Record(QAccessibleEvent* event)
{
    events.append({event->object(), event->type()});
}

QAccessible::Role Expected(accessible::Role role)
{
    switch (role) {
    case accessible::Role::Grouping:
        return QAccessible::Grouping;
    case accessible::Role::SpinBox:
        return QAccessible::SpinBox;
    case accessible::Role::StaticText:
        return QAccessible::StaticText;
    case accessible::Role::Graphic:
        return QAccessible::Graphic;
    case accessible::Role::PushButton:
        return QAccessible::PushButton;
    }
    return QAccessible::NoRole;
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

void TestAccessibility::initTestCase()
{
    InstallFontSubstitutes();
    QAccessible::installUpdateHandler(&Record);
    // As a screen reader's arrival does; the events go to the handler, not to a bridge.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void TestAccessibility::init()
{
    engine::CurrentAnswer = 0;
    w = std::make_unique<TFrmmath>();
    w->SetSoundOutput([](const unsigned char*, qsizetype) {});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    events.clear();
}

void TestAccessibility::cleanup()
{
    w.reset();
}

void TestAccessibility::expectRead(const accessible::Screen& screen)
{
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(w.get());
    QVERIFY(form);
    QCOMPARE(form->role(), QAccessible::Window);
    const auto read = accessible::Read(screen);
    QCOMPARE(form->childCount(), int(read.size()));
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface* child = form->child(i);
        QVERIFY2(child && child->isValid(), qPrintable(QString::number(i)));
        QCOMPARE(child->text(QAccessible::Name), Text(read[std::size_t(i)].name));
        QCOMPARE(child->text(QAccessible::Description), Text(read[std::size_t(i)].description));
        QCOMPARE(child->role(), Expected(read[std::size_t(i)].role));
        QCOMPARE(form->indexOfChild(child), i);
        QVERIFY(!child->rect().isEmpty());
    }
}

void TestAccessibility::firstScreenIsReadInReadingOrder()
{
    expectRead(accessible::DesignScreen());

    // The range box reads its value beside its name.
    QAccessibleInterface* range = QAccessible::queryAccessibleInterface(w->SpinEdit1);
    QVERIFY(range->valueInterface());
    QCOMPARE(range->valueInterface()->currentValue().toInt(), 5);
    QCOMPARE(range->text(QAccessible::Name), QStringLiteral("运算范围"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->btn2)->role(), QAccessible::PushButton);
    QCOMPARE(QAccessible::queryAccessibleInterface(w->rg3)->childCount(), 6);
}

void TestAccessibility::operationGroupHoldsTheFourOperations()
{
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(w.get());
    QAccessibleInterface* group = form->child(1);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("运算方式"));
    QCOMPARE(group->parent(), form);
    const auto names = OperationNames();
    QCOMPARE(group->childCount(), int(names.size()));
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface* button = group->child(i);
        QCOMPARE(button->role(), QAccessible::RadioButton);
        QCOMPARE(button->text(QAccessible::Name), Text(names[std::size_t(i)]));
        QCOMPARE(group->indexOfChild(button), i);
        const QPoint middle = button->rect().center();
        QCOMPARE(group->childAt(middle.x(), middle.y()), button);
    }
    QVERIFY(group->child(0)->state().checked);
    QVERIFY(group->rect().contains(group->child(3)->rect()));
}

void TestAccessibility::namesFollowTheQuestionAndThePick()
{
    w->RadioButton3->click();
    const practice::Question question = [] {
        const ScriptedClock clock({7, 11, 13});
        return practice::AskQuestion(engine::Operation::Mul, 9);
    }();
    engine::CurrentAnswer = 0;
    Ask(*w, engine::Operation::Mul, 9, {7, 11, 13});
    const accessible::Screen asked = ScreenOf(question, "×");
    expectRead(asked);

    const std::string right = std::to_string(question.a * question.b);
    QVERIFY(Pick(*w, Text(right)) >= 0);
    expectRead(AfterPick(asked, right, true));

    const std::string wrong =
        right == question.choices[0] ? question.choices[1] : question.choices[0];
    QVERIFY(Pick(*w, Text(wrong)) >= 0);
    expectRead(AfterPick(asked, wrong, false));
}

void TestAccessibility::feedbackIsAnnouncedOnlyWhenShown()
{
    const auto count = [](QObject* object, QAccessible::Event type) {
        return std::count_if(events.begin(), events.end(),
                             [&](const Event& e) { return e.object == object && e.type == type; });
    };

    Ask(*w, engine::Operation::Add, 5);
    QCOMPARE(count(w->Image1, QAccessible::Alert), 0);
    events.clear();

    QCOMPARE(Pick(*w, w->rg3->Item(2)), 2);
    QCOMPARE(count(w->Image1, QAccessible::NameChanged), 1);
    QCOMPARE(count(w->Image1, QAccessible::Alert), 1);
    QCOMPARE(events.last().object, w->Image1);
    QCOMPARE(events.last().type, QAccessible::Alert);

    // The name given before the alert is the one read with it.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w->Image1);
    const bool right = w->rg3->Item(2).toInt() == engine::CurrentAnswer;
    QCOMPARE(box->text(QAccessible::Name), right ? QStringLiteral("对") : QStringLiteral("错"));

    // A new question clears it without an announcement.
    events.clear();
    Ask(*w, engine::Operation::Add, 5);
    QCOMPARE(count(w->Image1, QAccessible::Alert), 0);
    QCOMPARE(count(w->Image1, QAccessible::NameChanged), 1);
    QCOMPARE(box->text(QAccessible::Name), QString());
}

void TestAccessibility::keyboardReachesEveryControlAndPicks()
{
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    Ask(*w, engine::Operation::Add, 5);
    w->RadioButton1->setFocus();
    QList<QWidget*> tabbed;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed.append(QApplication::focusWidget());
    }
    // Tab goes as the Windows window's does: the checked operation, the range box, the
    // answer list, and round; "出题" takes no focus, Enter stands in for it.
    QCOMPARE(tabbed.mid(0, 3), (QList<QWidget*>{w->SpinEdit1, w->rg3->Button(0), w->RadioButton1}));
    QCOMPARE(tabbed.mid(3, 3), tabbed.mid(0, 3));

    // Space picks the focused answer, an arrow the next one, as clicks do.
    w->rg3->Button(0)->setFocus();
    QTest::keyClick(w->rg3->Button(0), Qt::Key_Space);
    QCOMPARE(w->rg3->ItemIndex(), 0);
    QCOMPARE(w->lbl5->text(), w->rg3->Item(0));
    QVERIFY(!w->Image1->IsEmpty());
    QTest::keyClick(w->rg3->Button(0), Qt::Key_Down);
    QCOMPARE(w->rg3->ItemIndex(), 1);
    QCOMPARE(w->lbl5->text(), w->rg3->Item(1));

    // Enter on the answer list asks a new question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w->Image1->IsEmpty());
    QCOMPARE(w->rg3->ItemIndex(), -1);
    QCOMPARE(w->lbl5->text(), QStringLiteral("?"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
