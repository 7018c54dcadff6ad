// The server's client library is opened when a desk first connects to a server, rather than linked, so that a
// desk that works on a file maps none of it, nor the libraries of encryption, sign-in and directories that it
// brings: they made every desk's process some 5 MiB larger. These definitions stand in for the library's own
// within the run time, hidden from everything outside it, and hand each call to the library's function.
#include <dlfcn.h>

#include <string>

#include "host_interface/database/connection.h"

#pragma GCC visibility push(hidden)
#include <libpq-fe.h>

namespace {

void* client_library() {
    static void* const library = [] {
        void* opened = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (!opened) throw rt::DatabaseError(std::string{"PostgreSQL's client library: "} + dlerror());
        return opened;
    }();
    return library;
}

/// The library's own function of that name, looked up once.
template <class Function>
Function own(const char* name) {
    void* found = dlsym(client_library(), name);
    if (!found) throw rt::DatabaseError(std::string{"PostgreSQL's client library lacks "} + name);
    return reinterpret_cast<Function>(found);
}

}  // namespace

#define SHOP_FORWARD(name, ...)                                       \
    static const auto library_function = own<decltype(&name)>(#name); \
    return library_function(__VA_ARGS__)

extern "C" {

PGconn* PQconnectStartParams(const char* const* keywords, const char* const* values, int expand_dbname) {
    SHOP_FORWARD(PQconnectStartParams, keywords, values, expand_dbname);
}
PostgresPollingStatusType PQconnectPoll(PGconn* conn) {
    SHOP_FORWARD(PQconnectPoll, conn);
}
void PQfinish(PGconn* conn) {
    SHOP_FORWARD(PQfinish, conn);
}
PQconninfoOption* PQconninfo(PGconn* conn) {
    SHOP_FORWARD(PQconninfo, conn);
}
PQconninfoOption* PQconninfoParse(const char* conninfo, char** errmsg) {
    SHOP_FORWARD(PQconninfoParse, conninfo, errmsg);
}
void PQconninfoFree(PQconninfoOption* connOptions) {
    SHOP_FORWARD(PQconninfoFree, connOptions);
}
ConnStatusType PQstatus(const PGconn* conn) {
    SHOP_FORWARD(PQstatus, conn);
}
PGTransactionStatusType PQtransactionStatus(const PGconn* conn) {
    SHOP_FORWARD(PQtransactionStatus, conn);
}
char* PQerrorMessage(const PGconn* conn) {
    SHOP_FORWARD(PQerrorMessage, conn);
}
char* PQhost(const PGconn* conn) {
    SHOP_FORWARD(PQhost, conn);
}
char* PQhostaddr(const PGconn* conn) {
    SHOP_FORWARD(PQhostaddr, conn);
}
char* PQport(const PGconn* conn) {
    SHOP_FORWARD(PQport, conn);
}
char* PQdb(const PGconn* conn) {
    SHOP_FORWARD(PQdb, conn);
}
char* PQuser(const PGconn* conn) {
    SHOP_FORWARD(PQuser, conn);
}
int PQbackendPID(const PGconn* conn) {
    SHOP_FORWARD(PQbackendPID, conn);
}
PQnoticeReceiver PQsetNoticeReceiver(PGconn* conn, PQnoticeReceiver proc, void* arg) {
    SHOP_FORWARD(PQsetNoticeReceiver, conn, proc, arg);
}
int PQsetnonblocking(PGconn* conn, int arg) {
    SHOP_FORWARD(PQsetnonblocking, conn, arg);
}
int PQsocket(const PGconn* conn) {
    SHOP_FORWARD(PQsocket, conn);
}
int PQsendQuery(PGconn* conn, const char* query) {
    SHOP_FORWARD(PQsendQuery, conn, query);
}
int PQsendQueryParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                      const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                      int resultFormat) {
    SHOP_FORWARD(PQsendQueryParams, conn, command, nParams, paramTypes, paramValues, paramLengths,
                 paramFormats, resultFormat);
}
int PQflush(PGconn* conn) {
    SHOP_FORWARD(PQflush, conn);
}
int PQconsumeInput(PGconn* conn) {
    SHOP_FORWARD(PQconsumeInput, conn);
}
int PQisBusy(PGconn* conn) {
    SHOP_FORWARD(PQisBusy, conn);
}
PGresult* PQgetResult(PGconn* conn) {
    SHOP_FORWARD(PQgetResult, conn);
}
ExecStatusType PQresultStatus(const PGresult* res) {
    SHOP_FORWARD(PQresultStatus, res);
}
char* PQresultErrorMessage(const PGresult* res) {
    SHOP_FORWARD(PQresultErrorMessage, res);
}
char* PQresultErrorField(const PGresult* res, int fieldcode) {
    SHOP_FORWARD(PQresultErrorField, res, fieldcode);
}
int PQntuples(const PGresult* res) {
    SHOP_FORWARD(PQntuples, res);
}
char* PQcmdStatus(PGresult* res) {
    SHOP_FORWARD(PQcmdStatus, res);
}
char* PQcmdTuples(PGresult* res) {
    SHOP_FORWARD(PQcmdTuples, res);
}
char* PQgetvalue(const PGresult* res, int tup_num, int field_num) {
    SHOP_FORWARD(PQgetvalue, res, tup_num, field_num);
}
int PQgetlength(const PGresult* res, int tup_num, int field_num) {
    SHOP_FORWARD(PQgetlength, res, tup_num, field_num);
}
int PQgetisnull(const PGresult* res, int tup_num, int field_num) {
    SHOP_FORWARD(PQgetisnull, res, tup_num, field_num);
}
void PQclear(PGresult* res) {
    SHOP_FORWARD(PQclear, res);
}

}  // extern "C"

#pragma GCC visibility pop
