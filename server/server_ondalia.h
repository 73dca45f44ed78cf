#pragma once

#include "ascolti_in_arrivo.h"
#include "dati_utente.h"
#include "guasti.h"
#include "identita.h"
#include "libreria_server.h"
#include "presenza.h"
#include "server_http.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

struct OpzioniServer
{
    std::string indirizzo = "127.0.0.1";
    int porta = 8480;
    std::optional<int> portaAmministrazione; // fault injection; off unless asked for
    std::string urlPubblico;                 // default http://indirizzo:porta
    std::filesystem::path catalogo;          // songs the online fetch can find
    std::size_t massimoCaricamento = 200u << 20;
    OpzioniPresenza presenza;                // device presence under /api/remote/
    std::filesystem::path rilasci;           // the release site's folder; empty: nothing published
    std::size_t fili = 1024;                 // most workers at once
    // From the first byte of a request to the end of its head and of a small
    // body; and for the body of an upload.
    std::chrono::milliseconds tempoRichiesta{15000}, tempoCaricamento{300000};
};

// The music server and the identity server on one port.
class ServerOndalia
{
public:
    ServerOndalia(OpzioniServer opzioni, LibreriaServer &libreria, Identita &identita, DatiUtente &dati);

    // Binds both listeners; false when a port is taken.
    bool collega();
    int porta() const { return _porta; }
    const std::string &urlPubblico() const { return _opzioni.urlPubblico; }
    int portaAmministrazione() const { return _portaAmministrazione; }
    void ascolta(); // blocks until ferma()
    void ferma();

private:
    void preparaFiltro();
    void rotteLibreria();
    void rotteUtente();
    void rotteIdentita();
    void rotteRemoto();
    void rotteTesti();
    void rotteRilasci();
    void paginaAttivazione();
    void rotteAmministrazione();

    OpzioniServer _opzioni;
    LibreriaServer &_libreria;
    Identita &_identita;
    DatiUtente &_dati;
    Guasti _guasti;
    AscoltiInArrivo _ascoltiInArrivo;
    Presenza _presenza;
    ServerHttp _http;
    httplib::Server _amministrazione;
    int _porta = 0;
    int _portaAmministrazione = 0;
};
