# The sample photos the own open dialog's sample buttons list: five folders under
# "My Photos" beside the program, painted at build time by tools/sample_photos (no
# pictures are kept in the repository).
file(GLOB LUMENO_SAMPLE_PHOTO_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tools/sample_photos/*.cpp ${CMAKE_SOURCE_DIR}/tools/sample_photos/*.h)
add_executable(lumeno_sample_photos ${LUMENO_SAMPLE_PHOTO_SOURCES})
target_link_libraries(lumeno_sample_photos PRIVATE Qt6::Gui lumeno_warnings)
# A build tool: kept quick in debug builds and free of the test build's sanitizers, and
# out of the installation folder.
target_compile_options(lumeno_sample_photos PRIVATE -O2 -fno-sanitize=all)
target_link_options(lumeno_sample_photos PRIVATE -fno-sanitize=all)
set_target_properties(lumeno_sample_photos PROPERTIES
    AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The pictures, as tools/sample_photos/Scenes.h names them.
set(LUMENO_SAMPLE_PHOTOS
    "animals/cat" "animals/goldfish" "animals/giraffe"
    "backgrounds for stories/fairy-tale forest" "backgrounds for stories/under the sea"
    "backgrounds for stories/starry night"
    "geographical features/mountains" "geographical features/volcano" "geographical features/island"
    "machines/steam train" "machines/tractor" "machines/rocket"
    "old buildings/castle" "old buildings/lighthouse" "old buildings/windmill")
set(LUMENO_SAMPLE_PHOTO_FILES)
foreach(photo IN LISTS LUMENO_SAMPLE_PHOTOS)
    list(APPEND LUMENO_SAMPLE_PHOTO_FILES "${CMAKE_BINARY_DIR}/My Photos/${photo}.jpg")
endforeach()
add_custom_command(OUTPUT ${LUMENO_SAMPLE_PHOTO_FILES}
    COMMAND $<TARGET_FILE:lumeno_sample_photos> ${CMAKE_BINARY_DIR}
    DEPENDS lumeno_sample_photos
    COMMENT "Painting the sample photos"
    VERBATIM)
target_sources(lumeno_assets PRIVATE ${LUMENO_SAMPLE_PHOTO_FILES})
