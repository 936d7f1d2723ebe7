# Only system headers are precompiled, so that no edit of ours rebuilds everything.
set(LUMENHALL_PRECOMPILED
  <algorithm> <array> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory> <optional> <span>
  <stdexcept> <string> <string_view> <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp>)

# Sets `result` to the sources below the given folders, without the programs' main files.
function(lumenhall_sources result)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The sources below FOLDERS, less the files (full paths) that EXCLUDE lists: another library has them.
function(lumenhall_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCLUDE")
  lumenhall_sources(sources ${arg_FOLDERS})
  list(REMOVE_ITEM sources ${arg_EXCLUDE})
  add_library(${name} STATIC ${sources})
  target_precompile_headers(${name} PRIVATE ${LUMENHALL_PRECOMPILED})
endfunction()

function(lumenhall_program name main library)
  file(GLOB found CONFIGURE_DEPENDS ${main})
  if(found)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library})
  endif()
endfunction()
