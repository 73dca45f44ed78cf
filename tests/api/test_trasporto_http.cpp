// The shared HTTP transport's body-size limit, against ondalia-server and a
// tiny listener of our own on loopback.
#include "api/errori.h"
#include "api/trasporto_http.h"

#include "attese.h"
#include "server_di_prova.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspetta;
using prova::ServerDiProva;

namespace {

constexpr qint64 limite = 2 << 20;

// A tiny listener for what ondalia-server does not do: a body without a
// length (chunked), one without end, and a head whose body is held back.
class ServerCorpo
{
public:
    struct Corpo
    {
        std::optional<qint64> lunghezza; // the Content-Length given; none: chunked
        qint64 inviati = 0;              // bytes sent at full speed; -1 without end
        bool trattieni = false;          // then hold the connection open, no end
    };

    explicit ServerCorpo(Corpo c)
        : _corpo(c)
    {
        _http.set_pre_routing_handler([this](const httplib::Request &, httplib::Response &res) {
            const auto fornisci = [this](size_t scritti, httplib::DataSink &sink) { return fornisci_(scritti, sink); };
            const auto fine = [this](bool) { _concluso = true; };
            if (_corpo.lunghezza)
                res.set_content_provider(size_t(*_corpo.lunghezza), "application/octet-stream",
                                         [fornisci](size_t scritti, size_t, httplib::DataSink &sink) {
                                             return fornisci(scritti, sink);
                                         }, fine);
            else
                res.set_chunked_content_provider("application/octet-stream", fornisci, fine);
            return httplib::Server::HandlerResponse::Handled;
        });
        _http.set_keep_alive_max_count(1); // so that stopping waits for no idle connection
        _porta = _http.bind_to_any_port("127.0.0.1");
        _filo = std::thread([this] { _http.listen_after_bind(); });
    }
    ~ServerCorpo()
    {
        _fermo = true;
        _http.stop();
        _filo.join();
    }
    QUrl url() const { return QUrl(u"http://127.0.0.1:%1/corpo"_s.arg(_porta)); }
    // The response ended: sent whole, or the client went away.
    bool concluso() const { return _concluso; }

private:
    bool fornisci_(size_t scritti, httplib::DataSink &sink)
    {
        if (_corpo.inviati >= 0 && qint64(scritti) >= _corpo.inviati) {
            if (!_corpo.trattieni) {
                sink.done();
                return true;
            }
            while (!_fermo)
                std::this_thread::sleep_for(10ms);
            return false;
        }
        const qint64 resto = _corpo.inviati < 0 ? qint64(1) << 16 : _corpo.inviati - qint64(scritti);
        const std::string pezzo(size_t(std::min<qint64>(1 << 16, resto)), 'p');
        return sink.write(pezzo.data(), pezzo.size());
    }

    Corpo _corpo;
    httplib::Server _http;
    std::thread _filo;
    int _porta = 0;
    std::atomic_bool _concluso = false;
    std::atomic_bool _fermo = false;
};

RichiestaHttp richiesta(const QUrl &url)
{
    RichiestaHttp r;
    r.url = url;
    // Far beyond the wait below: only the size limit can end these in time.
    r.limite = 10min;
    r.corpoMassimo = limite;
    return r;
}

struct Esito
{
    std::optional<RispostaHttp> risposta;
    std::string errore; // "troppo grande" for the size limit
};

// The shared client: a request the test gave up on may still run after it.
Esito esito(const QUrl &url)
{
    try {
        return {aspetta(inviaHttp(httpCondiviso(), richiesta(url)), 10s), {}};
    } catch (const RispostaTroppoGrande &) {
        return {std::nullopt, "troppo grande"};
    } catch (const std::exception &e) {
        return {std::nullopt, e.what()};
    }
}

// Over the limit the request ends at once, whatever the speed: at the head
// when the length is given, as the data comes when it is not. Before that
// point nothing is cut.
TEST(TrasportoHttp, UnCorpoOltreIlLimiteFallisceSubito)
{
    ServerDiProva server;
    struct Caso
    {
        const char *nome;
        std::optional<ServerCorpo::Corpo> ascoltatore; // none: ondalia-server answers `byte`
        qint64 byte;
    };
    const std::optional<qint64> aPezzi;
    const Caso casi[] = {
        {"ondalia-server, 3 MiB", {}, 3 << 20},
        {"ondalia-server, one byte over", {}, limite + 1},
        {"ondalia-server, exactly the limit", {}, limite},
        {"a length over the limit, the body held back", ServerCorpo::Corpo{3 << 20, 0, true}, 3 << 20},
        {"a length over the limit, all of it at once", ServerCorpo::Corpo{64 << 20, 64 << 20, false}, 64 << 20},
        {"chunked, one byte over, then held", ServerCorpo::Corpo{aPezzi, limite + 1, true}, limite + 1},
        {"chunked, exactly the limit", ServerCorpo::Corpo{aPezzi, limite, false}, limite},
        {"chunked without end", ServerCorpo::Corpo{aPezzi, -1, false}, -1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<ServerCorpo> ascoltatore;
        QUrl url(server.url() + u"/grande"_s);
        if (c.ascoltatore) {
            ascoltatore = std::make_unique<ServerCorpo>(*c.ascoltatore);
            url = ascoltatore->url();
        } else {
            server.guasto({{u"prefisso"_s, u"/grande"_s}, {u"stato"_s, 200}, {u"corpo"_s, QString(c.byte, u'x')},
                           {u"volte"_s, 1}});
        }
        const Esito e = esito(url);
        if (c.byte >= 0 && c.byte <= limite) {
            ASSERT_TRUE(e.risposta) << e.errore;
            EXPECT_EQ(e.risposta->stato, 200);
            EXPECT_EQ(e.risposta->corpo.size(), c.byte);
            continue;
        }
        EXPECT_EQ(e.errore, "troppo grande");
        if (c.byte < 0) { // aborted, not merely left unread: the server sees the client go
            EXPECT_TRUE(prova::aspettaFinche([&] { return ascoltatore->concluso(); }, 10s));
        }
    }
}

} // namespace
