// The Win32 window as a screen reader reads it: its client object and the objects under it
// through AccessibleObjectFromWindow and AccessibleChildren, and the events it sends.
#include "Accessibility.h"
#include "Accessible.h"
#include "ExpectedReading.h"
#include "Frmmath.h"

#include <oleacc.h>
#include <uiautomationclient.h>
#include <wrl/client.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

using screenreader::AccessibleId;

// What a screen reader is told each part is, one row a part, written out.
long RoleNumber(accessible::Part part)
{
    using accessible::Part;
    static const std::map<Part, long> roles{
        {Part::RangeBox, ROLE_SYSTEM_SPINBUTTON},  {Part::OperationGroup, ROLE_SYSTEM_GROUPING},
        {Part::TopStrip, ROLE_SYSTEM_GRAPHIC},     {Part::LeftOperand, ROLE_SYSTEM_STATICTEXT},
        {Part::Sign, ROLE_SYSTEM_STATICTEXT},      {Part::RightOperand, ROLE_SYSTEM_STATICTEXT},
        {Part::Equals, ROLE_SYSTEM_STATICTEXT},    {Part::Shown, ROLE_SYSTEM_STATICTEXT},
        {Part::Feedback, ROLE_SYSTEM_GRAPHIC},     {Part::BottomStrip, ROLE_SYSTEM_GRAPHIC},
        {Part::AnswerGroup, ROLE_SYSTEM_GROUPING}, {Part::QuestionButton, ROLE_SYSTEM_PUSHBUTTON},
    };
    // at() throws for a part with no row, so a part added to the reading order but not to this
    // table fails the test instead of getting a made-up role.
    return roles.at(part);
}

// An IAccessible held for the length of a test.
class Object
{
public:
    // Takes over the caller's reference without an AddRef; the destructor gives it back. Null
    // makes an empty object, which tests false and must not be read through.
    explicit Object(IAccessible* object = nullptr) : object_(object) {}
    // The source is left null, so the reference is released once even when a vector of objects
    // moves its elements as it grows.
    Object(Object&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object()
    {
        if (object_)
            object_->Release();
    }
    IAccessible* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    std::wstring Name() const { return Text(&IAccessible::get_accName); }
    std::wstring Description() const { return Text(&IAccessible::get_accDescription); }
    std::wstring Value() const { return Text(&IAccessible::get_accValue); }
    long Role() const
    {
        VARIANT role;
        VariantInit(&role);
        object_->get_accRole(Self(), &role);
        // -1 is no role constant, so a call that leaves no number behind cannot match a row of
        // RoleNumber.
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    RECT Location() const
    {
        long left = 0, top = 0, width = 0, height = 0;
        object_->accLocation(&left, &top, &width, &height, Self());
        // accLocation tells width and height, a RECT wants edges: left 10 and width 30 give right
        // 40. If the call writes nothing, the zeros make an empty rectangle, which ExpectRead
        // rejects.
        return {left, top, left + width, top + height};
    }
    // The children in the order the object lists them. One that is told by a number only, with no
    // object of its own, takes its place as an empty Object, so those after it keep their index.
    std::vector<Object> Children() const
    {
        long count = 0;
        object_->get_accChildCount(&count);
        std::vector<VARIANT> found(static_cast<std::size_t>(count));
        long obtained = 0;
        AccessibleChildren(object_, 0, count, found.data(), &obtained);
        std::vector<Object> children;
        for (long i = 0; i < obtained; ++i) {
            IAccessible* child = nullptr;
            if (found[std::size_t(i)].vt == VT_DISPATCH) {
                // QueryInterface adds a reference of its own, which Object takes over; the one
                // that came with the VARIANT is then given back. If the interface is refused,
                // child stays null.
                found[std::size_t(i)].pdispVal->QueryInterface(AccessibleId,
                                                               reinterpret_cast<void**>(&child));
                found[std::size_t(i)].pdispVal->Release();
            }
            children.emplace_back(child);
        }
        return children;
    }

private:
    static VARIANT Self()
    {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return self;
    }
    // The three text properties share one getter signature, so the property is passed as a member
    // pointer. A call that leaves no text gives an empty string, just as an empty text does.
    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const
    {
        BSTR text = nullptr;
        (object_->*get)(Self(), &text);
        std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
        SysFreeString(text);
        return result;
    }

    IAccessible* object_;
};

Object ClientObject(HWND window)
{
    IAccessible* client = nullptr;
    AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), AccessibleId,
                               reinterpret_cast<void**>(&client));
    return Object(client);
}

struct Event
{
    DWORD type;
    LONG object;
    // Counted from 1 for the parts, as ChildId gives it; 0 is the object itself.
    LONG child;
};

// Global because a WinEvent callback is given no pointer of the caller's. It outlives each test,
// so SetUp empties it, and a test empties it again before a step it counts.
std::vector<Event> events;

// With an out-of-context hook, events come through the message loop of the thread that set it.
// They arrive here while messages are pumped, not at the moment they are raised, so tests pump
// before they count.
void CALLBACK Record(HWINEVENTHOOK, DWORD type, HWND, LONG object, LONG child, DWORD, DWORD)
{
    events.push_back({type, object, child});
}

// A notification raised over an object, as a screen reader gets it.
struct Notification
{
    HWND window; // the window whose accessible object it is raised over
    screenreader::NotificationKind kind;
    screenreader::NotificationProcessing processing;
    std::wstring text;
    std::wstring activity;
};

std::vector<Notification> notifications;

std::wstring Text(BSTR text)
{
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// The window a provider stands for, as its host provider tells; wine's MSAA proxy answers
// no other property.
HWND WindowOf(IRawElementProviderSimple* provider)
{
    // The provider is asked for its host, and the host for its window handle. A step that fails
    // gives null, which then differs from the form's handle in the comparison.
    Microsoft::WRL::ComPtr<IRawElementProviderSimple> host;
    VARIANT window;
    VariantInit(&window);
    if (FAILED(provider->get_HostRawElementProvider(&host)) || !host ||
        FAILED(host->GetPropertyValue(UIA_NativeWindowHandlePropertyId, &window)) ||
        window.vt != VT_I4)
        return nullptr;
    // The handle comes as a 32-bit number; going through INT_PTR widens it to pointer size with
    // its sign.
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(window.lVal));
}

// Given to RaiseThrough to receive what the form raises. The texts are copied, as the BSTRs stay
// the caller's.
HRESULT WINAPI RecordNotification(IRawElementProviderSimple* provider,
                                  screenreader::NotificationKind kind,
                                  screenreader::NotificationProcessing processing, BSTR text,
                                  BSTR activity)
{
    notifications.push_back({WindowOf(provider), kind, processing, Text(text), Text(activity)});
    return S_OK;
}

class Accessibility : public Frmmath
{
protected:
    void SetUp() override
    {
        Frmmath::SetUp();
        // The hook takes one range of event numbers, so Record also gets what lies between the
        // alert and the name change; tests pick by type. The process id keeps other programs'
        // events out.
        hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_NAMECHANGE, nullptr, &Record,
                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        events.clear();
    }
    void TearDown() override
    {
        UnhookWinEvent(hook);
        Frmmath::TearDown();
    }

    // The client object reads `screen`, in the core's reading order.
    void ExpectRead(const accessible::Screen& screen)
    {
        const Object client = ClientObject(form->Handle());
        // In a helper an ASSERT ends only the helper; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(client);
        EXPECT_EQ(client.Role(), ROLE_SYSTEM_CLIENT);
        RECT window;
        GetWindowRect(form->Handle(), &window);
        const auto read = accessible::Read(screen);
        const auto children = client.Children();
        ASSERT_EQ(children.size(), read.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            ASSERT_TRUE(children[i]) << i;
            EXPECT_EQ(children[i].Name(), win::Widen(read[i].name)) << i;
            EXPECT_EQ(children[i].Description(), win::Widen(read[i].description)) << i;
            EXPECT_EQ(children[i].Role(), RoleNumber(read[i].part)) << i;
            const RECT place = children[i].Location();
            RECT inside;
            EXPECT_FALSE(IsRectEmpty(&place)) << i;
            // The overlap equals the place only when the place is wholly inside: in a window from
            // 0 to 100, a place from 90 to 120 overlaps in 90 to 100 and fails.
            EXPECT_TRUE(IntersectRect(&inside, &place, &window) && EqualRect(&inside, &place)) << i;
        }
    }

    // The index of `part` among the client object's children, as events give it.
    static LONG ChildId(accessible::Part part)
    {
        const auto& order = accessible::ReadingOrder;
        // The first part in the order has id 1, not 0; take 1 off to index Children().
        return LONG(std::find(order.begin(), order.end(), part) - order.begin()) + 1;
    }

    HWINEVENTHOOK hook = nullptr;
};

TEST_F(Accessibility, FirstScreenIsReadInReadingOrder)
{
    ExpectRead(accessible::DesignScreen());
    const auto children = ClientObject(form->Handle()).Children();
    EXPECT_EQ(children[0].Value(), L"5"); // the range box
}

TEST_F(Accessibility, GroupsHoldTheStandardControls)
{
    const auto children = ClientObject(form->Handle()).Children();
    // The return type is spelled out because Object can't be copied. The reference points into
    // children, which has to stay alive while it is used.
    const auto group = [&](accessible::Part part) -> const Object& {
        return children[std::size_t(ChildId(part) - 1)];
    };

    std::vector<std::wstring> operations;
    // A child without an object adds an empty text rather than being skipped, so it shows up as a
    // difference in the comparison.
    for (const Object& button : group(accessible::Part::OperationGroup).Children())
        operations.push_back(button ? button.Name() : L"");
    std::vector<std::wstring> expected;
    for (const std::string& name : OperationNames())
        expected.push_back(win::Widen(name));
    EXPECT_EQ(operations, expected);

    std::vector<std::wstring> choices;
    for (const Object& choice : group(accessible::Part::AnswerGroup).Children())
        choices.push_back(choice ? choice.Name() : L"");
    EXPECT_EQ(choices, (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"6"}));

    EXPECT_EQ(group(accessible::Part::RangeBox).Children().size(), 2u); // the edit, the arrows
}

TEST_F(Accessibility, NamesFollowTheQuestionAndThePickWhichIsAnnounced)
{
    const practice::Question question = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    const accessible::Screen asked = ScreenOf(question, "+");
    ExpectRead(asked);

    // Events of the question may still be queued; they are delivered first and then dropped, so
    // the counts below are of the pick alone.
    probe::Pump();
    events.clear();
    const std::string right = std::to_string(question.a + question.b);
    Pick(right);
    ExpectRead(AfterPick(asked, right, true));
    probe::Pump();
    // Counts events that match in type, object and part. Where 1 is expected, a change announced
    // twice fails just as one not announced.
    const auto seen = [](DWORD type, accessible::Part part) {
        return std::count_if(events.begin(), events.end(), [&](const Event& e) {
            return e.type == type && e.object == OBJID_CLIENT && e.child == ChildId(part);
        });
    };
    EXPECT_EQ(seen(EVENT_OBJECT_NAMECHANGE, accessible::Part::Feedback), 1);
    EXPECT_EQ(seen(EVENT_OBJECT_NAMECHANGE, accessible::Part::Shown), 1);
    EXPECT_EQ(seen(EVENT_SYSTEM_ALERT, accessible::Part::Feedback), 1);

    // A new question clears the feedback without an alert.
    events.clear();
    Ask();
    probe::Pump();
    EXPECT_EQ(seen(EVENT_OBJECT_NAMECHANGE, accessible::Part::Feedback), 1);
    EXPECT_EQ(seen(EVENT_SYSTEM_ALERT, accessible::Part::Feedback), 0);
    EXPECT_EQ(ClientObject(form->Handle())
                  .Children()[std::size_t(ChildId(accessible::Part::Feedback) - 1)]
                  .Name(),
              L"");
}

TEST_F(Accessibility, QuestionAndOutcomesAreGivenToBeSpokenOverTheWindow)
{
    // Set before the first Ask, so the question's own notification is caught too.
    form->Notifications().RaiseThrough(&RecordNotification);
    notifications.clear();
    const practice::Question question = Expect(Operation::Add, practice::DefaultRange);
    Ask();
    const std::string right = std::to_string(question.a + question.b);
    // The first choice, unless that is the right one, then the second: with 7 right and choices
    // starting 7, 3 this gives 3.
    const std::string wrong = question.choices[question.choices[0] == right ? 1 : 0];
    form->RadioButton1Click(*form->RadioButton2); // a sign changed is no news to speak
    Pick(wrong);
    Pick(right);

    using screenreader::NotificationKind;
    using screenreader::NotificationProcessing;
    const auto spoken = [&](const std::string& text, const wchar_t* activity) {
        return Notification{form->Handle(), NotificationKind::ActionCompleted,
                            NotificationProcessing::ImportantMostRecent, win::Widen(text),
                            activity};
    };
    // Three entries for four actions: the changed sign has none, and the size check below would
    // catch one.
    const std::vector<Notification> expected{
        spoken(accessible::SpokenQuestion(ScreenOf(question, "+")), L"Tolvi.Question"),
        spoken(accessible::SpokenOutcome(wrong, false), L"Tolvi.Outcome"),
        spoken(accessible::SpokenOutcome(right, true), L"Tolvi.Outcome"),
    };
    ASSERT_EQ(notifications.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(notifications[i].window, expected[i].window) << i;
        EXPECT_EQ(notifications[i].kind, expected[i].kind) << i;
        EXPECT_EQ(notifications[i].processing, expected[i].processing) << i;
        EXPECT_EQ(notifications[i].text, expected[i].text) << i;
        EXPECT_EQ(notifications[i].activity, expected[i].activity) << i;
    }
}

TEST_F(Accessibility, KeyboardPicksTheFocusedAnswerAndAsksWithEnter)
{
    Ask();
    SetForegroundWindow(form->Handle());
    SetFocus(form->rg3->ItemHandle(0));
    probe::PressKey(form->Handle(), VK_SPACE);
    EXPECT_EQ(form->rg3->ItemIndex(), 0);
    EXPECT_EQ(form->lbl5->Caption(), form->rg3->Item(0));
    EXPECT_FALSE(form->Image1->Empty());

    // Enter on the answer list asks a new question, as "出题" does.
    probe::PressKey(form->Handle(), VK_RETURN);
    EXPECT_TRUE(form->Image1->Empty());
    EXPECT_EQ(form->rg3->ItemIndex(), -1);
    EXPECT_EQ(form->lbl5->Caption(), L"?");
}

} // namespace
