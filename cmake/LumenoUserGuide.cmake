# The user guide, userguide.pdf beside the program, is written at build time by
# tools/userguide from its text and the program's own icons; no PDF is kept in the
# repository.
file(GLOB LUMENO_USERGUIDE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tools/userguide/*.cpp ${CMAKE_SOURCE_DIR}/tools/userguide/*.h)
add_executable(lumeno_userguide ${LUMENO_USERGUIDE_SOURCES})
target_link_libraries(lumeno_userguide PRIVATE Qt6::Gui Qt6::Svg lumeno_warnings)
# A build tool: quick and free of the test build's sanitizers, out of the installation folder.
target_compile_options(lumeno_userguide PRIVATE -O2 -fno-sanitize=all)
target_link_options(lumeno_userguide PRIVATE -fno-sanitize=all)
set_target_properties(lumeno_userguide PROPERTIES
    AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The pictures the guide draws are copied beside the program first.
set(LUMENO_USERGUIDE_PICTURES ${LUMENO_ASSET_OUTPUTS})
list(FILTER LUMENO_USERGUIDE_PICTURES INCLUDE REGEX "/(icons|art)/[^/]*\\.svg$")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/userguide.pdf
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:lumeno_userguide> ${CMAKE_BINARY_DIR}
    DEPENDS lumeno_userguide ${LUMENO_USERGUIDE_PICTURES}
    COMMENT "Writing the user guide"
    VERBATIM)
list(APPEND LUMENO_ASSET_OUTPUTS ${CMAKE_BINARY_DIR}/userguide.pdf)
