/*
 * Reads and sets the check mark in the menu itself, by command id.
 */
#include "TMenuItem.h"

bool TMenuItem::Checked() const
{
    return (GetMenuState(menu_, id_, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void TMenuItem::SetChecked(bool checked)
{
    CheckMenuItem(menu_, id_, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}
