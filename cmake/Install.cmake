# `cmake --install build --prefix P` and the Debian package (`make package`):
#   P/bin/vantorix                     the program
#   P/share/vantorix/                  its catalogue: the program folder, read-only
#   P/share/applications/              the menu entry, which opens .vtrx files
#   P/share/icons/hicolor/NxN/...      the program and scene file icons
#   P/share/mime/packages/             the scene file type, *.vtrx
#   P/share/man/man1/                  the manual page
# The desktop files are installed by resources/CMakeLists.txt beside where they are drawn.
if(NOT VANTORIX_WITH_QT OR NOT VANTORIX_CATALOGUE)
  return()
endif()

install(TARGETS vantorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

get_property(catalogue_extras GLOBAL PROPERTY VANTORIX_CATALOGUE_EXTRAS)
install(CODE "
  set(VANTORIX_CATALOGUE_ROOT \"${CMAKE_BINARY_DIR}\")
  set(VANTORIX_CATALOGUE_EXTRAS \"${catalogue_extras}\")
  set(VANTORIX_CATALOGUE_DESTINATION \"${VANTORIX_INSTALL_DATA_DIR}\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallCatalogue.cmake)

# ---- Debian package ---------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantorix developers <vantorix@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "compose short animated 3D space scenes and turn them into video")
# CPack puts the summary first and indents these lines as Debian wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Vantorix animates eight model slots filled from 3DS files or its built-in
catalogue, static model grids, sky boxes, planets, terrain, a tunnel,
particles, fire, explosions, bullets, blur, fog and lights along a keyframe
timeline, and writes the result as AVI, MP4 or Matroska video. Scenes are
saved as .vtrx files. The vantorix command also renders, inspects and
converts scene files without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps names the libraries the program links (Qt 6 widgets and OpenGL, GL, GLU,
# EGL, TurboJPEG). Mesa's drivers are loaded at run time, and so is FFmpeg (opened when a
# video is first written), so they are named here: the renderer needs Mesa to draw with or
# without a display, and FFmpeg's packages are those of the major versions built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(vantorix_ffmpeg_packages "")
foreach(library avformat avcodec avutil swscale)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${library}_VERSION}")
  string(APPEND vantorix_ffmpeg_packages ", lib${library}${major}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0${vantorix_ffmpeg_packages}")
# The menu, icon and MIME caches are refreshed by the triggers of desktop-file-utils,
# hicolor-icon-theme and shared-mime-info, so the package needs no scripts of its own.
include(CPack)
