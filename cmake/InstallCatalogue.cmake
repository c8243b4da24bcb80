# Run by `cmake --install` (and CPack): copies the generated catalogue into the installed
# program folder. The names come from the build itself, not from a list kept here: the
# catalogue generator's catalogue.files and the files other build steps declared as
# VANTORIX_CATALOGUE_EXTRAS. Set by Install.cmake before this runs:
#   VANTORIX_CATALOGUE_ROOT         the build folder the catalogue was generated into
#   VANTORIX_CATALOGUE_EXTRAS       further names, relative to it
#   VANTORIX_CATALOGUE_DESTINATION  the program folder, relative to the install prefix
set(manifest "${VANTORIX_CATALOGUE_ROOT}/catalogue.files")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "${manifest} is missing: build the project before installing it")
endif()
file(STRINGS "${manifest}" names)
list(APPEND names ${VANTORIX_CATALOGUE_EXTRAS})

# One file(INSTALL) per folder keeps the install log short; file(INSTALL) adds DESTDIR and
# records every file in install_manifest.txt.
set(folders)
foreach(name IN LISTS names)
  if(NOT EXISTS "${VANTORIX_CATALOGUE_ROOT}/${name}")
    message(FATAL_ERROR "${VANTORIX_CATALOGUE_ROOT}/${name} is missing: rebuild the catalogue")
  endif()
  get_filename_component(folder "${name}" DIRECTORY)
  if(folder STREQUAL "")
    set(folder .)  # an empty list element would be dropped
  endif()
  string(MAKE_C_IDENTIFIER "folder_${folder}" key)
  list(APPEND ${key} "${VANTORIX_CATALOGUE_ROOT}/${name}")
  list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  string(MAKE_C_IDENTIFIER "folder_${folder}" key)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${VANTORIX_CATALOGUE_DESTINATION}/${folder}"
       TYPE FILE FILES ${${key}})
endforeach()
