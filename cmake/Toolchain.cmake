# The compiler, its flags, the compiler cache and the linker.

# g++ 12 frees the captures of a lambda inside a co_await twice, and says nothing.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    message(FATAL_ERROR "Quorvel needs clang 16 or later, not ${CMAKE_CXX_COMPILER_ID} "
                        "${CMAKE_CXX_COMPILER_VERSION}. scripts/setup installs it.")
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# The programs look for their resources here, relative to themselves, both in the build folder and once installed.
set(QUORVEL_RESOURCE_DIR "${PROJECT_BINARY_DIR}/share/games/quorvel")

# A precompiled header only serves files that are compiled with the same flags, so those are kept in one list.
set(QUORVEL_CODE_FLAGS -std=c++20 -g1 -gdwarf-4 -pthread -ffp-contract=off -D_GLIBCXX_ASSERTIONS -DGTEST_HAS_PTHREAD=1)
if(QUORVEL_FUZZ)
    # Every library is instrumented for coverage; only the fuzzers link libFuzzer's main.
    list(APPEND QUORVEL_CODE_FLAGS -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                                   -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
elseif(QUORVEL_SANITIZE_THREADS)
    list(APPEND QUORVEL_CODE_FLAGS -O1 -fno-omit-frame-pointer -fsanitize=thread)
    add_link_options(-fsanitize=thread)
elseif(QUORVEL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize-address-use-after-return=always)
    list(APPEND QUORVEL_CODE_FLAGS -O1 -fno-omit-frame-pointer ${sanitizers})
    add_link_options(${sanitizers})
else()
    list(APPEND QUORVEL_CODE_FLAGS -O2)
    # Most tests' own code is compiled without optimising, which nearly halves its compile time, while the code that
    # they test is the programs' own, optimised (tests/CMakeLists.txt says which tests).
    set(QUORVEL_TEST_OPTIMISATION -O0)
    # Each function and datum of the programs' own code in a section of its own, so that the linker can leave out what
    # nothing reaches and fold what is the same: less of the program to map, and fewer of its pages touched when it
    # runs. Outside the precompiled header's flags, which it does not change, so that the tests keep their cache.
    set(QUORVEL_SECTION_FLAGS -ffunction-sections -fdata-sections)
    add_link_options(-Wl,--gc-sections -Wl,--icf=safe)
    if(QUORVEL_CALL_ORDER)
        # Every function that is left after inlining reports its calls (benchmarks/order/CallOrder.cpp).
        list(APPEND QUORVEL_CODE_FLAGS -finstrument-functions-after-inlining)
    else()
        # What the game runs as it starts and stands on the home screen is laid out together, in the order of its
        # first calls (cmake/LaunchOrder.txt, written by scripts/order-code), so that it touches few pages of its
        # code rather than a few functions on every page. Only this linker takes such an order.
        find_program(QUORVEL_LLD NAMES ld.lld-16 ld.lld)
        if(QUORVEL_LLD)
            set(QUORVEL_LAUNCH_ORDER "${PROJECT_SOURCE_DIR}/cmake/LaunchOrder.txt")
            # Its relative relocations packed, too: the loader reads a few kilobytes of them, not half a megabyte.
            set(QUORVEL_LAUNCH_ORDER_OPTIONS "--ld-path=${QUORVEL_LLD}" "-Wl,--symbol-ordering-file=${QUORVEL_LAUNCH_ORDER}"
                                             -Wl,--no-warn-symbol-ordering -Wl,-z,pack-relative-relocs)
        endif()
    endif()
endif()

# The tests' flags: the same, but for their optimisation, given after the programs' so that it is the one that holds.
set(QUORVEL_TEST_CODE_FLAGS ${QUORVEL_CODE_FLAGS} ${QUORVEL_TEST_OPTIMISATION})

add_compile_options(${QUORVEL_CODE_FLAGS} -Wall -Wextra -Wpedantic -Wimplicit-fallthrough -Wnon-virtual-dtor
                    -Wno-unused-parameter -Wno-missing-field-initializers -Wno-gnu-zero-variadic-macro-arguments
                    $<$<BOOL:${QUORVEL_WERROR}>:-Werror>)
add_compile_definitions(QUORVEL_CHEAT=$<BOOL:${QUORVEL_CHEAT}>)
# The programs' line tables compressed: they are never mapped, and uncompressed they made up most of each test program,
# some 400 of its 550 MB under the sanitizers, and a checkout's builds took some 20 GB. The symbolizer reads them so.
add_link_options(-pthread -Wl,--compress-debug-sections=zlib)

find_program(QUORVEL_MOLD mold)
if(QUORVEL_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# With these settings a second checkout builds from the first one's results.
find_program(QUORVEL_CCACHE ccache)
if(QUORVEL_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${QUORVEL_CCACHE}")
endif()
