# Sources are found by folder: adding a file needs no edit to the build.

# A floor: the library made of one top-level folder of src/, less the main() of its programs (*Main.cpp).
# It sees the floor before it, and through that one all the lower floors.
function(quorvel_floor name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${name}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "Main\\.cpp$")
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${name} PRIVATE ${QUORVEL_PCH} ${QUORVEL_SECTION_FLAGS})
    get_property(floors GLOBAL PROPERTY QUORVEL_FLOORS)
    list(POP_BACK floors below)
    target_link_libraries(${name} PUBLIC ${below} PRIVATE ${ARGN})
    set_property(GLOBAL APPEND PROPERTY QUORVEL_FLOORS ${name})
endfunction()

function(quorvel_program name main)
    add_executable(${name} ${main})
    target_compile_options(${name} PRIVATE ${QUORVEL_PCH} ${QUORVEL_SECTION_FLAGS})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
