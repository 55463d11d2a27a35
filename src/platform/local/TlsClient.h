#pragma once

#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl.hpp>

#include <string>

namespace quorvel {

/// The TLS context of a client that checks the server's certificate against the system's.
inline boost::asio::ssl::context ClientTlsContext()
{
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    tls.set_default_verify_paths();
    tls.set_verify_mode(boost::asio::ssl::verify_peer);
    return tls;
}

/// Sends `host` as the name of the server that `stream` is for, and checks that the server's certificate is for that
/// name; false when the name cannot be sent.
inline bool NameTheServer(boost::asio::ssl::stream<boost::beast::tcp_stream>& stream, const std::string& host)
{
    if (!SSL_set_tlsext_host_name(stream.native_handle(), host.c_str()))
        return false;
    stream.set_verify_callback(boost::asio::ssl::host_name_verification(host));
    return true;
}

} // namespace quorvel
