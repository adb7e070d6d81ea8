#pragma once

#include <cctype>
#include <string>
#include <string_view>

// A GoogleTest parameter name made from a readable case description: letters and
// digits stay, every other run of characters becomes one underscore.
inline std::string CaseName(std::string_view description)
{
    std::string name;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// Names each instance of a parameterised test after its parameter's `name` field.
struct NamedCase
{
    template <class Info> std::string operator()(const Info& info) const
    {
        return CaseName(info.param.name);
    }
};
