#include "Dom.h"
#include "Random.h"

#include <cmath>
#include <cstdint>

void StartWindow(emscripten::val host);

namespace {

// The page's high-resolution clock, in nanoseconds, as the desktop programs read theirs.
std::uint32_t PageClock()
{
    const double ms = emscripten::val::global("performance").call<double>("now");
    return std::uint32_t(std::uint64_t(std::fmod(ms * 1e6, 4294967296.0)));
}

} // namespace

int main()
{
    engine::SetClock(PageClock);
    StartWindow(web::Document().call<emscripten::val>("getElementById", web::Utf8("app")));
    return 0;
}
