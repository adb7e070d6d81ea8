/*
 * Tells screen readers what the window holds, through interfaces made for its own classes and
 * through names set on its widgets. Qt asks Factory for an object's interface; FormInterface,
 * PopupMenu and MenuItem form the tree and fetch their relatives through Of, while the other
 * classes are given little more than a role. DescribeControls names the controls at the start, and
 * ReadEquation and ReadFeedback name them anew from what is shown. Voice speaks by showing an
 * empty widget under a new name, and lends the focused answer a longer description.
 */
#include "Accessibility.h"

#include "Accessible.h"
#include "Untmath.h"
#include "controls/TFeedbackBox.h"
#include "controls/TMarkStrip.h"
#include "controls/TOperationBox.h"
#include "controls/TPanel.h"
#include "controls/TPopupMenu.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

#include <array>
#include <string>
#include <vector>

namespace {

using accessible::Part;

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The switch has no default, so a compiler can warn of a role that is left out; the last return
// serves values outside the enumeration.
QAccessible::Role RoleOf(accessible::Role role)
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
        return QAccessible::Button;
    }
    return QAccessible::NoRole;
}

// Qt tells screen readers of every name set, so only a changed one is set.
void Describe(QWidget* widget, const accessible::Description& description)
{
    const QString name = Text(description.name);
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    const QString text = Text(description.description);
    if (widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text);
}

// Qt keeps the interface it makes for an object and returns the same one each time, so
// FormInterface can compare pointers to find a child.
QAccessibleInterface* Of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The equation's labels, left to right.
std::array<std::pair<Part, QLabel*>, 5> EquationLabels(const TFrmmath& form)
{
    // The order has to match the Part enumerators from LeftOperand on, because ScreenOf finds a
    // label by its part's distance from LeftOperand: distance 1 must be Sign, and so lbl2.
    return {{{Part::LeftOperand, form.lbl1},
             {Part::Sign, form.lbl2},
             {Part::RightOperand, form.lbl3},
             {Part::Equals, form.lbl4},
             {Part::Shown, form.lbl5}}};
}

accessible::Screen ScreenOf(const TFrmmath& form)
{
    const auto labels = EquationLabels(form);
    const auto textOf = [&](Part part) {
        return labels[std::size_t(part) - std::size_t(Part::LeftOperand)]
            .second->text()
            .toStdString();
    };
    return accessible::ReadScreen(textOf, form.pb1->MarkCount(), form.pb2->MarkCount(),
                                  std::nullopt);
}

std::vector<std::string> Choices(const TRadioGroup& group)
{
    std::vector<std::string> choices;
    for (int i = 0; i < group.Count(); ++i)
        choices.push_back(group.Item(i).toStdString());
    return choices;
}

// An item of the window's menu: its caption, and whether it is checked where it can be.
class MenuItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    // PopupMenu::indexOfChild relies on this being the action itself.
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_->windowHandle(); }
    QAccessibleInterface* parent() const override { return Of(menu_); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? action_->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // The action's place is relative to the menu, while screen readers want screen
        // coordinates: an item at 2, 30 in a menu whose corner is at 400, 300 is reported at 402,
        // 330.
        const QRect place = menu_->actionGeometry(action_);
        return {menu_->mapToGlobal(place.topLeft()), place.size()};
    }
    // Qt 6.4 tells screen readers of no check menu item: a check box in a menu is read
    // with its state.
    QAccessible::Role role() const override
    {
        if (action_->isSeparator())
            return QAccessible::Separator;
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !menu_->isVisible();
        state.disabled = !action_->isEnabled();
        state.focusable = !action_->isSeparator();
        // The keyboard focus does not go to single items, so the menu's active action stands for
        // the focused one.
        state.focused = menu_->activeAction() == action_;
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches doAction only through this cast. The static_cast matters because the action
        // interface is the second base: its address differs from that of the object, and a void
        // pointer cannot be adjusted afterwards.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // These turn null when the menu or the action is deleted, and isValid then tells Qt that the
    // interface stands for nothing any more.
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// The window's menu, as a part of the window, with its items.
class PopupMenu : public QAccessibleWidget
{
public:
    explicit PopupMenu(TPopupMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override { return Of(Menu()->parentWidget()); }
    // Actions are not child widgets, so the base class would not list them. Separators count too,
    // which keeps an index here equal to the position in actions().
    int childCount() const override { return int(Menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? Of(Menu()->actions().at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the objects behind the interfaces; a child that is none of the menu's actions
        // gives -1.
        return child ? int(Menu()->actions().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return Menu()->activeAction() ? Of(Menu()->activeAction()) : nullptr;
    }

private:
    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

// The window reads its controls in the core's reading order, whatever panel holds them.
class FormInterface : public QAccessibleWidget
{
public:
    explicit FormInterface(TFrmmath* form)
        : QAccessibleWidget(form, QAccessible::Window), form_(form)
    {
    }

    // The menu, while it is open, comes after the controls: a screen reader finds it
    // in the window it belongs to, and reads it as a menu.
    int childCount() const override
    {
        // The count changes as the menu opens and closes, so an index is good only for the moment
        // in which it was asked for.
        return int(accessible::ReadingOrder.size()) + (form_->pm1->isVisible() ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The index just past the controls passes the range test above only while the menu is
        // visible, so it needs no second test here.
        if (std::size_t(index) == accessible::ReadingOrder.size())
            return Of(form_->pm1);
        return ChildFor(accessible::ReadingOrder[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searching through child() keeps both directions in agreement, the open menu included;
        // the base class would go by the widget's own children, which are not in reading order.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }

private:
    QAccessibleInterface* ChildFor(Part part) const
    {
        switch (part) {
        case Part::RangeBox:
            return Of(form_->SpinEdit1);
        case Part::OperationGroup:
            return Of(form_->OperationBox);
        case Part::TopStrip:
            return Of(form_->pb1);
        case Part::LeftOperand:
            return Of(form_->lbl1);
        case Part::Sign:
            return Of(form_->lbl2);
        case Part::RightOperand:
            return Of(form_->lbl3);
        case Part::Equals:
            return Of(form_->lbl4);
        case Part::Shown:
            return Of(form_->lbl5);
        case Part::Feedback:
            return Of(form_->Image1);
        case Part::BottomStrip:
            return Of(form_->pb2);
        case Part::AnswerGroup:
            return Of(form_->rg3);
        case Part::QuestionButton:
            return Of(form_->btn2);
        }
        // Reached only by a part that has no case above; a new entry in the reading order needs
        // one, or its place in the window stays empty.
        return nullptr;
    }

    TFrmmath* form_;
};

// Only for the window's own classes; every other widget keeps what Qt gives it.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // Qt passes the class name of the object and, when that yields null, the names of its base
    // classes in turn. A matching name is what justifies each static_cast, and a class derived
    // from one of these gets the same interface unless it has a branch of its own.
    if (className == QLatin1String("TFrmmath"))
        return new FormInterface(static_cast<TFrmmath*>(object));
    // The description is made only for its role; its name is dropped here, since ReadEquation sets
    // the strips' names on the widgets.
    if (className == QLatin1String("TMarkStrip"))
        return new QAccessibleWidget(static_cast<QWidget*>(object),
                                     RoleOf(accessible::Strip(true, 0).role));
    if (className == QLatin1String("TFeedbackBox"))
        return new QAccessibleWidget(static_cast<QWidget*>(object),
                                     RoleOf(accessible::Feedback(std::nullopt).role));
    if (className == QLatin1String("TRadioGroup"))
        return new QAccessibleWidget(static_cast<QWidget*>(object),
                                     RoleOf(accessible::AnswerGroup().role));
    // Only actions whose parent is the window's menu are taken; for another action the code falls
    // through to null.
    if (className == QLatin1String("QAction"))
        if (auto* menu = qobject_cast<TPopupMenu*>(object->parent()))
            return new MenuItem(menu, static_cast<QAction*>(object));
    if (className == QLatin1String("TPopupMenu"))
        return new PopupMenu(static_cast<TPopupMenu*>(object));
    // The meta-object's class name includes the namespace, so it has to be compared in full.
    if (className == QLatin1String("screenreader::Voice"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (className == QLatin1String("TOperationBox"))
        return new QAccessibleWidget(static_cast<QWidget*>(object),
                                     RoleOf(accessible::OperationGroup().role));
    // A framed panel is only a bevel: as a frame, it would end a screen reader's review
    // of the window at its edge.
    if (className == QLatin1String("TPanel"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

// Before any window exists: an interface once made for a widget is kept for its lifetime.
void InstallFactory()
{
    QAccessible::installFactory(&Factory);
}
Q_CONSTRUCTOR_FUNCTION(InstallFactory)

} // namespace

namespace screenreader {

void DescribeControls(TFrmmath& form)
{
    Describe(form.SpinEdit1, accessible::RangeBox());
    Describe(form.OperationBox, accessible::OperationGroup());
    Describe(form.rg3, accessible::AnswerGroup());
    form.pm1->setAccessibleName(Text(std::string(accessible::MenuName())));
    Describe(form.btn2, accessible::QuestionButton());
    ReadEquation(form);
    // No outcome yet: the box gets its name, but no alert goes out.
    ReadFeedback(form, std::nullopt);
}

// Takes the names from the labels and strips themselves, so call it after they have been changed.
void ReadEquation(TFrmmath& form)
{
    for (const auto& [part, label] : EquationLabels(form))
        Describe(label, accessible::EquationPart(part, label->text().toStdString()));
    Describe(form.pb1, accessible::Strip(true, form.pb1->MarkCount()));
    Describe(form.pb2, accessible::Strip(false, form.pb2->MarkCount()));
}

void ReadFeedback(TFrmmath& form, std::optional<bool> right)
{
    // Comes before the alert, because a reader that receives the alert asks for the name and has
    // to find the new one.
    Describe(form.Image1, accessible::Feedback(right));
    if (!right)
        return;
    // The name change alone is read only where the reader watches the box.
    QAccessibleEvent alert(form.Image1, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

Voice::Voice(TFrmmath& form) : QWidget(&form), form_(form)
{
    setObjectName(QStringLiteral("Voice"));
    // Has no area, so it can be shown and hidden without a visible trace.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(qApp, &QApplication::focusChanged, this, &Voice::FocusChanged);
}

void Voice::SayQuestion()
{
    Say(Text(accessible::SpokenQuestion(ScreenOf(form_))));
}

void Voice::SayOutcome(bool right)
{
    // The answer is taken from lbl5, so call this while the label still shows it.
    Say(Text(accessible::SpokenOutcome(form_.lbl5->text().toStdString(), right)));
}

void Voice::SayMenu()
{
    // Orca 43 reads no popup menu around the item it lands on.
    Say(Text(std::string(accessible::MenuName())));
}

void Voice::Say(const QString& text)
{
    // Showing the widget is what Qt reports to screen readers, so it is hidden first and renamed
    // while hidden. The same text said twice is thus reported twice, which a mere change of name
    // would not do.
    hide();
    setAccessibleName(text);
    show();
}

// On entering the answers, the question is read with the answer the focus lands on, as its
// description: set before Qt tells of the focus, given back as the focus leaves it.
void Voice::FocusChanged(QWidget* old, QWidget* now)
{
    // The test for null matters: with nothing being read, reading_ is null and would equal an
    // empty old.
    if (old && old == reading_) {
        old->setAccessibleDescription(own_);
        reading_ = nullptr;
    }
    // Moving from the button to an answer reads the question; moving on to the next answer only
    // gives the first its own description back. Focus that comes from outside the program has no
    // old widget, so the question is read again.
    if (IsAnswer(now) && !IsAnswer(old)) {
        reading_ = now;
        // Kept before it is overwritten, to be given back when the focus leaves.
        own_ = now->accessibleDescription();
        now->setAccessibleDescription(
            Text(accessible::SpokenAnswers(ScreenOf(form_), Choices(*form_.rg3))));
    }
}

bool Voice::IsAnswer(const QWidget* widget) const
{
    // Only direct children of the group count as answers.
    return widget && widget->parentWidget() == form_.rg3;
}

} // namespace screenreader
