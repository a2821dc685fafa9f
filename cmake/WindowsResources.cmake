# The resources every Windows program of the project carries: the icon in 16,
# 32 and 48 pixels (made from data/icons/ when it is built), the version from
# project(), and an application manifest.
#
#   morvane_windows_resources(TARGET DESCRIPTION text [WINDOW])
#
# WINDOW: the program shows windows, and draws its controls in the system's
# current style (Common Controls 6). Without it the program is a console one,
# whose arguments and streams are UTF-8 (the manifest's active code page).

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(morvane_icon_file ${PROJECT_BINARY_DIR}/windows/morvane.ico)
set(morvane_icon_pictures
    ${PROJECT_SOURCE_DIR}/data/icons/16x16/morvane.png
    ${PROJECT_SOURCE_DIR}/data/icons/32x32/morvane.png
    ${PROJECT_SOURCE_DIR}/data/icons/48x48/morvane.png)
add_custom_command(
    OUTPUT ${morvane_icon_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/windows
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py
            ${morvane_icon_file} ${morvane_icon_pictures}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py ${morvane_icon_pictures}
    COMMENT "Making the Windows icon")
add_custom_target(morvane_windows_icon DEPENDS ${morvane_icon_file})

function(morvane_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW" "DESCRIPTION" "")
    set(MORVANE_PROGRAM ${target})
    set(MORVANE_DESCRIPTION ${arg_DESCRIPTION})
    set(MORVANE_ICON_FILE ${morvane_icon_file})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
    set(MORVANE_MANIFEST_FILE ${dir}/${target}.manifest)
    if(arg_WINDOW)
        set(MORVANE_MANIFEST_DEPENDENCY [[
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>]])
        # The window keeps the system's ANSI code page: its copy is confirmed
        # by a text's length in it.
        set(MORVANE_MANIFEST_CODE_PAGE "")
    else()
        set(MORVANE_MANIFEST_DEPENDENCY "")
        set(MORVANE_MANIFEST_CODE_PAGE [[
      <activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>]])
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in
                   ${MORVANE_MANIFEST_FILE} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${dir}/${target}.rc
                   @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
    set_source_files_properties(${dir}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${morvane_icon_file};${MORVANE_MANIFEST_FILE}")
    add_dependencies(${target} morvane_windows_icon)
endfunction()
