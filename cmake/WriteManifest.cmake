# A script: lists the files under FOLDER in its manifest.txt, which is touched only when the list changes.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE names RELATIVE "${FOLDER}" "${FOLDER}/*")
list(REMOVE_ITEM names manifest.txt)
list(JOIN names "\n" lines)
file(CONFIGURE OUTPUT "${FOLDER}/manifest.txt" CONTENT "@lines@\n" @ONLY)
