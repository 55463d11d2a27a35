#pragma once

#include <libpq-fe.h>

#include <string>

namespace quorvel::server::db {

// PostgreSQL's client library is loaded when a database there is first opened, rather than linked: the game, whose
// world in the process is SQLite, links this store too, and would otherwise map the library and all that it brings
// along (Kerberos, LDAP, a second TLS library) without ever calling it.
#define QUORVEL_LIBPQ_FUNCTIONS(X)                                                                                     \
    X(PQfinish)                                                                                                        \
    X(PQclear)                                                                                                         \
    X(PQgetisnull)                                                                                                     \
    X(PQgetvalue)                                                                                                      \
    X(PQgetlength)                                                                                                     \
    X(PQftype)                                                                                                         \
    X(PQresultStatus)                                                                                                  \
    X(PQresultErrorField)                                                                                              \
    X(PQresultErrorMessage)                                                                                            \
    X(PQerrorMessage)                                                                                                  \
    X(PQntuples)                                                                                                       \
    X(PQnfields)                                                                                                       \
    X(PQexecParams)                                                                                                    \
    X(PQprepare)                                                                                                       \
    X(PQexecPrepared)                                                                                                  \
    X(PQstatus)                                                                                                        \
    X(PQtransactionStatus)                                                                                             \
    X(PQconnectdbParams)                                                                                               \
    X(PQsetNoticeProcessor)                                                                                            \
    X(PQexec)                                                                                                          \
    X(PQsocket)                                                                                                        \
    X(PQconsumeInput)                                                                                                  \
    X(PQnotifies)                                                                                                      \
    X(PQfreemem)

/// The functions of libpq that the PostgreSQL store calls.
struct Libpq {
#define QUORVEL_LIBPQ_FIELD(name) decltype(&::name) name = nullptr;
    QUORVEL_LIBPQ_FUNCTIONS(QUORVEL_LIBPQ_FIELD)
#undef QUORVEL_LIBPQ_FIELD
    /// Why the library could not be loaded; empty when it was, and every function is set.
    std::string failure;
};

/// Loaded by the first caller, from any thread, and kept until the process ends. Check `failure` before the first
/// call into it.
const Libpq& Pq();

} // namespace quorvel::server::db
