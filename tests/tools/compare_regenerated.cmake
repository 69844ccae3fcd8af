# Runs the generator into OUTPUT and compares every file it writes with the one in COMMITTED.
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "karvun-assetgen failed: ${result}")
endif()
set(files Bild/Karvun.bmp Bild/Ranking.bmp Bild/Aicon.bmp
    Ton/ball01.wav Ton/taiko01b.wav Ton/button08.wav Ton/cancel06.wav
    Ton/cancel07.wav Ton/button01.wav Ton/dora_b.wav Ton/cancel03.wav
    Ton/landing.wav Ton/capture1.wav Ton/capture2.wav Ton/capture3.wav Ton/capture4.wav Ton/capture5.wav
    Ton/capture6.wav Ton/newgame.wav Ton/gameover.wav
    icons/karvun-16.png icons/karvun-32.png icons/karvun-48.png icons/karvun-64.png icons/karvun-128.png
    icons/karvun-256.png icons/karvun.ico)
file(GLOB_RECURSE written RELATIVE "${OUTPUT}" "${OUTPUT}/*")
list(SORT written)
set(expected ${files})
list(SORT expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "the generator wrote ${written}, expected ${expected}")
endif()
foreach(f IN LISTS files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${f}" "${COMMITTED}/${f}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${f} differs from the committed file: run karvun-assetgen assets and commit the result")
  endif()
endforeach()
