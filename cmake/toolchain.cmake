# Language, warnings, sanitizers, and the tools that keep the build fast.
option(LUMENHALL_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(LUMENHALL_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Wrapping integers and unfused floats make the same input give the same game on every machine.
add_compile_options(-Wall -Wextra -fwrapv -ffp-contract=off)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
# Designated initialisers leave members out on purpose.
add_compile_options(-Wno-missing-field-initializers)
# When it optimises, g++ 12 sees overlaps and overruns in plain sums of strings. The sanitizers find the real ones.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict "$<$<CONFIG:Release>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
endif()

if(LUMENHALL_WERROR)
  add_compile_options(-Werror)
endif()

if(LUMENHALL_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer)
  add_link_options(${sanitizers})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Without these settings ccache stores nothing that uses a precompiled header, and shares nothing between checkouts.
# The inode cache spares it reading that header again for every file.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options(-fpch-preprocess)
endif()

# An object that the cache shares was made in whichever checkout compiled it first, and its file names (a failed
# test's, the debugger's) would name that checkout's files. Named from the project's root instead, they are the same
# in every checkout, and each checkout's messages lead to its own files.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
