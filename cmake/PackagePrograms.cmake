# Run by CPack on the programs it has staged, before it packs them. The
# compilers' version strings in .comment are of no use in an installed program;
# Debian's own packages leave them out too. CPack then moves the debugging
# symbols into the -dbgsym package.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_MORVANE_OBJCOPY}" --remove-section=.comment "${program}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
