#include "AnswerChoices.h"

#include "Operands.h"
#include "Random.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace engine {
namespace {

std::string TallyEntry(std::int64_t v)
{
    std::string entry(1, '#');
    entry += std::to_string(v);
    entry += '#';
    return entry;
}

// A number not yet in the tally, from 1 to span; every draw reseeds first.
std::int64_t DrawUntaken(std::uint32_t span, const std::string& choiceTally)
{
    std::int64_t v = 0;
    do {
        Reseed();
        v = static_cast<std::int64_t>(Draw(span)) + 1;
    } while (choiceTally.find(TallyEntry(v)) != std::string::npos);
    return v;
}

} // namespace

void FillAnswerChoices(ChoiceList& items)
{
    const std::int32_t answer = CurrentAnswer;
    // A negative answer would leave fewer than five candidates in 1 ... answer + 6 and
    // the draw would never end; the questions never give one, but keep the loop finite.
    const auto span = static_cast<std::uint32_t>(std::max(answer, 0)) + 6u;

    Reseed();
    const auto slot = static_cast<std::size_t>(Draw(static_cast<std::uint32_t>(items.size())));
    items[slot] = std::to_string(answer);
    std::string ChoiceTally = TallyEntry(answer);

    auto fill = [&](std::size_t j) {
        const std::int64_t v = DrawUntaken(span, ChoiceTally);
        items[j] = std::to_string(v);
        ChoiceTally += TallyEntry(v);
    };
    for (std::size_t j = 0; j < slot; ++j)
        fill(j);
    for (std::size_t j = slot + 1; j < items.size(); ++j)
        fill(j);
}

bool IsRightChoice(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty() && value == CurrentAnswer;
}

} // namespace engine
