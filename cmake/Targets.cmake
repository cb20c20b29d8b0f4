# The standard headers that nearly every source file includes are parsed once for the whole build.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/Precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/generated/Precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <any> <array> <cmath> <deque> <functional> <map> <memory> <optional> <random> <span>
    <string> <variant> <vector> <glm/geometric.hpp> <glm/vec2.hpp>)

# Makes one library of every source file in a folder and below.
#   plinkaroo_library(<name> <folder> [PUBLIC <libraries>...] [PRIVATE <libraries>...])
function(plinkaroo_library name folder)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()
