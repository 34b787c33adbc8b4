# Installs the build into a scratch folder and checks that the program, orvelctl with its
# manual page, both catalogues, the udev rule, the desktop entry and the icon land where a
# desktop expects them.
# Run as: cmake -DBUILD_DIR=... -DSCRATCH=... -DPREFIX=... -DUDEV_DIR=... -P check_install.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH} ${CMAKE_COMMAND} --install ${BUILD_DIR}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path
        ${PREFIX}/bin/orvel
        ${PREFIX}/bin/orvelctl
        ${PREFIX}/share/man/man1/orvelctl.1
        ${PREFIX}/share/orvel/translations/orvel_pl.qm
        ${PREFIX}/share/orvel/translations/orvel_de.qm
        ${PREFIX}/share/applications/orvel.desktop
        ${PREFIX}/share/icons/hicolor/48x48/apps/orvel.png
        ${UDEV_DIR}/70-orvel.rules)
    if(NOT EXISTS ${SCRATCH}${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(READ ${SCRATCH}${UDEV_DIR}/70-orvel.rules rule)
if(NOT rule MATCHES "16c0" OR NOT rule MATCHES "078c" OR NOT rule MATCHES "uaccess")
    message(FATAL_ERROR "the udev rule does not grant the Orvel to the logged-in user")
endif()
file(READ ${SCRATCH}${PREFIX}/share/applications/orvel.desktop desktop)
if(NOT desktop MATCHES "\nExec=orvel\n" OR NOT desktop MATCHES "\nIcon=orvel\n")
    message(FATAL_ERROR "the desktop entry does not start orvel with its icon")
endif()
file(READ ${SCRATCH}${PREFIX}/share/man/man1/orvelctl.1 manual)
if(NOT manual MATCHES "\.TH ORVELCTL 1" OR NOT manual MATCHES "EXIT STATUS")
    message(FATAL_ERROR "the orvelctl manual page is not a manual page with its exit codes")
endif()
file(REMOVE_RECURSE ${SCRATCH})
