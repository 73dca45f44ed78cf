#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// A server that answered and refused. The message is the Italian text the
// user sees; 401 means the session is over.
class ErroreApi : public std::runtime_error
{
public:
    explicit ErroreApi(const QString &messaggio, std::optional<int> statoHttp = std::nullopt)
        : std::runtime_error(messaggio.toStdString())
        , _messaggio(messaggio)
        , _statoHttp(statoHttp)
    {
    }

    const QString &messaggio() const { return _messaggio; }
    std::optional<int> statoHttp() const { return _statoHttp; }

private:
    QString _messaggio;
    std::optional<int> _statoHttp;
};

// No answer at all: the server is out of reach. The two kinds stay apart so
// that logs and tests can tell them, but callers usually catch the base.
class ServerIrraggiungibile : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TempoScaduto : public ServerIrraggiungibile
{
public:
    using ServerIrraggiungibile::ServerIrraggiungibile;
};

class ConnessioneFallita : public ServerIrraggiungibile
{
public:
    using ServerIrraggiungibile::ServerIrraggiungibile;
};

// An answer longer than the caller is willing to hold.
class RispostaTroppoGrande : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
