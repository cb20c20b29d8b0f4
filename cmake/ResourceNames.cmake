# Generates <generated/Resources.h>: res::NAME for each line of the catalogue, and str::Key for each
# key of the English string table. Done here and not by the baker, so that no code waits for the art.

set(catalogue ${PROJECT_SOURCE_DIR}/assets/catalogue.txt)
set(english ${PROJECT_SOURCE_DIR}/assets/text/en.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue} ${english})

set(resource_ids "")
file(STRINGS ${catalogue} rows REGEX "^ *[0-9]+ ")
foreach(row IN LISTS rows)
    string(REGEX MATCH "([0-9]+) +([A-Z0-9_]+)" _ "${row}")
    string(APPEND resource_ids "inline constexpr ResourceId ${CMAKE_MATCH_2} = ${CMAKE_MATCH_1};\n")
endforeach()

set(string_ids "")
set(string_count 0)
file(READ ${english} text)
string(REGEX MATCH "\\[strings\\][^[]*" section "${text}")
string(REGEX MATCHALL "\n[A-Za-z0-9_]+" keys "${section}")
foreach(key IN LISTS keys)
    string(STRIP ${key} key)
    string(APPEND string_ids "inline constexpr StringId ${key}{${string_count}};\n")
    math(EXPR string_count "${string_count} + 1")
endforeach()

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/Resources.h CONTENT [[
// Generated from assets/catalogue.txt and assets/text/en.txt.
#pragma once

#include "engine/assets/ResourceId.h"

namespace plinkaroo::res {
${resource_ids}} // namespace plinkaroo::res

namespace plinkaroo::str {
${string_ids}inline constexpr int COUNT = ${string_count};
} // namespace plinkaroo::str
]])
