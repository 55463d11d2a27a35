# CMake's own precompiled header lies in the build folder, which gives every checkout other cache keys. Ours are built
# outside all checkouts, in a folder named after their content and flags, so that the compiler cache is shared.

if(DEFINED ENV{XDG_CACHE_HOME})
    set(cache_home "$ENV{XDG_CACHE_HOME}")
elseif(DEFINED ENV{HOME})
    set(cache_home "$ENV{HOME}/.cache")
else()
    set(cache_home "${PROJECT_BINARY_DIR}")
endif()

# Names the header that precompiles the given system headers with the compiler's flags `flags` (the name of their list)
# and sets `result` to the options that use them; quorvel_precompile_all() then builds those that are missing.
function(quorvel_precompile result flags)
    list(TRANSFORM ARGN REPLACE "(.+)" "#include <\\1>\n" OUTPUT_VARIABLE lines)
    string(JOIN "" source ${lines})
    set(compile "${CMAKE_CXX_COMPILER}" ${${flags}} -x c++-header)

    # Keyed by the preprocessed text, so that an upgraded library gets a header of its own.
    file(WRITE "${PROJECT_BINARY_DIR}/${result}.h" "${source}")
    execute_process(COMMAND ${compile} -E -P "${PROJECT_BINARY_DIR}/${result}.h"
                    OUTPUT_VARIABLE expanded COMMAND_ERROR_IS_FATAL ANY)
    string(SHA1 key "${CMAKE_CXX_COMPILER_VERSION};${compile};${expanded}")

    set(folder "${cache_home}/quorvel/pch/${key}")
    set_property(GLOBAL APPEND PROPERTY QUORVEL_PCH_FOLDERS "${folder}")
    set_property(GLOBAL PROPERTY "QUORVEL_PCH_SOURCE_${key}" "${source}")
    set_property(GLOBAL PROPERTY "QUORVEL_PCH_COMPILE_${key}" ${compile})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${folder}/all.pch")
    set(${result} "SHELL:-include-pch \"${folder}/all.pch\"" "SHELL:-Xclang -fno-pch-timestamp" PARENT_SCOPE)
endfunction()

# Builds the headers named by quorvel_precompile() that no configuration has built yet, side by side: each takes a few
# seconds, and nothing else can start before them.
function(quorvel_precompile_all)
    get_property(folders GLOBAL PROPERTY QUORVEL_PCH_FOLDERS)
    # Two headers of the same flags are one (the tests' two in a configuration that optimises the tests' code as the
    # rest): it is locked and built once.
    list(REMOVE_DUPLICATES folders)
    set(commands)
    foreach(folder IN LISTS folders)
        # Held until all are built, so that another configuration that needs one of them waits for it.
        file(LOCK "${folder}" DIRECTORY GUARD FUNCTION)
        if(NOT EXISTS "${folder}/all.pch")
            cmake_path(GET folder FILENAME key)
            get_property(source GLOBAL PROPERTY "QUORVEL_PCH_SOURCE_${key}")
            get_property(compile GLOBAL PROPERTY "QUORVEL_PCH_COMPILE_${key}")
            file(WRITE "${folder}/all.h" "${source}")
            list(APPEND commands COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                                         "${folder}/all.h" -o "${folder}/all.pch")
        endif()
    endforeach()
    # The commands of one execute_process run at the same time, each one's output into the next one's input, which
    # a compiler that writes its header to a file neither writes nor reads.
    if(commands)
        execute_process(${commands} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endfunction()

set(common_headers
    algorithm array chrono cmath concepts coroutine cstdint deque filesystem functional map memory numeric optional
    ranges set span stdexcept string string_view tuple unordered_map unordered_set utility variant vector
    boost/describe.hpp boost/mp11.hpp fmt/format.h)
quorvel_precompile(QUORVEL_PCH QUORVEL_CODE_FLAGS ${common_headers})
quorvel_precompile(QUORVEL_TEST_PCH QUORVEL_CODE_FLAGS ${common_headers} gtest/gtest.h gmock/gmock.h)
quorvel_precompile(QUORVEL_QUICK_TEST_PCH QUORVEL_TEST_CODE_FLAGS ${common_headers} gtest/gtest.h gmock/gmock.h)
quorvel_precompile_all()
