# Writes OUTPUT, a C++ file that defines resources::PlatformStoredBytes over the files in
# ASSETS ("path=TYPE=NAME" each, separated by "|"), their bytes as constant arrays.
set(arrays "")
set(entries "")
set(index 0)
string(REPLACE "|" ";" ASSETS "${ASSETS}")
foreach(asset IN LISTS ASSETS)
  string(REPLACE "=" ";" parts "${asset}")
  list(GET parts 0 path)
  list(GET parts 1 type)
  list(GET parts 2 name)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char asset${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${type}\", \"${name}\", Bytes(asset${index}, sizeof asset${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by resources/web/EmbedAssets.cmake from resources/assets/.
#include \"StoredResources.h\"

namespace resources {
namespace {

${arrays}
struct Entry
{
    std::string_view type;
    std::string_view name;
    Bytes bytes;
};

const Entry entries[] = {
${entries}};

} // namespace

Bytes PlatformStoredBytes(std::string_view upperName, std::string_view upperType)
{
    for (const Entry& entry : entries)
        if (entry.type == upperType && entry.name == upperName)
            return entry.bytes;
    return {};
}

} // namespace resources
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
