/*
 * Drives the real window and compares what Qt's accessibility interfaces report with the text and
 * order that the accessible functions give for the same screen. Each test gets a new window. A
 * handler installed once for the run copies accessibility events into a shared list, which the
 * tests count and search to check what is announced and in which order. That list must be cleared
 * at the right moments, since the counts cover whatever has arrived since the last clearing.
 */
#include "Accessibility.h"
#include "Accessible.h"
#include "AskAndPick.h"
#include "ExpectedReading.h"
#include "Fonts.h"
#include "Question.h"
#include "ScriptedClock.h"
#include "Untmath.h"
#include "controls/TFeedbackBox.h"
#include "controls/TMarkStrip.h"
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
#include <map>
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
    void voiceSaysTheQuestionTheOutcomeAndTheMenu();
    void enteringTheAnswersReadsTheQuestionWithTheChoices();

private:
    void expectRead(const accessible::Screen& screen);

    // Made anew in init() and destroyed in cleanup(), so no pick or question carries over to the
    // next test.
    std::unique_ptr<TFrmmath> w;
};

namespace {

struct Event
{
    // Used for comparing identity, not dereferenced: the list can outlive the window whose objects
    // it names.
    QObject* object;
    QAccessible::Event type;
    QString description; // the object's, as the event was sent
};

// At namespace scope because the update handler is a plain function and can carry no state of its
// own.
QList<Event> events;

// The description is copied now because the widget may change it later, as the answer buttons do
// when focus moves on. An object that is not a widget gets an empty description.
void Record(QAccessibleEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(event->object());
    events.append(
        {event->object(), event->type(), widget ? widget->accessibleDescription() : QString()});
}

// What a screen reader is told each part is, one row a part, written out.
QAccessible::Role Expected(accessible::Part part)
{
    using accessible::Part;
    static const std::map<Part, QAccessible::Role> roles{
        {Part::RangeBox, QAccessible::SpinBox},     {Part::OperationGroup, QAccessible::Grouping},
        {Part::TopStrip, QAccessible::Graphic},     {Part::LeftOperand, QAccessible::StaticText},
        {Part::Sign, QAccessible::StaticText},      {Part::RightOperand, QAccessible::StaticText},
        {Part::Equals, QAccessible::StaticText},    {Part::Shown, QAccessible::StaticText},
        {Part::Feedback, QAccessible::Graphic},     {Part::BottomStrip, QAccessible::Graphic},
        {Part::AnswerGroup, QAccessible::Grouping}, {Part::QuestionButton, QAccessible::PushButton},
    };
    // at() throws for a part without a row, so a part added later cannot pass with a default role.
    return roles.at(part);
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

// Picks hand their sound to a function that drops it. The events are cleared last, after the
// window is exposed, so that those sent while it was built and shown do not enter a test's counts.
void TestAccessibility::init()
{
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

// Compares the form's children one by one with the rows of accessible::Read(), so order matters as
// much as content. A failed check returns from this helper alone: the test is marked as failed,
// but its caller goes on with the next statement.
void TestAccessibility::expectRead(const accessible::Screen& screen)
{
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(w.get());
    QVERIFY(form);
    QCOMPARE(form->role(), QAccessible::Window);
    const auto read = accessible::Read(screen);
    // Checked before the loop, which takes read[i] for each child and would run past the end if
    // the form had more children than rows.
    QCOMPARE(form->childCount(), int(read.size()));
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface* child = form->child(i);
        QVERIFY2(child && child->isValid(), qPrintable(QString::number(i)));
        QCOMPARE(child->text(QAccessible::Name), Text(read[std::size_t(i)].name));
        QCOMPARE(child->text(QAccessible::Description), Text(read[std::size_t(i)].description));
        QCOMPARE(child->role(), Expected(read[std::size_t(i)].part));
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
    // Found by its place in the reading order, second after the range box; the name check below
    // shows that it is the right one.
    QAccessibleInterface* group = form->child(1);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("运算方式"));
    const auto names = OperationNames();
    QCOMPARE(group->childCount(), int(names.size()));
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface* button = group->child(i);
        QCOMPARE(button->role(), QAccessible::RadioButton);
        // A screen reader names the group from the button's parent.
        QCOMPARE(button->parent(), group);
        QCOMPARE(button->text(QAccessible::Name), Text(names[std::size_t(i)]));
        QCOMPARE(group->indexOfChild(button), i);
        // rect() and childAt() both use screen coordinates, so the button's middle can be passed
        // on without mapping.
        const QPoint middle = button->rect().center();
        QCOMPARE(group->childAt(middle.x(), middle.y()), button);
    }
    QVERIFY(group->child(0)->state().checked);
    QVERIFY(group->rect().contains(group->child(3)->rect()));
}

void TestAccessibility::namesFollowTheQuestionAndThePick()
{
    w->RadioButton3->click();
    // The expected question comes from a separate Practice fed the same clock values as the
    // window's below, so both should arrive at the same operands and choices. The scripted clock
    // is gone when the lambda returns, before the window is asked.
    const practice::Question question = [] {
        const ScriptedClock clock({7, 11, 13});
        return practice::Practice().Ask(practice::Operation::Mul, 9);
    }();
    Ask(*w, engine::Operation::Mul, 9, {7, 11, 13});
    const accessible::Screen asked = ScreenOf(question, "×");
    expectRead(asked);

    const std::string right = std::to_string(question.a * question.b);
    QVERIFY(Pick(*w, Text(right)) >= 0);
    expectRead(AfterPick(asked, right, true));

    // Takes the first choice unless it is the right answer, then the second, which relies on the
    // choices being distinct.
    const std::string wrong =
        right == question.choices[0] ? question.choices[1] : question.choices[0];
    QVERIFY(Pick(*w, Text(wrong)) >= 0);
    // Built from the asked screen again, not from the one after the right pick, so anything the
    // first pick left behind would show as a difference.
    expectRead(AfterPick(asked, wrong, false));
}

void TestAccessibility::feedbackIsAnnouncedOnlyWhenShown()
{
    // Counts the events of one type sent for one object since the list was last cleared.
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
    // Searches backwards for the box's latest event. The counts above prove that one exists and
    // that there is a single alert, so finding the alert last means that the name changed before
    // it.
    const auto last = std::find_if(events.rbegin(), events.rend(),
                                   [&](const Event& e) { return e.object == w->Image1; });
    QCOMPARE(last->type, QAccessible::Alert);

    // The name given before the alert is the one read with it.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w->Image1);
    // The operands are not fixed here, so the third choice may be right or wrong; the expected
    // name follows the window's own answer.
    const bool right = w->rg3->Item(2).toInt() == w->Practice().Answer();
    QCOMPARE(box->text(QAccessible::Name), right ? QStringLiteral("对") : QStringLiteral("错"));

    // A new question clears it without an announcement.
    events.clear();
    // Clearing the box changes its name back to empty, which gives one name change but must give
    // no alert.
    Ask(*w, engine::Operation::Add, 5);
    QCOMPARE(count(w->Image1, QAccessible::Alert), 0);
    QCOMPARE(count(w->Image1, QAccessible::NameChanged), 1);
    QCOMPARE(box->text(QAccessible::Name), QString());
}

void TestAccessibility::keyboardReachesEveryControlAndPicks()
{
    QApplication::setActiveWindow(w.get());
    // Key events go to the focus widget, and there is none until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    Ask(*w, engine::Operation::Add, 5);
    w->RadioButton1->setFocus();
    QList<QWidget*> tabbed;
    // A round has three stops, so six presses go round twice. Starting from the checked operation,
    // the third press comes back to it, and the second three must repeat the first three.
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
    // The arrow moves the focus as well as the pick, which is why the Enter below goes to whatever
    // has the focus then.
    QTest::keyClick(w->rg3->Button(0), Qt::Key_Down);
    QCOMPARE(w->rg3->ItemIndex(), 1);
    QCOMPARE(w->lbl5->text(), w->rg3->Item(1));

    // Enter on the answer list asks a new question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w->Image1->IsEmpty());
    QCOMPARE(w->rg3->ItemIndex(), -1);
    QCOMPARE(w->lbl5->text(), QStringLiteral("?"));
}

// Orca 43 speaks a notification as it is shown: each text is a showing of the voice.
void TestAccessibility::voiceSaysTheQuestionTheOutcomeAndTheMenu()
{
    auto* voice = w->findChild<screenreader::Voice*>();
    QVERIFY(voice);
    QVERIFY(voice->size().isEmpty()); // nothing to see
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(voice);
    QCOMPARE(said->role(), QAccessible::Notification);
    // The events are not cleared within this test, so this is a running total: 1 after the
    // question, 5 after four picks and 6 after the menu.
    const auto shows = [&] {
        return std::count_if(events.begin(), events.end(), [&](const Event& e) {
            return e.object == voice && e.type == QAccessible::ObjectShow;
        });
    };

    const practice::Question question = [] {
        const ScriptedClock clock({4, 9});
        return practice::Practice().Ask(practice::Operation::Sub, 9);
    }();
    Ask(*w, engine::Operation::Sub, 9, {4, 9});
    QCOMPARE(shows(), 1);
    QCOMPARE(said->text(QAccessible::Name),
             Text(accessible::SpokenQuestion(ScreenOf(question, "-"))));

    // The same wrong pick twice is said twice.
    const std::string right = std::to_string(question.a - question.b);
    const QString wrong =
        Text(right == question.choices[0] ? question.choices[1] : question.choices[0]);
    // The right pick comes before each wrong one, so the wrong answer is picked anew each time.
    // Two rounds of two picks add 4 showings to the first, and the wrong outcome is the last one
    // said.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(Pick(*w, Text(right)) >= 0);
        QVERIFY(Pick(*w, wrong) >= 0);
    }
    QCOMPARE(shows(), 5);
    QCOMPARE(said->text(QAccessible::Name),
             Text(accessible::SpokenOutcome(wrong.toStdString(), false)));

    // popup() returns at once, where exec() would hold the test until the menu closed.
    w->pm1->popup(w->mapToGlobal(QPoint(10, 10)));
    QCOMPARE(shows(), 6);
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("菜单"));
    w->pm1->hide();
}

void TestAccessibility::enteringTheAnswersReadsTheQuestionWithTheChoices()
{
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    Ask(*w, engine::Operation::Add, 5);
    std::vector<std::string> choices;
    for (int i = 0; i < w->rg3->Count(); ++i)
        choices.push_back(w->rg3->Item(i).toStdString());
    // The expected screen takes its operands and mark counts from the window, so the check holds
    // whichever question came up. What it tests is the wording and the moment it is set, not the
    // operands.
    accessible::Screen screen = accessible::DesignScreen();
    screen.equation = {w->lbl1->text().toStdString(), "+", w->lbl3->text().toStdString(), "=", "?"};
    screen.topMarks = w->pb1->MarkCount();
    screen.bottomMarks = w->pb2->MarkCount();
    const QString spoken = Text(accessible::SpokenAnswers(screen, choices));

    // Focus starts outside the answers, and the list is cleared after that, so the first focus
    // event found below is the one for entering them.
    w->SpinEdit1->setFocus();
    events.clear();
    w->rg3->Button(0)->setFocus();
    // This points into the event list, so it must not be used after the next change of focus,
    // which can append to the list and move it.
    const auto focus = std::find_if(events.begin(), events.end(),
                                    [](const Event& e) { return e.type == QAccessible::Focus; });
    QVERIFY(focus != events.end());
    QCOMPARE(focus->object, w->rg3->Button(0));
    // Set before the focus event, so that the reader reads it with the answer it lands on.
    QCOMPARE(focus->description, spoken);

    // Within the list the answers read as they are; the one left has its own back.
    w->rg3->Button(1)->setFocus();
    // The first button lost the question when focus left it; the second did not get it, since
    // focus came from within the list.
    QCOMPARE(w->rg3->Button(0)->accessibleDescription(), QString());
    QCOMPARE(w->rg3->Button(1)->accessibleDescription(), QString());
    w->SpinEdit1->setFocus();
    // Entering at the third answer shows that the question goes to whichever answer is entered,
    // not just to the first.
    w->rg3->Button(2)->setFocus();
    QCOMPARE(w->rg3->Button(2)->accessibleDescription(), spoken);
}

// Widgets need a full QApplication, which this main creates before the tests run.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
