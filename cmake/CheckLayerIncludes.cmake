# Fails when a source file includes a header from a layer above its own.
#   cmake -DSOURCE_DIR=<tree> -P CheckLayerIncludes.cmake
# Layers: platform <- shell <- canvas <- effects, output <- app; effects and output never
# include each other; the picture work in platform/image/ never includes its view/.
# The main window's form (shell/MainForm.h) is included only by the main window's own files
# in app/mainwindow/: every area takes the parts it works with. The picture readers
# (platform/image/files/readers/) and the gate's own steps are included only by the
# picture gate (platform/image/files/PictureGate*.cpp) and the readers themselves: every
# picture comes in through the gate. tests/ and bench/ may include anything.
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(forbidden_platform shell canvas effects output app)
set(forbidden_shell canvas effects output app)
set(forbidden_canvas effects output app)
set(forbidden_effects output app)
set(forbidden_output effects app)

set(violations "")
foreach(layer IN ITEMS platform shell canvas effects output)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
            foreach(above IN LISTS forbidden_${layer})
                if(header MATCHES "^${above}/")
                    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                    string(APPEND violations "  ${shown} (${layer}) includes ${header} (${above})\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

# Inside platform/image/ the picture work (pixels, document, geometry, memory, files) never
# reaches into the widgets that show it (view/).
foreach(part IN ITEMS pixels document geometry memory files)
    file(GLOB_RECURSE files ${SOURCE_DIR}/platform/image/${part}/*.cpp ${SOURCE_DIR}/platform/image/${part}/*.h)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/image/view/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
            string(APPEND violations "  ${shown} (platform/image/${part}) includes ${header} (platform/image/view)\n")
        endforeach()
    endforeach()
endforeach()

# An area that includes the whole form can reach every control of the window.
foreach(layer IN ITEMS platform shell canvas effects output app)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        if(shown MATCHES "^app/mainwindow/" OR shown STREQUAL "shell/MainForm.h")
            continue()
        endif()
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]shell/MainForm.h[\">]")
        if(includes)
            string(APPEND violations "  ${shown} (${layer}) includes shell/MainForm.h (the main window's own)\n")
        endif()
    endforeach()
endforeach()

# A picture read by a reader straight would pass none of the gate's checks.
foreach(layer IN ITEMS platform shell canvas effects output app)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        if(shown MATCHES "^platform/image/files/readers/" OR shown MATCHES "^platform/image/files/PictureGate[A-Za-z]*\\.cpp$")
            continue()
        endif()
        file(STRINGS ${file} includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/image/files/(readers/|PictureGateSteps\\.h)")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
            string(APPEND violations "  ${shown} (${layer}) includes ${header} (the picture gate's own)\n")
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes pointing up the layers:\n${violations}")
endif()
message(STATUS "Every include points down the layers")
