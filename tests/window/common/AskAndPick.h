#pragma once

#include "Operands.h"
#include "ScriptedClock.h"
#include "Untmath.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"

#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

#include <cstdint>
#include <deque>

// Drives the window through its own controls, as a child would.

// Checks the operation's button, sets the range and presses "出题", with whatever clock
// the random source reads at the time.
inline void Ask(TFrmmath& w, engine::Operation op, int range)
{
    QRadioButton* buttons[] = {w.RadioButton1, w.RadioButton2, w.RadioButton3, w.RadioButton4};
    buttons[int(op)]->click();
    w.SpinEdit1->setValue(range);
    w.btn2->click();
}

// The same with a clock that gives `readings` first.
inline void Ask(TFrmmath& w, engine::Operation op, int range, std::deque<std::uint32_t> readings)
{
    const ScriptedClock clock(std::move(readings));
    Ask(w, op, range);
}

inline QStringList ChoiceTexts(const TRadioGroup* group)
{
    QStringList texts;
    for (int i = 0; i < group->Count(); ++i)
        texts << group->Item(i);
    return texts;
}

// The slot that holds `text`, or -1.
inline int ChoiceIndex(const TRadioGroup* group, const QString& text)
{
    return int(ChoiceTexts(group).indexOf(text));
}

// Picks the choice that holds `text`; returns its slot, or -1 when no choice holds it.
inline int Pick(TFrmmath& w, const QString& text)
{
    const int slot = ChoiceIndex(w.rg3, text);
    if (slot >= 0)
        w.rg3->Button(slot)->click();
    return slot;
}
