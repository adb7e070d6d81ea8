# Writes the header that names the stored resources in the code, resources::names, from
# the one list in Assets.cmake: a constant for each asset, named after its file (yes.dib:
# names::Yes = "YES"; yes@2x.png: names::Yes2x) with its file's name (names::Yes2xFile =
# "yes@2x.png", as the web edition's site carries it), and one for each type (BITMAP:
# names::BitmapType = "BITMAP").
function(tolvi_capitalised word out)
  string(SUBSTRING ${word} 0 1 first)
  string(SUBSTRING ${word} 1 -1 rest)
  string(TOUPPER ${first} first)
  string(TOLOWER ${rest} rest)
  set(${out} ${first}${rest} PARENT_SCOPE)
endfunction()

macro(tolvi_stored_name)
  if(NOT asset_type IN_LIST types)
    list(APPEND types ${asset_type})
    tolvi_capitalised(${asset_type} type_constant)
    string(APPEND lines
           "inline constexpr std::string_view ${type_constant}Type = \"${asset_type}\";\n")
  endif()
  cmake_path(GET asset_file FILENAME file_name)
  string(APPEND lines
         "inline constexpr std::string_view ${asset_constant} = \"${asset_name}\"; // ${asset_file}\n"
         "inline constexpr std::string_view ${asset_constant}File = \"${file_name}\";\n")
endmacro()

function(tolvi_write_stored_names output)
  set(types)
  set(lines)
  tolvi_walk_assets(tolvi_stored_name)
  file(CONFIGURE OUTPUT ${output} CONTENT "// Made by resources/StoredNames.cmake from resources/Assets.cmake.
#pragma once

#include <string_view>

// The resources the program carries, by type and name as stored.
namespace resources::names {
${lines}} // namespace resources::names
")
endfunction()
