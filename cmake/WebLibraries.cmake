# The libraries of the WebAssembly build, under the same target names as the native build's
# Debian packages: SDL2, SDL2_mixer, Bullet and Dear ImGui built from Debian's source packages
# by scripts/web-deps.sh, and the header-only libraries from a folder that holds only them
# (STORMLANE_WEB_DEPS, the folder that script prints). Culture comes from the browser's Intl and
# GL from emscripten's WebGL 2 library, so ICU and libepoxy have no part here.
if(NOT STORMLANE_WEB_DEPS OR NOT EXISTS "${STORMLANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "STORMLANE_WEB_DEPS must name the folder scripts/web-deps.sh built "
                      "(scripts/web.sh sets it)")
endif()
set(web_lib ${STORMLANE_WEB_DEPS}/lib)
set(web_include ${STORMLANE_WEB_DEPS}/include)

function(stormlane_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${L_INCLUDES})
  target_link_libraries(${name} INTERFACE ${L_LIBS})
  target_compile_options(${name} INTERFACE ${L_OPTIONS})
endfunction()

stormlane_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2
  LIBS ${web_lib}/libSDL2.a)
stormlane_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${web_include}/SDL2
  LIBS ${web_lib}/libSDL2_mixer.a SDL2::SDL2)
stormlane_web_library(Bullet::Bullet INCLUDES ${web_include}/bullet
  LIBS ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
stormlane_web_library(PkgConfig::IMGUI INCLUDES ${web_include}/imgui LIBS ${web_lib}/libimgui.a)
stormlane_web_library(glm::glm INCLUDES ${STORMLANE_WEB_DEPS}/headers)
stormlane_web_library(nlohmann_json::nlohmann_json INCLUDES ${STORMLANE_WEB_DEPS}/headers)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STORMLANE_WEB_DEPS}/headers/stb)
target_link_libraries(stb INTERFACE ${web_lib}/libstb.a)
set(STORMLANE_CULTURE_LIBS "")
set(STORMLANE_GL_LIBS "")

# JavaScript exceptions: emscripten's frozen library cache has no wasm-exception build of its
# C++ library. Everything is compiled for them (data errors are caught and reported).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its clang 14 warns that the pre-standard coroutine types it needs will go in clang 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Engine modules link whole (their components register from static initialisers); CMake knows
# no whole-archive flags for emscripten's wasm-ld, which takes GNU ld's.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()
