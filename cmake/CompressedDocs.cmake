# Documents installed gzipped, as Debian wants manual pages and changelogs.
include(GNUInstallDirs)
add_custom_target(kerfwise_compressed_docs ALL)

# kerfwise_install_compressed(DOC DESTINATION): packaging/DOC, compressed at build time and
# installed as DOC.gz into DESTINATION.
function(kerfwise_install_compressed doc destination)
    set(compressed ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${doc} > ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc}
        VERBATIM)
    string(MAKE_C_IDENTIFIER ${doc} target)
    add_custom_target(compressed_${target} DEPENDS ${compressed})
    add_dependencies(kerfwise_compressed_docs compressed_${target})
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()
