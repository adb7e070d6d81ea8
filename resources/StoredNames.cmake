# Writes the header that names the stored resources in the code, resources::names, from
# the one list in Assets.cmake: a constant for each asset, named after its file (yes.dib:
# names::Yes = "YES"; yes@2x.png: names::Yes2x), and one for each type (BITMAP: names::BitmapType = "BITMAP").
function(tolvi_capitalised word out)
  string(SUBSTRING ${word} 0 1 first)
  string(SUBSTRING ${word} 1 -1 rest)
  string(TOUPPER ${first} first)
  string(TOLOWER ${rest} rest)
  set(${out} ${first}${rest} PARENT_SCOPE)
endfunction()

function(tolvi_write_stored_names output)
  set(assets ${TOLVI_ASSETS})
  set(types)
  set(lines)
  while(assets)
    list(POP_FRONT assets file alias)
    string(REPLACE "/" ";" type_name ${alias})
    list(GET type_name 0 type)
    list(GET type_name 1 name)
    cmake_path(GET file STEM stem)
    string(REPLACE "@" "" stem ${stem}) # yes@2x: names::Yes2x
    tolvi_capitalised(${stem} constant)
    if(NOT type IN_LIST types)
      list(APPEND types ${type})
      tolvi_capitalised(${type} type_constant)
      string(APPEND lines
             "inline constexpr std::string_view ${type_constant}Type = \"${type}\";\n")
    endif()
    string(APPEND lines "inline constexpr std::string_view ${constant} = \"${name}\"; // ${file}\n")
  endwhile()
  file(CONFIGURE OUTPUT ${output} CONTENT "// Made by resources/StoredNames.cmake from resources/Assets.cmake.
#pragma once

#include <string_view>

// The resources the program carries, by type and name as stored.
namespace resources::names {
${lines}} // namespace resources::names
")
endfunction()
