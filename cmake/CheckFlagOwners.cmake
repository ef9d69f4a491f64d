# Fails when product code changes an area's flags outside that area: each flag holder's
# own...() accessor, the one way to write its flags, may be called only in its folder.
#   cmake -DSOURCE_DIR=<tree> -P CheckFlagOwners.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# accessor:where the code that may call it lies. The run's mode is held in shell/ for every
# layer to read, and only the start-up code in app/ chooses it.
set(owners
    "ownAppState:(app/|shell/AppState[.])"
    "ownPhotoFlags:canvas/"
    "ownFileFlags:canvas/files/"
    "ownToolFlags:canvas/tools/"
    "ownPanelFlags:shell/"
    "ownEffectFlags:effects/"
    "ownOutputFlags:output/")

set(violations "")
foreach(layer IN ITEMS platform shell canvas effects output app)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        file(STRINGS ${file} calls REGEX "own[A-Za-z]+\\(\\)")
        foreach(owner IN LISTS owners)
            string(REPLACE ":" ";" pair "${owner}")
            list(GET pair 0 accessor)
            list(GET pair 1 folder)
            if(shown MATCHES "^${folder}")
                continue()
            endif()
            foreach(line IN LISTS calls)
                # The declaration in the holder's own header is not a call.
                if(line MATCHES "[^A-Za-z_]${accessor}\\(\\)" AND NOT line MATCHES "^[A-Za-z]+& ${accessor}\\(\\)")
                    string(APPEND violations "  ${shown} changes flags it does not own (${accessor})\n")
                    break()
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Flags changed outside the area that owns them:\n${violations}")
endif()
message(STATUS "Every flag changes only in its own area")
