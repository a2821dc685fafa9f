# Installation into the usual places of a Linux desktop, and the Debian package.

set(MORVANE_APP_ID org.morvane.Morvane)

# The man page is made from the tool's own --help, so the two never disagree.
find_program(HELP2MAN help2man)
if(HELP2MAN AND TARGET morvane-convert)
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/morvane-convert.1.gz)
    # Compressed, as Debian keeps its man pages.
    add_custom_command(
        OUTPUT ${man_page}
        COMMAND ${HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr
                --name "convert amounts to and from Chinese capital figures and change letter case"
                --output ${CMAKE_CURRENT_BINARY_DIR}/morvane-convert.1 $<TARGET_FILE:morvane-convert>
        COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/morvane-convert.1
        DEPENDS morvane-convert
        COMMENT "Generating the morvane-convert man page")
    add_custom_target(man_page ALL DEPENDS ${man_page})
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(STATUS "No man page for morvane-convert: help2man or the tool is missing")
endif()

# The window's man page likewise, from its --help, which needs no display.
if(HELP2MAN AND TARGET morvane)
    set(window_man_page ${CMAKE_CURRENT_BINARY_DIR}/morvane.1.gz)
    add_custom_command(
        OUTPUT ${window_man_page}
        COMMAND ${HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr
                --name "amounts in Chinese capital figures and English letter case, in a window"
                --output ${CMAKE_CURRENT_BINARY_DIR}/morvane.1 $<TARGET_FILE:morvane>
        COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/morvane.1
        DEPENDS morvane
        COMMENT "Generating the morvane man page")
    add_custom_target(window_man_page ALL DEPENDS ${window_man_page})
    install(FILES ${window_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(TARGET morvane)
    message(STATUS "No man page for morvane: help2man is missing")
endif()

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/morvane)

# The changelog, one entry per release in Debian's format, compressed as Debian
# keeps it. Its newest entry has to be the version being built, so that no
# release goes out without one.
set(changelog ${PROJECT_SOURCE_DIR}/data/changelog)
file(STRINGS ${changelog} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^morvane \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "data/changelog has no entry for version ${PROJECT_VERSION} on top: "
                        "it starts with '${changelog_head}'")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${changelog} ${CMAKE_CURRENT_BINARY_DIR}/changelog
    COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/changelog
    DEPENDS ${changelog}
    COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

if(MORVANE_BUILD_GUI)
    install(FILES ${PROJECT_SOURCE_DIR}/data/${MORVANE_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/data/${MORVANE_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size 16 32 48)
        install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/morvane.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${MORVANE_APP_ID}.png)
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/morvane.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${MORVANE_APP_ID}.svg)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_CONTACT "The Morvane developers <dev@morvane.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "amounts in Chinese capital figures and English letter case")
# Lines of at most 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane turns an amount written in figures into the capital-figure form\n\
used on Chinese cheques and invoices, and turns English text to upper case,\n\
lower case or a capital at every word. It has one small window and a\n\
command-line companion, morvane-convert.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# Library dependencies come from the binaries themselves; what they load at
# run time without linking, the CJK font and Qt's own translations, is added.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs are stripped; their debugging symbols go to morvane-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackagePrograms.cmake)
set(CPACK_MORVANE_OBJCOPY ${CMAKE_OBJCOPY})
if(MORVANE_BUILD_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n, qt6-qpa-plugins")
endif()

# The copyright file in Debian's machine-readable format, made from LICENSE so
# that the two always carry the same text. Debian calls this licence Expat.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line followed by the licence text")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n" "\n " licence_text " ${licence_text}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright
               @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${doc_dir})

include(CPack)
