#include "TSpinEdit.h"

#include "FittedFont.h"
#include "Operands.h"
#include "Range.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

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

bool AllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setInputMethodHints(Qt::ImhDigitsOnly);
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
    return engine::MinRange;
}

int TSpinEdit::Maximum()
{
    return engine::MaxRange;
}

void TSpinEdit::setValue(int value)
{
    showText(QString::number(engine::ClampRange(value)));
}

void TSpinEdit::stepBy(int steps)
{
    setValue(Value() + steps);
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

// Typing takes an optional plus sign and decimal digits up to the top of the range, and
// drops spaces as they are typed; a text below the range may still grow into it.
QValidator::State TSpinEdit::validate(QString& input, int& pos) const
{
    // Digits typed in full width come in as the same ASCII digits.
    input = QString::fromStdU16String(practice::AsciiDigits(Utf16(input)));
    qsizetype leading = 0;
    while (leading < input.size() && input[leading].isSpace())
        ++leading;
    input = input.trimmed();
    pos = int(std::clamp<qsizetype>(pos - leading, 0, input.size()));

    const QStringView digits = QStringView(input).mid(input.startsWith(u'+') ? 1 : 0);
    if (digits.isEmpty())
        return QValidator::Intermediate;
    bool ok = false;
    const qlonglong number = digits.toLongLong(&ok);
    if (!AllDigits(digits) || !ok || number > engine::MaxRange)
        return QValidator::Invalid;
    return number < engine::MinRange ? QValidator::Intermediate : QValidator::Acceptable;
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
    if (value < engine::MaxRange)
        enabled |= StepUpEnabled;
    if (value > engine::MinRange)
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
