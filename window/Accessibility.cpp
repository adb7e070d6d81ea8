#include "Accessibility.h"

#include "Accessible.h"
#include "Untmath.h"
#include "controls/TFeedbackBox.h"
#include "controls/TMarkStrip.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

#include <array>

namespace {

using accessible::Part;

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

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

QAccessibleInterface* Of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QRect ScreenRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The four operation buttons stand among the top bar's other controls; screen readers get
// them as the one group they are to the eye.
class OperationGroup : public QAccessibleInterface
{
public:
    explicit OperationGroup(TFrmmath* form) : form_(form) {}

    bool isValid() const override { return form_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return Of(form_); }
    int childCount() const override { return int(Buttons().size()); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? Of(Buttons()[std::size_t(index)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto buttons = Buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (child && child->object() == buttons[i])
                return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QRadioButton* button : Buttons())
            if (ScreenRect(button).contains(x, y))
                return Of(button);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        for (QRadioButton* button : Buttons())
            if (button->hasFocus())
                return Of(button);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Text(accessible::OperationGroup().name) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QRect united;
        for (QRadioButton* button : Buttons())
            united |= ScreenRect(button);
        return united;
    }
    QAccessible::Role role() const override { return RoleOf(accessible::OperationGroup().role); }
    QAccessible::State state() const override { return {}; }

private:
    std::array<QRadioButton*, 4> Buttons() const
    {
        return {form_->RadioButton1, form_->RadioButton2, form_->RadioButton3, form_->RadioButton4};
    }

    QPointer<TFrmmath> form_;
};

// The window reads its controls in the core's reading order, whatever panel holds them.
class FormInterface : public QAccessibleWidget
{
public:
    explicit FormInterface(TFrmmath* form)
        : QAccessibleWidget(form, QAccessible::Window), form_(form),
          group_(QAccessible::registerAccessibleInterface(new OperationGroup(form)))
    {
    }
    ~FormInterface() override { QAccessible::deleteAccessibleInterface(group_); }

    int childCount() const override { return int(accessible::ReadingOrder.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return ChildFor(accessible::ReadingOrder[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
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
            return QAccessible::accessibleInterface(group_);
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
        return nullptr;
    }

    TFrmmath* form_;
    QAccessible::Id group_;
};

// Only for the window's own classes; every other widget keeps what Qt gives it.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TFrmmath"))
        return new FormInterface(static_cast<TFrmmath*>(object));
    if (className == QLatin1String("TMarkStrip"))
        return new QAccessibleWidget(static_cast<QWidget*>(object),
                                     RoleOf(accessible::Strip(true, 0).role));
    if (className == QLatin1String("TFeedbackBox"))
        return new QAccessibleWidget(static_cast<QWidget*>(object),
                                     RoleOf(accessible::Feedback(std::nullopt).role));
    if (className == QLatin1String("TRadioGroup"))
        return new QAccessibleWidget(static_cast<QWidget*>(object),
                                     RoleOf(accessible::AnswerGroup().role));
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
    Describe(form.rg3, accessible::AnswerGroup());
    Describe(form.btn2, accessible::QuestionButton());
    ReadEquation(form);
    ReadFeedback(form, std::nullopt);
}

void ReadEquation(TFrmmath& form)
{
    const std::array<std::pair<Part, QLabel*>, 5> labels{{{Part::LeftOperand, form.lbl1},
                                                          {Part::Sign, form.lbl2},
                                                          {Part::RightOperand, form.lbl3},
                                                          {Part::Equals, form.lbl4},
                                                          {Part::Shown, form.lbl5}}};
    for (const auto& [part, label] : labels)
        Describe(label, accessible::EquationPart(part, label->text().toStdString()));
    Describe(form.pb1, accessible::Strip(true, form.pb1->MarkCount()));
    Describe(form.pb2, accessible::Strip(false, form.pb2->MarkCount()));
}

void ReadFeedback(TFrmmath& form, std::optional<bool> right)
{
    Describe(form.Image1, accessible::Feedback(right));
    if (!right)
        return;
    // The name change alone is read only where the reader watches the box.
    QAccessibleEvent alert(form.Image1, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace screenreader
