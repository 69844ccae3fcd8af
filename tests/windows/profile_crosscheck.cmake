# The ranking file's reader and writer against the Windows profile functions themselves, and copies of the
# game saving at once, run under Wine (or on Windows). Included by the Windows build's list of tests.
add_executable(profile_crosscheck ${CMAKE_CURRENT_LIST_DIR}/profile_crosscheck.cpp)
target_link_libraries(profile_crosscheck PRIVATE karvun_game karvun_platform)
add_test(NAME windows.profile_crosscheck COMMAND profile_crosscheck WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(windows.profile_crosscheck PROPERTIES TIMEOUT 300)
