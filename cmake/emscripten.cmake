# The toolchain file of the "web" preset: Emscripten's own, wherever the
# installed Emscripten keeps it (Debian: /usr/share/emscripten; emsdk: its
# upstream/emscripten), found through em-config.
find_program(CHARGEN_EM_CONFIG em-config)
if(NOT CHARGEN_EM_CONFIG)
  message(FATAL_ERROR "The web build needs Emscripten: em-config is not on PATH (Debian: apt-get install emscripten; scripts/setup.sh lists it in WEB_PACKAGES)")
endif()
execute_process(COMMAND ${CHARGEN_EM_CONFIG} EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
set(emscripten_toolchain ${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
if(NOT status EQUAL 0 OR NOT EXISTS ${emscripten_toolchain})
  message(FATAL_ERROR "Emscripten's toolchain file was not found (em-config EMSCRIPTEN_ROOT said '${emscripten_root}')")
endif()
include(${emscripten_toolchain})
