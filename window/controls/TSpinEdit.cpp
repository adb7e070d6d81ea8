#include "TSpinEdit.h"

#include "Operands.h"
#include "Range.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(engine::MinRange, engine::MaxRange);
}

int TSpinEdit::Value() const
{
    const QString text = lineEdit()->text();
    return practice::RangeFromText(
        {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())});
}
