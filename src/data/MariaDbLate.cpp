// The MariaDB client library (with OpenSSL), opened on the first call into
// it rather than at the program's start: the login card paints before a
// connection is wanted. The functions below are the ones the program and its
// tests call; each forwards to the library's own (see base/LateLibrary.h).
// A function added to the calls must be added here too: the link names it.
#include "base/LateLibrary.h"

#include <mysql.h>

namespace {

// Lists every client function this file forwards, once, as an X-macro. GUDARIN_LATE_TABLE expands
// it inside Api, so each name here becomes a member that the forwarders below call by the same
// name. A name missing here cannot be called through api().
#define GUDARIN_MARIADB_FUNCTIONS(X)                                                                                   \
    X(mysql_server_init)                                                                                               \
    X(mysql_init)                                                                                                      \
    X(mysql_options)                                                                                                   \
    X(mysql_real_connect)                                                                                              \
    X(mysql_close)                                                                                                     \
    X(mysql_errno)                                                                                                     \
    X(mysql_error)                                                                                                     \
    X(mysql_sqlstate)                                                                                                  \
    X(mysql_query)                                                                                                     \
    X(mysql_real_query)                                                                                                \
    X(mysql_real_escape_string)                                                                                        \
    X(mysql_next_result)                                                                                               \
    X(mysql_field_count)                                                                                               \
    X(mysql_store_result)                                                                                              \
    X(mysql_use_result)                                                                                                \
    X(mysql_free_result)                                                                                               \
    X(mysql_num_fields)                                                                                                \
    X(mysql_num_rows)                                                                                                  \
    X(mysql_fetch_row)                                                                                                 \
    X(mysql_fetch_lengths)                                                                                             \
    X(mysql_fetch_fields)                                                                                              \
    X(mysql_stmt_init)                                                                                                 \
    X(mysql_stmt_prepare)                                                                                              \
    X(mysql_stmt_bind_param)                                                                                           \
    X(mysql_stmt_bind_result)                                                                                          \
    X(mysql_stmt_execute)                                                                                              \
    X(mysql_stmt_store_result)                                                                                         \
    X(mysql_stmt_result_metadata)                                                                                      \
    X(mysql_stmt_fetch)                                                                                                \
    X(mysql_stmt_fetch_column)                                                                                         \
    X(mysql_stmt_free_result)                                                                                          \
    X(mysql_stmt_next_result)                                                                                          \
    X(mysql_stmt_close)                                                                                                \
    X(mysql_stmt_errno)                                                                                                \
    X(mysql_stmt_error)                                                                                                \
    X(mysql_stmt_sqlstate)

// Holds one callable member per listed function, filled from the loaded library by lateTable.
struct Api {
    GUDARIN_LATE_TABLE(GUDARIN_MARIADB_FUNCTIONS)
};

// Every forwarder calls this first. Per the file's note, the library is opened on the first such
// call, so nothing of it is loaded while only the login card is shown. The returned reference is
// shared by all calls.
const Api& api()
{
    return lateTable<Api>(GUDARIN_MARIADB_SONAME, "the MariaDB client library");
}

} // namespace

extern "C" {

// Each definition below keeps the exact signature and calling convention declared in mysql.h. The
// program's own calls therefore link against these functions and never against the library
// directly.
int STDCALL mysql_server_init(int argc, char** argv, char** groups)
{
    return api().mysql_server_init(argc, argv, groups);
}
// With a null argument the library allocates the handle itself; mysql_close later releases it.
MYSQL* STDCALL mysql_init(MYSQL* m)
{
    return api().mysql_init(m);
}
// Through the plain setter: the library's variadic one takes the same
// single argument for every option the program sets (a value or a function
// pointer passed as a pointer).
int STDCALL mysql_options(MYSQL* m, enum mysql_option option, const void* arg)
{
    // The argument pointer is handed on untouched; the library's nonzero result for a refused
    // option reaches the caller as is.
    return api().mysql_options(m, option, arg);
}
MYSQL* STDCALL mysql_real_connect(MYSQL* m, const char* host, const char* user, const char* passwd, const char* db,
                                  unsigned int port, const char* unix_socket, unsigned long clientflag)
{
    // Returns null on failure, like the library; mysql_errno and mysql_error on the same handle
    // then tell why.
    return api().mysql_real_connect(m, host, user, passwd, db, port, unix_socket, clientflag);
}
void STDCALL mysql_close(MYSQL* m)
{
    // Frees the connection handle, and the handle itself when mysql_init allocated it; the handle
    // must not be used afterwards.
    api().mysql_close(m);
}
unsigned int STDCALL mysql_errno(MYSQL* m)
{
    return api().mysql_errno(m);
}
const char* STDCALL mysql_error(MYSQL* m)
{
    return api().mysql_error(m);
}
// Returns the five-character SQLSTATE of the last error on the handle.
const char* STDCALL mysql_sqlstate(MYSQL* m)
{
    return api().mysql_sqlstate(m);
}
int STDCALL mysql_query(MYSQL* m, const char* q)
{
    return api().mysql_query(m, q);
}
int STDCALL mysql_real_query(MYSQL* m, const char* q, unsigned long length)
{
    // Takes an explicit length, so statement text may contain NUL bytes, unlike mysql_query.
    return api().mysql_real_query(m, q, length);
}
unsigned long STDCALL mysql_real_escape_string(MYSQL* m, char* to, const char* from, unsigned long length)
{
    // The `to` buffer must hold at least 2 * length + 1 bytes; the result is the escaped length,
    // excluding the terminator.
    return api().mysql_real_escape_string(m, to, from, length);
}
int STDCALL mysql_next_result(MYSQL* m)
{
    // Returns 0 when another result follows, -1 when none is left, and a positive value on error.
    return api().mysql_next_result(m);
}
unsigned int STDCALL mysql_field_count(MYSQL* m)
{
    // Tells a statement that returned no rows apart from a failed mysql_store_result: a nonzero
    // count with a null result means an error.
    return api().mysql_field_count(m);
}
MYSQL_RES* STDCALL mysql_store_result(MYSQL* m)
{
    // Fetches the whole result into client memory; it is null for statements that return no rows.
    return api().mysql_store_result(m);
}
MYSQL_RES* STDCALL mysql_use_result(MYSQL* m)
{
    // Streams the rows instead: the connection stays busy until every row is fetched or the result
    // is freed.
    return api().mysql_use_result(m);
}
void STDCALL mysql_free_result(MYSQL_RES* r)
{
    api().mysql_free_result(r);
}
unsigned int STDCALL mysql_num_fields(MYSQL_RES* r)
{
    return api().mysql_num_fields(r);
}
my_ulonglong STDCALL mysql_num_rows(MYSQL_RES* r)
{
    return api().mysql_num_rows(r);
}
MYSQL_ROW STDCALL mysql_fetch_row(MYSQL_RES* r)
{
    // Returns null when the rows are exhausted or on error.
    return api().mysql_fetch_row(r);
}
unsigned long* STDCALL mysql_fetch_lengths(MYSQL_RES* r)
{
    // Gives the byte lengths of the current row's columns, needed for values that contain NUL
    // bytes.
    return api().mysql_fetch_lengths(r);
}
MYSQL_FIELD* STDCALL mysql_fetch_fields(MYSQL_RES* r)
{
    return api().mysql_fetch_fields(r);
}
MYSQL_STMT* STDCALL mysql_stmt_init(MYSQL* m)
{
    return api().mysql_stmt_init(m);
}
int STDCALL mysql_stmt_prepare(MYSQL_STMT* s, const char* query, unsigned long length)
{
    // The statement text is passed with its length, as in mysql_real_query.
    return api().mysql_stmt_prepare(s, query, length);
}
my_bool STDCALL mysql_stmt_bind_param(MYSQL_STMT* s, MYSQL_BIND* b)
{
    return api().mysql_stmt_bind_param(s, b);
}
my_bool STDCALL mysql_stmt_bind_result(MYSQL_STMT* s, MYSQL_BIND* b)
{
    return api().mysql_stmt_bind_result(s, b);
}
int STDCALL mysql_stmt_execute(MYSQL_STMT* s)
{
    return api().mysql_stmt_execute(s);
}
int STDCALL mysql_stmt_store_result(MYSQL_STMT* s)
{
    return api().mysql_stmt_store_result(s);
}
MYSQL_RES* STDCALL mysql_stmt_result_metadata(MYSQL_STMT* s)
{
    return api().mysql_stmt_result_metadata(s);
}
int STDCALL mysql_stmt_fetch(MYSQL_STMT* s)
{
    // Returns 0 for a row, MYSQL_NO_DATA at the end, and MYSQL_DATA_TRUNCATED when a bound buffer
    // was too small.
    return api().mysql_stmt_fetch(s);
}
int STDCALL mysql_stmt_fetch_column(MYSQL_STMT* s, MYSQL_BIND* b, unsigned int column, unsigned long offset)
{
    // Reads one column of the current row from `offset` on, to get the rest of a truncated value.
    return api().mysql_stmt_fetch_column(s, b, column, offset);
}
my_bool STDCALL mysql_stmt_free_result(MYSQL_STMT* s)
{
    return api().mysql_stmt_free_result(s);
}
int STDCALL mysql_stmt_next_result(MYSQL_STMT* s)
{
    return api().mysql_stmt_next_result(s);
}
my_bool STDCALL mysql_stmt_close(MYSQL_STMT* s)
{
    // Frees the statement and any result it still holds; the handle must not be used afterwards.
    return api().mysql_stmt_close(s);
}
unsigned int STDCALL mysql_stmt_errno(MYSQL_STMT* s)
{
    return api().mysql_stmt_errno(s);
}
const char* STDCALL mysql_stmt_error(MYSQL_STMT* s)
{
    return api().mysql_stmt_error(s);
}
// The statement's own error state, separate from the connection's mysql_sqlstate.
const char* STDCALL mysql_stmt_sqlstate(MYSQL_STMT* s)
{
    return api().mysql_stmt_sqlstate(s);
}

} // extern "C"
