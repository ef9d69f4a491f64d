# The effect artwork (frame strips and their button pictures, the texture, the palette and
# the toolbar pictures) is drawn at build time by tools/artwork into the installation
# folder, so no binary picture lives in the repository. The button pictures come from the
# program's own effect engine and so show exactly what each frame does.
file(GLOB LUMENO_ARTWORK_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tools/artwork/*.cpp ${CMAKE_SOURCE_DIR}/tools/artwork/*.h)
add_executable(lumeno_artwork ${LUMENO_ARTWORK_SOURCES})
target_link_libraries(lumeno_artwork PRIVATE lumeno_platform lumeno_warnings)
# A build tool, not part of the installation folder.
set_target_properties(lumeno_artwork PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(LUMENO_ARTWORK_FILES
    ${CMAKE_BINARY_DIR}/effects/Texture.png
    ${CMAKE_BINARY_DIR}/effects/Palette.png
    ${CMAKE_BINARY_DIR}/effects/ReflectButton1.png
    ${CMAKE_BINARY_DIR}/effects/ReflectButton2.png
    ${CMAKE_BINARY_DIR}/effects/FreeRotation.png)
foreach(frame RANGE 1 8)
    list(APPEND LUMENO_ARTWORK_FILES
        ${CMAKE_BINARY_DIR}/frames/PF${frame}.png
        ${CMAKE_BINARY_DIR}/frames/FrameButton${frame}.png)
endforeach()

add_custom_command(OUTPUT ${LUMENO_ARTWORK_FILES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:lumeno_artwork> ${CMAKE_BINARY_DIR}
    DEPENDS lumeno_artwork
    COMMENT "Drawing the effect artwork"
    VERBATIM)
list(APPEND LUMENO_ASSET_OUTPUTS ${LUMENO_ARTWORK_FILES})
