// The functions of Boost.Asio, its TLS streams included, and of Beast, for every program that uses them
// (cmake/Sockets.cmake).
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
