# Every library comes from a Debian package; scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# Text is measured on these directly (engine/render/FontFace), as SDL_ttf lays it out; loaded at run time.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)  # the tests check our PNG files against it
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship no pkg-config or CMake files.
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_path(RECAST_INCLUDE recastnavigation/Recast.h REQUIRED)
add_library(recastnav INTERFACE)
target_link_libraries(recastnav INTERFACE ${DETOUR_LIB} ${RECAST_LIB})
target_include_directories(recastnav SYSTEM INTERFACE ${RECAST_INCLUDE} ${RECAST_INCLUDE}/recastnavigation)

if(GALLOP_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GALLOP_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
