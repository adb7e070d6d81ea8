#include "Clock.h"
#include "Dom.h"

#include <cstdint>

void StartWindow(emscripten::val host);

namespace {

// The page's high-resolution clock: the random source is reseeded from it, mixed, before
// each use.
double PageMilliseconds()
{
    return emscripten::val::global("performance").call<double>("now");
}

} // namespace

int main()
{
    practice::UsePageClock(PageMilliseconds);
    StartWindow(web::Document().call<emscripten::val>("getElementById", web::Utf8("app")));
    return 0;
}
