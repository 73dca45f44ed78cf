// Track list, covers, streaming, upload and online fetch.
#include "contesto_richiesta.h"
#include "copertina_generata.h"
#include "esegui.h"
#include "intervalli.h"
#include "risposte.h"
#include "server_ondalia.h"

#include <QJsonArray>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

using namespace risposte;
using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

// Serves a file, or the part a Range asked for, without reading it whole,
// ending early when a test asked for a cut stream. `consegnati` hears every
// piece as it is sent.
void servi(httplib::Response &res, const fs::path &file, const std::string &tipo, std::int64_t taglio,
           std::function<void(std::int64_t)> consegnati)
{
    // Shared, because httplib calls the provider after this function has returned; the stream
    // stays open as long as a copy of the lambda exists.
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    const auto dimensione = size_t(fs::file_size(file));
    const Intervallo parte = intervallo(contesto().intervalli, dimensione);
    rispondiIntervallo(res, parte, dimensione);
    if (parte.tipo == Intervallo::Tipo::insoddisfacibile)
        return;
    // httplib counts the provider's offset from the start of the body, not of the file. For a part
    // with `inizio` 1000 and `lunghezza` 500 the first call comes with offset 0 and must read the
    // file from byte 1000.
    const size_t inizio = parte.tipo == Intervallo::Tipo::parte ? parte.inizio : 0;
    const size_t quanti = parte.tipo == Intervallo::Tipo::parte ? parte.lunghezza : dimensione;
    res.set_content_provider(quanti, tipo, [in, taglio, inizio, consegnati = std::move(consegnati)](
                                               size_t offset, size_t lunghezza, httplib::DataSink &sink) {
        offset += inizio;
        // `taglio` is a position in the whole file, so it is compared after `inizio` has been
        // added; a negative value means no cut. With a cut at 100000 and an offset of 65536 at
        // most 34464 bytes go out, and the next call returns false, which ends the response short
        // of its announced length.
        if (taglio >= 0 && std::int64_t(offset) >= taglio)
            return false;
        if (taglio >= 0)
            lunghezza = std::min(lunghezza, size_t(taglio - std::int64_t(offset)));
        // One call sends at most 64 KiB; httplib calls again with a higher offset until `quanti`
        // bytes have gone out.
        char buffer[1 << 16];
        // A read that ran into the end of the file leaves the fail bit set, and seekg does nothing
        // while it is set.
        in->clear();
        in->seekg(std::streamoff(offset));
        const auto n = in->read(buffer, std::streamsize(std::min(lunghezza, sizeof buffer))).gcount();
        if (n <= 0)
            return false;
        // Counted as it is handed over, so a play is on record by the time
        // its last byte arrives.
        consegnati(n);
        return sink.write(buffer, size_t(n));
    });
}

std::string minuscolo(std::string s)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can be when char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::set<std::string> parole(const std::string &testo)
{
    // The set sorts the words and drops repeats, which the fetch handler relies on to compare two
    // texts. "Luna blu (Luna)" gives {blu, luna}. The space added to the text closes the last
    // word, which would otherwise be lost.
    std::set<std::string> r;
    std::string parola;
    for (char c : minuscolo(testo) + " ") {
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so "perché" stays one word
        // instead of breaking at the accent.
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
            parola += c;
        } else if (!parola.empty()) {
            r.insert(parola);
            parola.clear();
        }
    }
    return r;
}

// A file name from the upload header (httplib has already undone its %XX
// escapes): one plain name, nothing that could walk out of the upload folder
// or hide itself.
bool nomeSicuro(const std::string &nome)
{
    // The limit counts bytes, not characters. Refusing a leading dot rules out "." and "..", and
    // also the ".caricamento-" names that the upload handler uses for its temporary files.
    if (nome.empty() || nome.size() > 200 || nome.front() == '.')
        return false;
    for (unsigned char c : nome)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':')
            return false;
    // Malformed UTF-8 does not survive the round trip.
    return QString::fromUtf8(nome.data(), qsizetype(nome.size())).toUtf8().toStdString() == nome;
}

fs::path liberoIn(const fs::path &cartella, const std::string &nome)
{
    // Keeps the wanted name if it is free, otherwise numbers it from 2: with "brano.mp3" taken it
    // tries "brano (2).mp3", then "brano (3).mp3". Only the last extension is split off, so
    // "a.b.mp3" becomes "a.b (2).mp3".
    fs::path p = cartella / nome;
    const std::string base = p.stem().string();
    const std::string estensione = p.extension().string();
    for (int n = 2; fs::exists(p); ++n)
        p = cartella / (base + " (" + std::to_string(n) + ")" + estensione);
    return p;
}

std::string estensioneMinuscola(const fs::path &p)
{
    // Gives "mp3" for "Brano.MP3", without the dot. A name with no extension gives an empty string
    // and must skip substr(1), which would throw on it.
    std::string e = minuscolo(p.extension().string());
    return e.empty() ? e : e.substr(1);
}

} // namespace

void ServerOndalia::rotteLibreria()
{
    _http.Get("/api/library/tracks", [this](const httplib::Request &, httplib::Response &res) {
        auto json = _libreria.elencoJson();
        // The lambda keeps its own copy of the pointer, since httplib asks for the list's bytes
        // after the handler has returned.
        res.set_content_provider(json->size(), "application/json",
                                 [json](size_t offset, size_t lunghezza, httplib::DataSink &sink) {
                                     return sink.write(json->data() + offset, std::min(lunghezza, json->size() - offset));
                                 });
    });

    // The pattern lets through exactly 40 lowercase hex digits, so no separator or dot can reach
    // the file lookup.
    _http.Get(R"(/api/library/cover/([0-9a-f]{40}))", [this](const httplib::Request &req, httplib::Response &res) {
        const fs::path file = _libreria.fileCopertina(req.matches[1]);
        std::ifstream in(file, std::ios::binary);
        // A missing picture is a 404 only when the library does not use generated covers;
        // otherwise one is made from the same id.
        if (!in && !_libreria.generata())
            return errore(res, 404, "Copertina non trovata");
        std::string dati = in ? std::string(std::istreambuf_iterator<char>(in), {}) : copertinaGenerata(req.matches[1]);
        // Clients may keep the picture for a year without asking again, so one changed under the
        // same id can go unseen by those that already have it.
        res.set_header("Cache-Control", "public, max-age=31536000, immutable");
        const Intervallo parte = intervallo(contesto().intervalli, dati.size());
        rispondiIntervallo(res, parte, dati.size());
        // The type is worked out from the picture's bytes, so this must come before they are cut
        // down to the requested part, which may begin in the middle.
        const std::string tipo = tipoImmagine(dati);
        if (parte.tipo == Intervallo::Tipo::insoddisfacibile)
            dati.clear();
        else if (parte.tipo == Intervallo::Tipo::parte)
            dati = dati.substr(parte.inizio, parte.lunghezza);
        res.set_content(std::move(dati), tipo.c_str());
    });

    _http.Get(R"(/api/library/stream/(.+))", [this](const httplib::Request &req, httplib::Response &res) {
        const auto traccia = _libreria.traccia(req.matches[1]);
        // A track can be listed without a file, or its file may have gone from the disk since;
        // both count as not found.
        if (!traccia || traccia->file.empty() || !fs::exists(traccia->file))
            return errore(res, 404, "Brano non trovato");
        fs::path file = traccia->file;
        std::string tipo = tipoContenuto(traccia->info.formato);

        if (req.has_param("qualita")) {
            const std::string testo = req.get_param_value("qualita");
            // Only these four spellings pass, so std::stoi cannot fail and the text can go as it
            // is into the file name and the ffmpeg arguments.
            if (testo != "128" && testo != "192" && testo != "256" && testo != "320")
                return errore(res, 400, "qualita deve essere 128, 192, 256 o 320");
            const int kbps = std::stoi(testo);
            const bool lossless = traccia->info.formato == "flac" || traccia->info.formato == "wav";
            // A lossy track is converted only when it is more than 16 kbps above the request: for
            // 192, a track at 208 is sent as it is and one at 209 is converted. Without ffmpeg the
            // original is served.
            if ((lossless || traccia->info.bitrate > kbps + 16) && disponibile("ffmpeg")) {
                const fs::path cartella = _libreria.cartellaDati() / "transcodifiche";
                fs::create_directories(cartella);
                // The result is kept under track id and bitrate, so later requests for the same
                // pair skip the conversion.
                const fs::path destinazione = cartella / (traccia->id + "-" + testo + ".mp3");
                if (!fs::exists(destinazione)) {
                    // The thread's hash keeps two workers converting the same track from writing
                    // to one file. The rename happens only after ffmpeg has succeeded, so a
                    // half-written file does not appear under the final name.
                    const fs::path temporaneo = destinazione.string() + ".tmp-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
                    // "-map 0:a:0" takes the first audio stream alone and leaves embedded pictures
                    // out. "-f mp3" is needed because the temporary name does not end in an
                    // extension ffmpeg could tell the format from.
                    if (esegui({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", file.string(), "-map", "0:a:0",
                                "-c:a", "libmp3lame", "-b:a", testo + "k", "-f", "mp3", temporaneo.string()}))
                        fs::rename(temporaneo, destinazione);
                    else
                        fs::remove(temporaneo);
                }
                // If the conversion failed, `file` and `tipo` still describe the original, which
                // is then sent instead.
                if (fs::exists(destinazione)) {
                    file = destinazione;
                    tipo = "audio/mpeg";
                }
            }
        }

        // A download is not a play; a player's later range requests (seeks,
        // prefetch) are not new plays either. A stream from the start is one
        // once it has delivered the first seconds of audio.
        const bool scarica = req.get_param_value("scarica") == "1";
        const auto &intervalli = contesto().intervalli;
        const bool dallInizio = intervalli.empty() || intervalli.front().first <= 0;
        const std::string utente = contesto().account->username;
        std::shared_ptr<AscoltiInArrivo::Apertura> apertura;
        if (!scarica && dallInizio) {
            // The cover's size counts only for the original file; a converted copy holds just the
            // audio stream, so it has no picture bytes to allow for.
            const bool originale = file == traccia->file;
            apertura = _ascoltiInArrivo.apri(
                utente, traccia->id,
                AscoltiInArrivo::soglia(std::int64_t(fs::file_size(file)), traccia->info.durata,
                                        originale ? std::int64_t(traccia->info.copertina.size()) : 0));
        } else if (!scarica) {
            // A later range adds to what this user has already opened for the track, so a player
            // that fetches in pieces can still reach the threshold.
            apertura = _ascoltiInArrivo.continua(utente, traccia->id);
        }
        // The callback runs while the body is being sent, after the handler has returned, so it
        // owns copies of the user, the id and the opening. For a download `apertura` is null and
        // no play is recorded.
        servi(res, file, tipo, contesto().taglio, [this, apertura, utente, id = traccia->id](std::int64_t n) {
            if (apertura && AscoltiInArrivo::consegna(*apertura, n))
                _dati.registraAscolto(utente, id);
        });
    });

    _http.Post("/api/library/upload", [this](const httplib::Request &req, httplib::Response &res,
                                             const httplib::ContentReader &lettore) {
        // Name and extension are checked from the headers first, so a request refused here does
        // not have its body read into memory.
        if (!req.has_header("x-filename"))
            return errore(res, 400, "Manca l'intestazione x-filename");
        const std::string nome = req.get_header_value("x-filename");
        if (!nomeSicuro(nome))
            return errore(res, 400, "Nome del file non valido");
        if (!estensioneAudio(estensioneMinuscola(nome)))
            return errore(res, 415, "Formato non supportato: servono file mp3, flac, m4a, ogg, opus o wav");
        const auto corpo = corpoFinoA(res, lettore, _opzioni.massimoCaricamento);
        if (!corpo)
            return;
        if (corpo->empty())
            return errore(res, 400, "Il file è vuoto");
        if (_libreria.cartella().empty())
            return errore(res, 503, "Questo server non accetta caricamenti");

        // Duplicates are found by content, not by name: the same bytes sent under another name get
        // 200 with the id already in the library, where a new track gets 201.
        const std::string sha1 = LibreriaServer::sha1Esadecimale(*corpo);
        if (auto esistente = _libreria.perSha1(sha1))
            return json(res, 200, QJsonObject{{u"duplicate"_s, true}, {u"id"_s, q(*esistente)}});

        const fs::path cartella = _libreria.cartella() / "caricati";
        fs::create_directories(cartella);
        const fs::path destinazione = liberoIn(cartella, nome);
        // The body is written under a hidden name in the same folder, so the rename stays within
        // one file system and the final name appears only with the written file behind it.
        const fs::path temporaneo = cartella / (".caricamento-" + sha1);
        {
            std::ofstream out(temporaneo, std::ios::binary);
            out.write(corpo->data(), std::streamsize(corpo->size()));
            if (!out)
                return errore(res, 507, "Spazio esaurito sul server");
        }
        // The inner block has closed the stream by now, so its buffer has been flushed before the
        // file changes name.
        fs::rename(temporaneo, destinazione);
        const auto id = _libreria.aggiungiFile(destinazione);
        // The library reads the file from its final place; one it cannot take is removed again, so
        // rejected uploads do not pile up in the folder.
        if (!id) {
            fs::remove(destinazione);
            return errore(res, 422, "Il file non è un audio valido");
        }
        json(res, 201, QJsonObject{{u"duplicate"_s, false}, {u"id"_s, q(*id)}});
    });

    _http.Post("/api/library/fetch", [this](const httplib::Request &req, httplib::Response &res) {
        const auto corpo = oggetto(req, res);
        if (!corpo)
            return;
        const QString query = corpo->value(u"query").toString().trimmed();
        if (query.size() < 2)
            return json(res, 400, QJsonObject{{u"messaggio"_s, u"Scrivi titolo e artista."_s}});
        if (_opzioni.catalogo.empty() || !fs::is_directory(_opzioni.catalogo) || _libreria.cartella().empty())
            return json(res, 503, QJsonObject{{u"messaggio"_s, u"La ricerca online non è disponibile su questo server."_s}});

        // The best file is the one whose title, artist and name hold every
        // word of the query and the fewest other words.
        const auto cercate = parole(query.toStdString());
        std::optional<std::pair<fs::path, InfoAudio>> migliore;
        size_t menoAltre = SIZE_MAX;
        // Each request walks the whole catalogue and reads the tags of every audio file in it, so
        // its cost grows with the catalogue.
        for (const auto &voce : fs::recursive_directory_iterator(_opzioni.catalogo)) {
            if (!voce.is_regular_file() || !estensioneAudio(estensioneMinuscola(voce.path())))
                continue;
            auto info = leggiAudio(voce.path());
            if (!info)
                continue;
            const auto trovate = parole(info->titolo + " " + info->artista + " " + voce.path().stem().string());
            // std::includes needs both ranges sorted, which std::set guarantees.
            if (!std::includes(trovate.begin(), trovate.end(), cercate.begin(), cercate.end()))
                continue;
            // For "luna blu", the words {01, ada, blu, luna} leave 2 others, while a version that
            // also has "live" leaves 3 and loses. The subtraction cannot wrap, because `trovate`
            // holds every searched word. On a tie the file met first stays, and the directory
            // order is unspecified.
            if (trovate.size() - cercate.size() < menoAltre) {
                menoAltre = trovate.size() - cercate.size();
                migliore.emplace(voce.path(), std::move(*info));
            }
        }
        if (!migliore)
            return json(res, 200, QJsonObject{{u"ok"_s, false}, {u"messaggio"_s, u"Non ho trovato «%1»."_s.arg(query)}});

        const auto &[file, info] = *migliore;
        const QString descrizione = u"«%1» di %2"_s.arg(q(info.titolo), q(info.artista));
        // A file already in the library counts as a success marked "saltato". If the hash cannot
        // be computed the check is skipped and the copy goes ahead.
        if (auto sha1 = LibreriaServer::sha1File(file); sha1 && _libreria.perSha1(*sha1))
            return json(res, 200, QJsonObject{{u"ok"_s, true}, {u"saltato"_s, true},
                                              {u"messaggio"_s, descrizione + u" è già nella libreria."_s}});
        const fs::path cartella = _libreria.cartella() / "online";
        fs::create_directories(cartella);
        const fs::path destinazione = liberoIn(cartella, file.filename().string());
        // Copied, not moved, so the catalogue keeps its file even when the library refuses the
        // copy and it is deleted below.
        fs::copy_file(file, destinazione);
        const auto id = _libreria.aggiungiFile(destinazione);
        if (!id) {
            fs::remove(destinazione);
            return json(res, 502, QJsonObject{{u"messaggio"_s, u"Il file trovato non è leggibile."_s}});
        }
        json(res, 200, QJsonObject{{u"ok"_s, true}, {u"id"_s, q(*id)}, {u"messaggio"_s, u"Aggiunto "_s + descrizione + u"."_s}});
    });
}
