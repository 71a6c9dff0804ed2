# A face of a font collection that the Windows package carries (a language
# table "windows" entry "FILE#FACE") is cut down to the characters of the
# game's texts by scripts/subset-font.py: the whole collections are far too
# large. Needs Debian's python3-fonttools.
find_program(KORVANTIS_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(KORVANTIS_FONT_TEXTS ${KORVANTIS_TS_FILES} ${KORVANTIS_LANGUAGE_TABLE} ${CMAKE_SOURCE_DIR}/translations/glossary.tsv)
foreach(manual ${KORVANTIS_MANUALS})
  list(APPEND KORVANTIS_FONT_TEXTS ${CMAKE_SOURCE_DIR}/${manual})
endforeach()

# The name the package gives an entry, as BundledFontName() in the game.
function(korvantis_bundled_font_name entry result)
  string(FIND "${entry}" "#" hash)
  if(hash EQUAL -1)
    get_filename_component(name "${entry}" NAME)
  else()
    string(SUBSTRING "${entry}" 0 ${hash} file)
    math(EXPR face_start "${hash} + 1")
    string(SUBSTRING "${entry}" ${face_start} -1 face)
    string(REPLACE " " "" face "${face}")
    get_filename_component(base "${file}" NAME_WE)
    string(REGEX REPLACE ".*-" "" style "${base}")
    set(name "${face}-${style}.otf")
  endif()
  set(${result} "${name}" PARENT_SCOPE)
endfunction()

# Puts the font of an entry into `folder`, copied or cut down; appends the
# output to the list named by `outputs`.
function(korvantis_bundle_font entry folder outputs)
  korvantis_bundled_font_name("${entry}" name)
  string(FIND "${entry}" "#" hash)
  if(hash EQUAL -1)
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${entry}" ${folder}/${name}
      DEPENDS "${entry}")
  else()
    string(SUBSTRING "${entry}" 0 ${hash} file)
    math(EXPR face_start "${hash} + 1")
    string(SUBSTRING "${entry}" ${face_start} -1 face)
    if(NOT KORVANTIS_FONT_PYTHON)
      message(FATAL_ERROR "python3 with fontTools (python3-fonttools) is needed to cut ${face} for the package")
    endif()
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${KORVANTIS_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/subset-font.py "${file}" "${face}" ${folder}/${name}
        ${KORVANTIS_FONT_TEXTS}
      DEPENDS "${file}" ${CMAKE_SOURCE_DIR}/scripts/subset-font.py ${KORVANTIS_FONT_TEXTS}
      VERBATIM)
  endif()
  set(${outputs} ${${outputs}} ${folder}/${name} PARENT_SCOPE)
endfunction()
