#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFrmmath;

// What screen readers read of the window: the painted controls and the groups, named by the
// core in its reading order, as the window's client object; the standard controls inside
// them keep the objects Windows gives them.
namespace screenreader {

// IID_IAccessible, spelled out: mingw-w64's oleacc import library gives the name to a stub.
inline constexpr GUID AccessibleId{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// One object of the tree as it stands now.
struct Element
{
    long role = 0; // an MSAA role number
    std::wstring name;
    std::wstring description;
    std::wstring value;
    RECT screen{};
    std::vector<HWND> windows; // standard controls it holds, read as they read themselves
};

class FormReader
{
public:
    explicit FormReader(TFrmmath& form);
    ~FormReader();
    FormReader(const FormReader&) = delete;
    FormReader& operator=(const FormReader&) = delete;

    // Answers WM_GETOBJECT: the window's client object, or 0 to leave the rest to Windows.
    LRESULT GetObject(WPARAM wParam, LPARAM lParam);
    // Tells screen readers of the names that changed since they were last told.
    void NamesChanged();
    // Names the feedback box; a tick or a cross is announced as an alert.
    void FeedbackShown(std::optional<bool> right);

    std::vector<Element> Elements() const;

private:
    TFrmmath& form_;
    std::optional<bool> feedback_;
    std::vector<std::wstring> told_;
    // The objects handed out read through it, and learn from it when the window is gone.
    std::shared_ptr<const FormReader*> self_;
};

} // namespace screenreader
