#pragma once

#include <libpq-fe.h>

#include <string>

namespace quorvel::server::db {

// PostgreSQL's client library is loaded when a database there is first opened, rather than linked: the game, whose
// world in the process is SQLite, links this store too, and would otherwise map the library and all that it brings
// along (Kerberos, LDAP, a second TLS library) without ever calling it.
#define QUORVEL_LIBPQ_FUNCTIONS(X)                                                                                     \
    X(PQclear)                                                                                                         \
    X(PQconnectdbParams)                                                                                               \
    X(PQconsumeInput)                                                                                                  \
    X(PQenterPipelineMode)                                                                                             \
    X(PQerrorMessage)                                                                                                  \
    X(PQexec)                                                                                                          \
    X(PQexecParams)                                                                                                    \
    X(PQexecPrepared)                                                                                                  \
    X(PQfinish)                                                                                                        \
    X(PQflush)                                                                                                         \
    X(PQfreemem)                                                                                                       \
    X(PQftype)                                                                                                         \
    X(PQgetResult)                                                                                                     \
    X(PQgetisnull)                                                                                                     \
    X(PQgetlength)                                                                                                     \
    X(PQgetvalue)                                                                                                      \
    X(PQnfields)                                                                                                       \
    X(PQnotifies)                                                                                                      \
    X(PQntuples)                                                                                                       \
    X(PQpipelineSync)                                                                                                  \
    X(PQprepare)                                                                                                       \
    X(PQresultErrorField)                                                                                              \
    X(PQresultErrorMessage)                                                                                            \
    X(PQresultStatus)                                                                                                  \
    X(PQsendFlushRequest)                                                                                              \
    X(PQsendPrepare)                                                                                                   \
    X(PQsendQueryParams)                                                                                               \
    X(PQsendQueryPrepared)                                                                                             \
    X(PQsetNoticeProcessor)                                                                                            \
    X(PQsocket)                                                                                                        \
    X(PQstatus)                                                                                                        \
    X(PQtransactionStatus)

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
