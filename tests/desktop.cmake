# The game on a real X desktop: its own Xvfb and openbox, the real binary,
# xdotool and xprop. Timing-sensitive (it plays at real speed), so alone.
if(WIN32)
  add_skipped_test(desktop_session "an X11 session (openbox, xprop, Motif hints); the Windows desktop is checked by tests/windows/desktop_check.sh")
  return()
endif()
add_test(NAME desktop_session
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop/desktop_test.sh $<TARGET_FILE:korvantis>)
set_tests_properties(desktop_session PROPERTIES
  RUN_SERIAL TRUE
  TIMEOUT 900
  ENVIRONMENT "QT_QPA_PLATFORM=xcb")
