#pragma once

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace prova {

// Another server on loopback (another origin than ondalia-server) that
// answers every request with `corpo` and remembers the Authorization header
// of each ("" when there was none).
class AltroServer
{
public:
    explicit AltroServer(std::string corpo = "{}", std::string tipo = "application/json")
    {
        _http.set_pre_routing_handler([this, corpo, tipo](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard blocco(_mutex);
            _autorizzazioni.push_back(req.get_header_value("Authorization"));
            res.set_content(corpo, tipo);
            return httplib::Server::HandlerResponse::Handled;
        });
        porta = _http.bind_to_any_port("127.0.0.1");
        _filo = std::thread([this] { _http.listen_after_bind(); });
    }
    ~AltroServer()
    {
        _http.stop();
        _filo.join();
    }
    std::vector<std::string> autorizzazioni()
    {
        std::lock_guard blocco(_mutex);
        return _autorizzazioni;
    }

    int porta = 0;

private:
    httplib::Server _http;
    std::thread _filo;
    std::mutex _mutex;
    std::vector<std::string> _autorizzazioni;
};

} // namespace prova
