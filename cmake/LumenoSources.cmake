# Sources are found by folder so that a new file needs no edit here.
function(lumeno_glob_sources out)
    set(found)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        list(APPEND found ${dir_sources})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
