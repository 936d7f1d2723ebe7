# Every library comes from a Debian package in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS json)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(Wrapped REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_mixer glesv2 freetype2 sqlite3 libcurl libzip zlib libsodium)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Pugixml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(Rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
