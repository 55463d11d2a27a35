#pragma once

#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace quorvel {

/// The TLS context of a client that checks the server's certificate against the system's, and against the
/// certificate authorities in `trusted` when given; `error` says when that file could not be read.
inline boost::asio::ssl::context ClientTlsContext(const std::optional<std::filesystem::path>& trusted = std::nullopt,
                                                  boost::system::error_code* error = nullptr)
{
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    tls.set_default_verify_paths();
    tls.set_verify_mode(boost::asio::ssl::verify_peer);
    if (trusted) {
        boost::system::error_code ignored;
        tls.load_verify_file(trusted->string(), error ? *error : ignored);
    }
    return tls;
}

/// Why the server's certificate was refused in a failed handshake, or nothing when it was not the certificate.
inline std::optional<std::string> RefusedCertificate(SSL* connection)
{
    const long result = SSL_get_verify_result(connection);
    if (result == X509_V_OK)
        return std::nullopt;
    return std::string(X509_verify_cert_error_string(result));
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
