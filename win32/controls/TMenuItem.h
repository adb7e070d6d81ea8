#pragma once

#include <windows.h>

// An item of the pop-up menu.
class TMenuItem
{
public:
    TMenuItem(HMENU menu, UINT id) : menu_(menu), id_(id) {}
    UINT Id() const { return id_; }
    bool Checked() const;
    void SetChecked(bool checked);

private:
    HMENU menu_;
    UINT id_;
};
