#include "TSpinEdit.h"

#include <QLineEdit>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {}

int TSpinEdit::Value() const
{
    const QString text = lineEdit()->text().trimmed();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok) {
        // A run of digits too long for a number is still a very large number.
        const bool allDigits =
            !text.isEmpty() &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        return allDigits ? maximum() : minimum();
    }
    return int(std::clamp<qlonglong>(number, minimum(), maximum()));
}
