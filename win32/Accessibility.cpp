/*
 * Builds the MSAA tree that screen readers walk: a client object for the window, one child object
 * for each described part, and under some parts the standard controls Windows already describes.
 * FormReader turns the form's current captions, counts and feedback into a list of Elements, and
 * Node answers IAccessible calls by asking for that list afresh and picking its entry by index.
 * Nodes may outlive the form, so they reach the reader through a weak pointer that expires with
 * it. In the other direction, FormReader raises events and spoken notices, which must follow the
 * change they report because listeners read the tree back. An element's position plus one is its
 * child id in both directions.
 */
#include "Accessibility.h"

#include "Accessible.h"
#include "Untmath.h"
#include "Utf16.h"

#include <oleacc.h>
#include <wrl/client.h>

#include <atomic>
#include <cstddef>
#include <optional>

namespace screenreader {

namespace {

using accessible::Part;

// Maps the core's role to its MSAA number. The return after the switch covers a value outside the
// listed roles, which then reads as a plain client area.
long RoleNumber(accessible::Role role)
{
    switch (role) {
    case accessible::Role::Grouping:
        return ROLE_SYSTEM_GROUPING;
    case accessible::Role::SpinBox:
        return ROLE_SYSTEM_SPINBUTTON;
    case accessible::Role::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case accessible::Role::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case accessible::Role::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

RECT OnScreen(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A graphic control has no window of its own, so its rectangle is in its parent's coordinates.
// MapWindowPoints takes the RECT as two points, top left and bottom right, and a null target means
// the screen.
RECT OnScreen(const win::GraphicControl& control)
{
    RECT rect = control.Rect();
    MapWindowPoints(control.Parent(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The smallest rectangle around all the windows. UnionRect ignores an empty rectangle, so starting
// from zeros does not pull the result to the screen's origin: {10,20,60,40} and {60,20,76,40} give
// {10,20,76,40}.
RECT United(std::initializer_list<HWND> windows)
{
    RECT united{};
    for (HWND window : windows) {
        const RECT rect = OnScreen(window);
        UnionRect(&united, &united, &rect);
    }
    return united;
}

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Hands a string to the caller, who owns the BSTR and frees it. Empty text becomes a null BSTR
// with S_FALSE, the MSAA way of saying that the object has no such property.
HRESULT Answer(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_INVALIDARG;
    *out = text.empty() ? nullptr : SysAllocString(text.c_str());
    return text.empty() ? S_FALSE : S_OK;
}

// What Windows gives a window: its frame (OBJID_WINDOW) or what it holds (OBJID_CLIENT).
IDispatch* StandardObject(HWND window, LONG id)
{
    IDispatch* object = nullptr;
    AccessibleObjectFromWindow(window, DWORD(id), IID_IDispatch, reinterpret_cast<void**>(&object));
    return object;
}

// The window's client object (index 0) or one of its elements (index 1 on, in reading
// order). Each call reads the window as it is now; once the window is gone it answers
// that the object is no longer there.
class Node final : public IAccessible
{
public:
    // The new object already holds one reference, which belongs to whoever called new: a caller
    // that passes it out gives that reference away, any other must release it.
    Node(std::weak_ptr<const FormReader*> reader, HWND window, long index)
        : reader_(std::move(reader)), window_(window), index_(index)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (!out)
            return E_POINTER;
        // IDispatch is accepted because IAccessible derives from it, so one pointer serves all
        // three ids. The id is compared with AccessibleId, the constant from the header, not with
        // the library's symbol.
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, AccessibleId)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the members are gone after delete this.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        // The tree upwards: an element's parent is a new client object, and the client object's
        // parent is the standard frame object Windows makes for the window.
        if (!Alive())
            return E_FAIL;
        *parent =
            index_ == 0 ? StandardObject(window_, OBJID_WINDOW) : new Node(reader_, window_, 0);
        return *parent ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        // The client object counts the described elements; an element counts the standard controls
        // it holds, for example two for the range box and four for the operation group.
        if (!Alive())
            return E_FAIL;
        *count = index_ == 0 ? long(Elements().size()) : long(Own().windows.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        *out = nullptr;
        if (!Alive() || child.vt != VT_I4)
            return E_INVALIDARG;
        // Child ids start at 1, so 0 (CHILDID_SELF) is refused here. Id 3 on the client object
        // gives the Node with index 3, while id 3 on an element gives windows[2], as the object
        // Windows provides for that control.
        const long k = child.lVal;
        if (index_ == 0) {
            if (k < 1 || k > long(Elements().size()))
                return E_INVALIDARG;
            *out = new Node(reader_, window_, k);
            return S_OK;
        }
        const auto windows = Own().windows;
        if (k < 1 || k > long(windows.size()))
            return E_INVALIDARG;
        *out = StandardObject(windows[std::size_t(k - 1)], OBJID_CLIENT);
        return *out ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return Read(child, name, [](const Element& e) { return e.name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return Read(child, value, [](const Element& e) { return e.value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return Read(child, description, [](const Element& e) { return e.description; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const auto element = Of(child);
        if (!element)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = element->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const auto element = Of(child);
        if (!element)
            return E_INVALIDARG;
        state->vt = VT_I4;
        // Text and pictures read as read-only; other roles report no state bits.
        state->lVal =
            element->role == ROLE_SYSTEM_STATICTEXT || element->role == ROLE_SYSTEM_GRAPHIC
                ? STATE_SYSTEM_READONLY
                : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override
    {
        *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override
    {
        *shortcut = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        // An empty variant with S_FALSE reports that no focus is known at this level.
        focus->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override
    {
        *action = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override
    {
        const auto element = Of(child);
        if (!element)
            return E_INVALIDARG;
        *left = element->screen.left;
        *top = element->screen.top;
        *width = element->screen.right - element->screen.left;
        *height = element->screen.bottom - element->screen.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override
    {
        end->vt = VT_EMPTY;
        return E_NOTIMPL;
    }
    // Finds what lies under a screen point. The client object tries its elements first and returns
    // the hit as an object of its own; if none contains the point, or this is an element, the
    // answer is the object itself or S_FALSE for a point outside. An element does not look into
    // the controls it holds.
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override
    {
        hit->vt = VT_EMPTY;
        if (!Alive())
            return E_FAIL;
        const POINT point{x, y};
        if (index_ == 0) {
            const auto elements = Elements();
            // The last one stands in front.
            for (std::size_t i = elements.size(); i-- > 0;)
                if (PtInRect(&elements[i].screen, point)) {
                    hit->vt = VT_DISPATCH;
                    // The list counts from 0 and Node indexes from 1, so elements[2] becomes Node
                    // 3. The caller receives the new object's first reference.
                    hit->pdispVal = new Node(reader_, window_, long(i + 1));
                    return S_OK;
                }
        }
        const Element own = Own();
        if (!PtInRect(&own.screen, point))
            return S_FALSE;
        hit->vt = VT_I4;
        hit->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that a Node can't live on the stack or be deleted from outside; Release is the
    // way it ends.
    ~Node() = default;

    bool Alive() const { return !reader_.expired(); }
    std::vector<Element> Elements() const
    {
        // The lock yields a pointer to the reader's address, hence the double dereference. An
        // expired reader gives an empty list, which callers treat as having no children.
        const auto reader = reader_.lock();
        return reader ? (*reader)->Elements() : std::vector<Element>();
    }
    // The client object reads as the window's client area, named by its caption.
    Element Own() const
    {
        // The list is rebuilt for each call, so the index is checked against its present length.
        // An index past the end reads as a blank Element with role 0 and an empty rectangle.
        if (index_ > 0) {
            const auto elements = Elements();
            return std::size_t(index_) <= elements.size() ? elements[std::size_t(index_ - 1)]
                                                          : Element{};
        }
        Element client;
        client.role = ROLE_SYSTEM_CLIENT;
        client.name = win::WindowText(window_);
        // GetClientRect answers with the top left at 0,0, so the corners still have to be mapped
        // to the screen.
        GetClientRect(window_, &client.screen);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&client.screen), 2);
        return client;
    }
    // The element a child id names: the object itself, or one of the client object's
    // elements by the ids that events carry.
    std::optional<Element> Of(const VARIANT& child) const
    {
        // Only integer ids are understood. An element accepts just CHILDID_SELF, because its
        // children are full objects that must be asked themselves; the client object also accepts
        // 1 up to the number of elements.
        if (!Alive() || child.vt != VT_I4)
            return std::nullopt;
        if (IsSelf(child))
            return Own();
        const auto elements = Elements();
        if (index_ != 0 || child.lVal < 1 || child.lVal > long(elements.size()))
            return std::nullopt;
        return elements[std::size_t(child.lVal - 1)];
    }
    // Shared path of the string properties: resolve the child id, let field pick one string of the
    // Element, and pass it on through Answer. An unknown id fails before out is touched.
    template <class Field> HRESULT Read(const VARIANT& child, BSTR* out, Field field) const
    {
        const auto element = Of(child);
        if (!element)
            return E_INVALIDARG;
        return Answer(field(*element), out);
    }

    // Atomic, so that counting stays exact if references are taken and dropped on different
    // threads.
    std::atomic<ULONG> references_{1};
    std::weak_ptr<const FormReader*> reader_;
    HWND window_;
    // 0 for the client object, otherwise the element's position in reading order plus one.
    long index_;
};

} // namespace

// self_ holds this object's address and goes away with it, which is what makes the weak pointers
// in the Nodes expire. The class can't be copied, so the address stays right.
FormReader::FormReader(TFrmmath& form)
    : form_(form), self_(std::make_shared<const FormReader*>(this))
{
}

FormReader::~FormReader() = default;

LRESULT FormReader::GetObject(WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is negative and may arrive in lParam with or without sign extension on 64-bit
    // Windows, so just the low 32 bits are compared.
    if (DWORD(lParam) != DWORD(OBJID_CLIENT))
        return 0;
    Node* client = new Node(self_, form_.Handle(), 0);
    const LRESULT result = LresultFromObject(AccessibleId, wParam, client);
    // LresultFromObject takes the references it needs, so the one from new is dropped here;
    // without this the Node would leak.
    client->Release();
    return result;
}

// The order must match the equation's values in Part, which run on from LeftOperand: callers
// subtract LeftOperand from a part to get the index here.
std::array<const win::TLabel*, 5> FormReader::Labels() const
{
    return {form_.lbl1.get(), form_.lbl2.get(), form_.lbl3.get(), form_.lbl4.get(),
            form_.lbl5.get()};
}

accessible::Screen FormReader::Shown() const
{
    const auto labels = Labels();
    const auto textOf = [&](Part part) {
        return win::Narrow(labels[std::size_t(part) - std::size_t(Part::LeftOperand)]->Caption());
    };
    return accessible::ReadScreen(textOf, form_.pb1->Count(), form_.pb2->Count(), feedback_);
}

// Joins the core's descriptions (role, name, reading order) with what the live controls know:
// place, value and child windows. The order of the result defines the child ids, so it must agree
// with ReadingOrder, which FeedbackShown uses to number its alert.
std::vector<Element> FormReader::Elements() const
{
    const auto labels = Labels();
    std::vector<Element> elements;
    for (const accessible::Description& d : accessible::Read(Shown())) {
        Element e{RoleNumber(d.role), win::Widen(d.name), win::Widen(d.description), {}, {}, {}};
        switch (d.part) {
        case Part::RangeBox:
            e.value = win::WindowText(form_.SpinEdit1->Handle());
            // The edit field and its up-down arrows are separate windows; listing both makes them
            // children, and their union is the box's area.
            e.windows = {form_.SpinEdit1->Handle(), form_.SpinEdit1->UpDownHandle()};
            e.screen = United({form_.SpinEdit1->Handle(), form_.SpinEdit1->UpDownHandle()});
            break;
        case Part::OperationGroup:
            e.windows = {form_.RadioButton1->Handle(), form_.RadioButton2->Handle(),
                         form_.RadioButton3->Handle(), form_.RadioButton4->Handle()};
            e.screen = United({form_.RadioButton1->Handle(), form_.RadioButton2->Handle(),
                               form_.RadioButton3->Handle(), form_.RadioButton4->Handle()});
            break;
        case Part::TopStrip:
            e.screen = OnScreen(*form_.pb1);
            break;
        case Part::BottomStrip:
            e.screen = OnScreen(*form_.pb2);
            break;
        case Part::Feedback:
            e.screen = OnScreen(*form_.Image1);
            break;
        case Part::AnswerGroup:
            e.screen = OnScreen(form_.rg3->Handle());
            for (int i = 0; i < form_.rg3->Count(); ++i)
                e.windows.push_back(form_.rg3->ItemHandle(i));
            break;
        case Part::QuestionButton:
            e.screen = OnScreen(form_.btn2->Handle());
            break;
        default: // the equation
            e.screen = OnScreen(*labels[std::size_t(d.part) - std::size_t(Part::LeftOperand)]);
            break;
        }
        elements.push_back(std::move(e));
    }
    return elements;
}

void FormReader::NamesChanged()
{
    // Compares the names now with those last announced and raises an event for each difference. On
    // the first call told_ is empty, so each element with a name is reported.
    const auto elements = Elements();
    told_.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].name != told_[i]) {
            told_[i] = elements[i].name;
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, form_.Handle(), OBJID_CLIENT, LONG(i + 1));
        }
}

void FormReader::FeedbackShown(std::optional<bool> right)
{
    // Stored before anything is announced, because Shown reads feedback_ to name the box. With no
    // value the box is renamed, but no alert or speech follows.
    feedback_ = right;
    NamesChanged();
    if (!right)
        return;
    const auto& order = accessible::ReadingOrder;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == Part::Feedback)
            NotifyWinEvent(EVENT_SYSTEM_ALERT, form_.Handle(), OBJID_CLIENT, LONG(i + 1));
    Speak(accessible::SpokenOutcome(Shown().equation[4], *right), L"Tolvi.Outcome");
}

void FormReader::QuestionShown()
{
    // The name events go out first, then the whole question is spoken as one sentence, so a
    // listener need not piece it together from the changed labels.
    NamesChanged();
    Speak(accessible::SpokenQuestion(Shown()), L"Tolvi.Question");
}

void FormReader::Speak(const std::string& text, std::wstring_view activity)
{
    // The window's own client object, as screen readers get it through WM_GETOBJECT.
    Microsoft::WRL::ComPtr<IAccessible> client;
    // Attach takes over the reference from new without adding one, so the ComPtr's own release
    // balances it when the function ends.
    client.Attach(new Node(self_, form_.Handle(), 0));
    notifier_.Notify(*client.Get(), win::Widen(text), activity);
}

} // namespace screenreader
