# CMake's own precompiled header lies in the build folder, which gives every checkout other cache keys. Ours are built
# outside all checkouts, in a folder named after their content and flags, so that the compiler cache is shared.

if(DEFINED ENV{XDG_CACHE_HOME})
    set(cache_home "$ENV{XDG_CACHE_HOME}")
elseif(DEFINED ENV{HOME})
    set(cache_home "$ENV{HOME}/.cache")
else()
    set(cache_home "${PROJECT_BINARY_DIR}")
endif()

# Precompiles the given system headers with the compiler's flags `flags` (the name of their list) and sets `result` to
# the options that use them.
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
    file(LOCK "${folder}" DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS "${folder}/all.pch")
        file(WRITE "${folder}/all.h" "${source}")
        execute_process(COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                                "${folder}/all.h" -o "${folder}/all.pch" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${folder}/all.pch")
    set(${result} "SHELL:-include-pch \"${folder}/all.pch\"" "SHELL:-Xclang -fno-pch-timestamp" PARENT_SCOPE)
endfunction()

set(common_headers
    algorithm array chrono cmath concepts coroutine cstdint deque filesystem functional map memory numeric optional
    ranges set span stdexcept string string_view tuple unordered_map unordered_set utility variant vector
    boost/describe.hpp boost/mp11.hpp fmt/format.h)
quorvel_precompile(QUORVEL_PCH QUORVEL_CODE_FLAGS ${common_headers})
quorvel_precompile(QUORVEL_TEST_PCH QUORVEL_CODE_FLAGS ${common_headers} gtest/gtest.h gmock/gmock.h)
quorvel_precompile(QUORVEL_QUICK_TEST_PCH QUORVEL_TEST_CODE_FLAGS ${common_headers} gtest/gtest.h gmock/gmock.h)
