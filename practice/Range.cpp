#include "Range.h"

#include <algorithm>
#include <cstdint>

namespace practice {
namespace {

// White space as Unicode counts it, so that a full-width space typed through an input
// method around the number is ignored like an ASCII one.
bool IsSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// An input method in full-width mode types digits U+FF10 ... U+FF19.
char16_t AsciiDigit(char16_t c)
{
    return c >= u'\uff10' && c <= u'\uff19' ? char16_t(u'0' + (c - u'\uff10')) : c;
}

std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whether a run of digits stands for more than the largest 64-bit integer. A digit run
// that long with a sign in front is no number at all; without one it is a very large one.
bool TooLongForALongLong(std::u16string_view digits)
{
    constexpr std::u16string_view largest = u"9223372036854775807";
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove_prefix(1);
    return digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest);
}

} // namespace

std::u16string AsciiDigits(std::u16string_view text)
{
    std::u16string ascii(text);
    for (char16_t& c : ascii)
        c = AsciiDigit(c);
    return ascii;
}

std::optional<std::u16string_view> TypedRangeCharacter(char16_t typed)
{
    static constexpr std::u16string_view taken = u"0123456789+";
    const std::size_t at = taken.find(AsciiDigit(typed));
    if (at != std::u16string_view::npos)
        return taken.substr(at, 1);
    if (IsSpace(typed))
        return std::u16string_view();
    return std::nullopt;
}

std::int32_t ClampRange(std::int32_t range)
{
    return engine::ClampRange(range);
}

std::int32_t SteppedRange(std::u16string_view text, int steps)
{
    return ClampRange(RangeFromText(text) + steps);
}

TypedRange CheckTypedRange(std::u16string_view taken)
{
    if (taken.size() > std::size_t(RangeMaxLength))
        return TypedRange::Refused;
    const std::u16string_view digits = taken.substr(taken.starts_with(u'+') ? 1 : 0);
    if (!std::all_of(digits.begin(), digits.end(), IsDigit))
        return TypedRange::Refused;
    if (digits.empty())
        return TypedRange::Unfinished;
    std::int32_t range = 0; // RangeMaxLength digits at most
    for (const char16_t digit : digits)
        range = range * 10 + (digit - u'0');
    return range >= MinRange && range <= MaxRange ? TypedRange::Complete : TypedRange::Unfinished;
}

RangeEdit TakeRangeText(std::u16string_view text)
{
    const auto dropped = [](char16_t c) {
        const std::optional<std::u16string_view> as = TypedRangeCharacter(c);
        return as && as->empty();
    };
    RangeEdit edit;
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && dropped(text[first]))
        ++first;
    while (end > first && dropped(text[end - 1]))
        --end;
    for (std::size_t i = first; i < end; ++i) {
        const std::optional<std::u16string_view> as = TypedRangeCharacter(text[i]);
        if (!as || as->empty())
            return {};
        edit.taken += *as;
    }
    edit.as = CheckTypedRange(edit.taken);
    if (edit.as == TypedRange::Refused)
        return {};
    edit.droppedInFront = first;
    return edit;
}

std::int32_t RangeFromText(std::u16string_view typed)
{
    const std::u16string ascii = AsciiDigits(typed);
    std::u16string_view text = Trimmed(ascii);
    const bool signedText = !text.empty() && (text.front() == u'+' || text.front() == u'-');
    const bool negative = signedText && text.front() == u'-';
    if (signedText)
        text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit) || negative)
        return engine::MinRange;
    if (TooLongForALongLong(text))
        return signedText ? engine::MinRange : engine::MaxRange;

    // Reading can stop once the number is past the top of the range.
    std::int32_t value = 0;
    for (const char16_t digit : text) {
        value = value * 10 + (digit - u'0');
        if (value > engine::MaxRange)
            return engine::MaxRange;
    }
    return engine::ClampRange(value);
}

} // namespace practice
