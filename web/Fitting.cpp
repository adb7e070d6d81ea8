// The window fitted to the viewport it is shown in. The page's loader does the fitting, from
// before the first paint on (web/site/loader.js): one fit for the first screen and the
// program, whichever window the form is in.
#include "Untmath.h"

#include "Dom.h"

using namespace web;

void TFrmmath::FitTo(val window)
{
    ModuleFunction("fitIn")(window);
}

// How much the design box is scaled on the screen: 1 where the style sheet lays the window
// out for fingers.
double TFrmmath::Scale() const
{
    const double shown = form_.call<val>("getBoundingClientRect")["width"].as<double>();
    const double designed = form_["offsetWidth"].as<double>();
    return designed > 0 ? shown / designed : 1;
}
