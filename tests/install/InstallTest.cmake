# The install rules: `cmake --install` into a fresh prefix, then the installed program, run
# from another folder with no STORMLANE_ASSETS or STORMLANE_SOUNDS, plays a few frames with its
# sounds (a capture of the mix loads every sound) and the desktop entry names the installed
# program. Run by CTest: cmake -DBUILD=<build folder> -P InstallTest.cmake
string(RANDOM LENGTH 8 suffix)
set(prefix "${BUILD}/install-test-${suffix}")
set(elsewhere "${prefix}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")

function(check result what)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${prefix}")
    message(FATAL_ERROR "${what} (status ${result})")
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                OUTPUT_QUIET RESULT_VARIABLE result)
check(${result} "cmake --install failed")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=STORMLANE_ASSETS --unset=STORMLANE_SOUNDS
          "${prefix}/bin/stormlane" --headless --frames=20 --data-dir "${elsewhere}/data"
          --audio-capture "${elsewhere}/mix.wav"
  WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE result ERROR_VARIABLE err)
check(${result} "the installed program failed: ${err}")
file(SIZE "${elsewhere}/mix.wav" bytes)
if(bytes LESS_EQUAL 44)
  check(1 "the installed program's capture holds no sound")
endif()
file(READ "${prefix}/share/applications/stormlane.desktop" entry)
string(FIND "${entry}" "Exec=${prefix}/bin/stormlane" at)
if(at LESS 0)
  check(1 "the desktop entry does not name ${prefix}/bin/stormlane:\n${entry}")
endif()
foreach(file share/icons/hicolor/scalable/apps/stormlane.svg share/doc/stormlane/LICENSE)
  if(NOT EXISTS "${prefix}/${file}")
    check(1 "${file} not installed")
  endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
