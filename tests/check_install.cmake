# Installs the build into a scratch folder and checks that the program with its manual
# page, orvelctl with its manual page and bash completion, both catalogues, the udev rule, the desktop entry, the icon, the MIME types
# and the AppStream metainfo land where a desktop expects them, and that the entry opens
# the three file types.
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
        ${PREFIX}/share/man/man1/orvel.1
        ${PREFIX}/share/bash-completion/completions/orvelctl
        ${PREFIX}/share/orvel/translations/orvel_pl.qm
        ${PREFIX}/share/orvel/translations/orvel_de.qm
        ${PREFIX}/share/applications/orvel.desktop
        ${PREFIX}/share/icons/hicolor/48x48/apps/orvel.png
        ${PREFIX}/share/mime/packages/orvel.xml
        ${PREFIX}/share/metainfo/pl.orvel_lighting.configurator.metainfo.xml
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
if(NOT desktop MATCHES "\nExec=orvel %f\n" OR NOT desktop MATCHES "\nIcon=orvel\n")
    message(FATAL_ERROR "the desktop entry does not start orvel (with the file opened) with its icon")
endif()
file(READ ${SCRATCH}${PREFIX}/share/mime/packages/orvel.xml mime)
string(REGEX MATCH "\nMimeType=([^\n]*)" mimeLine "${desktop}")
set(mimeList "${CMAKE_MATCH_1}")
foreach(type application/x-orvel-configuration application/x-orvel-single-configuration application/x-orvel-upgrade)
    if(NOT mime MATCHES "<mime-type type=\"${type}\">")
        message(FATAL_ERROR "the MIME package does not define ${type}")
    endif()
    if(NOT "${mimeList};" MATCHES "(^|;)${type};")
        message(FATAL_ERROR "the desktop entry does not open ${type}")
    endif()
endforeach()
file(READ ${SCRATCH}${PREFIX}/share/metainfo/pl.orvel_lighting.configurator.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">orvel.desktop</launchable>"
   OR NOT metainfo MATCHES "<modalias>usb:v16C0p078C\\*</modalias>")
    message(FATAL_ERROR "the metainfo does not name the desktop entry and the device")
endif()
file(READ ${SCRATCH}${PREFIX}/share/man/man1/orvelctl.1 manual)
if(NOT manual MATCHES "\.TH ORVELCTL 1" OR NOT manual MATCHES "EXIT STATUS")
    message(FATAL_ERROR "the orvelctl manual page is not a manual page with its exit codes")
endif()
file(READ ${SCRATCH}${PREFIX}/share/bash-completion/completions/orvelctl completion)
if(NOT completion MATCHES "complete -F _orvelctl orvelctl")
    message(FATAL_ERROR "the bash completion does not complete orvelctl")
endif()
file(REMOVE_RECURSE ${SCRATCH})
