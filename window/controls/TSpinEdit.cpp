#include "TSpinEdit.h"

#include "FittedFont.h"
#include "Range.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <string_view>

namespace {

std::u16string_view Utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

int RangeOf(const QString& text)
{
    return practice::RangeFromText(Utf16(text));
}

// QLineEdit keeps this many pixels free on each side of its text.
constexpr int LineEditMargin = 2;

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setInputMethodHints(Qt::ImhDigitsOnly);
    lineEdit()->setMaxLength(practice::RangeMaxLength);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { setValue(Value()); });
    // The arrows show whether a step is possible from what the text now reads.
    connect(lineEdit(), &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::fitText);
}

int TSpinEdit::Value() const
{
    return RangeOf(lineEdit()->text());
}

int TSpinEdit::Minimum()
{
    return practice::MinRange;
}

int TSpinEdit::Maximum()
{
    return practice::MaxRange;
}

void TSpinEdit::setValue(int value)
{
    showText(QString::number(practice::ClampRange(value)));
}

void TSpinEdit::stepBy(int steps)
{
    setValue(practice::SteppedRange(Utf16(lineEdit()->text()), steps));
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

// The whole text after each change, as the range rule takes it. A number outside the range
// is held until the box loses the focus, as one still being typed.
QValidator::State TSpinEdit::validate(QString& input, int& pos) const
{
    const practice::RangeEdit edit = practice::TakeRangeText(Utf16(input));
    if (edit.as == practice::TypedRange::Refused)
        return QValidator::Invalid;
    input = QString::fromUtf16(edit.taken.data(), qsizetype(edit.taken.size()));
    pos = int(std::clamp<qsizetype>(pos - qsizetype(edit.droppedInFront), 0, input.size()));
    return edit.as == practice::TypedRange::Complete ? QValidator::Acceptable
                                                     : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const
{
    input = QString::number(RangeOf(input));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const int value = Value();
    StepEnabled enabled = StepNone;
    if (value < practice::MaxRange)
        enabled |= StepUpEnabled;
    if (value > practice::MinRange)
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::changeEvent(QEvent* event)
{
    QAbstractSpinBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitText();
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractSpinBox::resizeEvent(event);
    fitText();
}

// A number wider than the field beside the arrows ("1000" in the design font) shows whole
// in a smaller size of the box's font; any other keeps the box's own font.
void TSpinEdit::fitText()
{
    QLineEdit* edit = lineEdit();
    const QMargins margins = edit->textMargins();
    const int cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit);
    const int room = edit->contentsRect().width() - margins.left() - margins.right() -
                     2 * LineEditMargin - cursor;
    const QFont fitted = FittedFont(font(), edit->text(), room, false);
    if (fitted != font())
        edit->setFont(fitted);
    else if (edit->testAttribute(Qt::WA_SetFont))
        edit->setFont(QFont()); // back to the box's own font
}

// Keeps the cursor and the selection where they were, as far as the new text allows.
void TSpinEdit::showText(const QString& text)
{
    QLineEdit* edit = lineEdit();
    if (edit->text() == text)
        return;
    const bool wasEmpty = edit->text().isEmpty();
    const int cursor = std::min(edit->cursorPosition(), int(text.size()));
    const int selected = int(edit->selectedText().size());
    edit->setText(text);
    if (selected > 0)
        edit->setSelection(cursor, selected);
    else
        edit->setCursorPosition(wasEmpty ? 0 : cursor);
}
