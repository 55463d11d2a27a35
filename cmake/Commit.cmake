# Writes OUTPUT, a header that names the commit the sources are at ("-dirty" after it when they differ from it), and
# touches it only when that changed, so that only what includes it is built again. Run at every build.
#   cmake -DSOURCE=DIR -DOUTPUT=FILE -P cmake/Commit.cmake
execute_process(COMMAND git -C "${SOURCE}" describe --always --dirty --abbrev=12 --exclude=*
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
    set(commit "unknown")
endif()
set(text "// Made by cmake/Commit.cmake.\n#define QUORVEL_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" before)
endif()
if(NOT before STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
