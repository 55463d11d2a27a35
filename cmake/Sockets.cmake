# Boost.Asio and Beast, the sockets of the server and of the game's client for it, compiled once: in their header-only
# form every file that includes them compiles all of their own functions again. Each target whose files include them
# links `boost-net`, whose macros leave those functions to it; a file compiled without them would hold copies of its
# own beside the library's.

find_package(Boost 1.81 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

add_library(boost-net STATIC "${CMAKE_CURRENT_LIST_DIR}/BoostNet.cpp")
target_compile_definitions(boost-net PUBLIC BOOST_ASIO_SEPARATE_COMPILATION BOOST_BEAST_SEPARATE_COMPILATION)
target_compile_options(boost-net PRIVATE ${QUORVEL_SECTION_FLAGS})
target_link_libraries(boost-net PUBLIC Boost::headers OpenSSL::SSL Threads::Threads)
