/*
 * Shows the player on D-Bus as an MPRIS object and turns calls from media controls into player
 * actions. Two adaptors on one child object carry the interfaces; playback state, volume and
 * abilities are read through proprieta(), which builds them afresh from the player, while commands
 * go to the player or to hooks that may be empty. A player change rebuilds that map and signals
 * only what differs from _inviate. Time changes are instead tested for jumps, against the last
 * position and the time gone by since.
 */
#include "sistema/mpris.h"

#include "player/lettore.h"
#include "sample/brano.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(logMpris, "ondalia.mpris")

namespace {

constexpr auto nessunBrano = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr double microsecondi = 1e6;

QStringList artisti(const QString &credito)
{
    // No credit gives an empty list, not a list holding one empty name.
    return credito.isEmpty() ? QStringList() : QStringList{credito};
}

// The player's Metadata, its track id still a text so that two values compare.
QVariantMap metadatiDi(const Brano &b, const QString &id, const QString &copertina)
{
    QVariantMap m;
    m.insert(u"mpris:trackid"_s, id);
    m.insert(u"xesam:title"_s, b.titolo);
    m.insert(u"xesam:artist"_s, artisti(b.artista));
    m.insert(u"xesam:album"_s, b.nomeAlbum);
    m.insert(u"xesam:albumArtist"_s, artisti(b.artistaAlbum.isEmpty() ? b.artista : b.artistaAlbum));
    // Unknown numbers are left out of the map, not sent as zero.
    if (b.traccia > 0)
        m.insert(u"xesam:trackNumber"_s, b.traccia);
    // The cast comes before the multiplication: 3600 s make 3600000000 µs, more than a 32-bit int
    // holds.
    if (b.durataSecondi > 0)
        m.insert(u"mpris:length"_s, qlonglong(b.durataSecondi) * 1000000);
    if (!copertina.isEmpty())
        m.insert(u"mpris:artUrl"_s, QUrl::fromLocalFile(copertina).toString(QUrl::FullyEncoded));
    return m;
}

} // namespace

Mpris::Mpris(Lettore &lettore, Ganci ganci, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , _lettore(lettore)
    , _ganci(std::move(ganci))
    , _bus(std::move(bus))
{
    // ExportAdaptors publishes the adaptors that are children of the registered object, so both
    // take this one as parent and are deleted with it.
    auto *oggetto = new QObject(this);
    new RadiceMpris(*this, oggetto);
    auto *giocatore = new GiocatoreMpris(*this, oggetto);
    connect(this, &Mpris::seeked, giocatore, &GiocatoreMpris::Seeked);

    // Starting from the present state keeps the first aggiorna() from announcing everything as
    // changed.
    _inviate = proprieta();
    azzeraPosizione();
    connect(&_lettore, &Lettore::cambiato, this, [this] {
        aggiorna();
        azzeraPosizione();
    });
    connect(&_lettore, &Lettore::tempoFineCambiato, this, &Mpris::controllaSalto);

    // From here on, an early return leaves _registrato false: aggiorna() then keeps _inviate
    // current but sends nothing.
    if (!_bus.isConnected()) {
        qCInfo(logMpris) << "nessun bus di sessione: i tasti multimediali non arrivano";
        return;
    }
    // The object goes up before the name, so a client that sees the name appear finds the object
    // already there.
    if (!_bus.registerObject(QString::fromLatin1(percorso), oggetto, QDBusConnection::ExportAdaptors)) {
        qCWarning(logMpris) << "oggetto MPRIS non registrato:" << _bus.lastError().message();
        return;
    }
    // Another copy on this bus (a test, another user's session forwarded
    // here) keeps its name; this one takes its own.
    QString nome = QString::fromLatin1(servizio);
    if (!_bus.registerService(nome)) {
        // Process 4321 gets a name ending in ".istanza4321"; the word in front is needed because
        // D-Bus allows no element of such a name to begin with a digit.
        nome += u".istanza"_s + QString::number(QCoreApplication::applicationPid());
        if (!_bus.registerService(nome)) {
            qCWarning(logMpris) << "nome MPRIS non disponibile:" << _bus.lastError().message();
            return;
        }
    }
    _registrato = true;
}

Mpris::~Mpris()
{
    if (_registrato) {
        _bus.unregisterObject(QString::fromLatin1(percorso));
        _bus.unregisterService(QString::fromLatin1(servizio));
    }
}

// Entry 7 gives "/org/ondalia/voce/7". A negative number is raised to 0, since a minus sign is not
// allowed in an object path.
QString Mpris::idBrano() const
{
    if (!_lettore.corrente())
        return QString::fromLatin1(nessunBrano);
    // The queue entry, not the track: the same track twice is two entries.
    return u"/org/ondalia/voce/%1"_s.arg(std::max(0, _lettore.numeroVoce(_lettore.indice())));
}

QVariantMap Mpris::proprieta() const
{
    const BranoRef b = _lettore.corrente();
    const int n = _lettore.coda().size();
    QVariantMap p;
    p.insert(u"PlaybackStatus"_s, _lettore.staSuonando() ? u"Playing"_s : b ? u"Paused"_s : u"Stopped"_s);
    p.insert(u"Volume"_s, _lettore.volume());
    // The index counts from 0: with 3 entries, index 1 gives 2 < 3, while index 2 gives 3 < 3, so
    // the last entry has no next.
    p.insert(u"CanGoNext"_s, b && _lettore.indice() + 1 < n);
    p.insert(u"CanGoPrevious"_s, bool(b));
    p.insert(u"CanPlay"_s, bool(b));
    p.insert(u"CanPause"_s, bool(b));
    p.insert(u"CanSeek"_s, b && b->durataSecondi > 0);
    QVariantMap m;
    if (b)
        m = metadatiDi(*b, idBrano(), _ganci.fileCopertina ? _ganci.fileCopertina(*b) : QString());
    else
        m.insert(u"mpris:trackid"_s, QString::fromLatin1(nessunBrano));
    p.insert(u"Metadata"_s, m);
    return p;
}

QVariantMap Mpris::metadati() const
{
    QVariantMap m = proprieta().value(u"Metadata"_s).toMap();
    // Sent as a plain string the id would have the wrong D-Bus type; MPRIS clients expect an
    // object path.
    m.insert(u"mpris:trackid"_s, QVariant::fromValue(QDBusObjectPath(m.value(u"mpris:trackid"_s).toString())));
    return m;
}

qlonglong Mpris::posizione() const
{
    return qlonglong(std::llround(_lettore.tempoFine() * microsecondi));
}

void Mpris::aggiorna()
{
    const QVariantMap ora = proprieta();
    QVariantMap cambiate;
    // Metadata is compared with its text id but sent through metadati(), which puts the path in.
    for (auto it = ora.begin(); it != ora.end(); ++it) {
        if (_inviate.value(it.key()) != it.value())
            cambiate.insert(it.key(), it.key() == u"Metadata" ? QVariant(metadati()) : it.value());
    }
    _inviate = ora;
    if (cambiate.isEmpty() || !_registrato)
        return;
    QDBusMessage segnale = QDBusMessage::createSignal(QString::fromLatin1(percorso),
                                                      u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s);
    // The empty list is for properties named without a value; here every new value travels in the
    // signal.
    segnale << u"org.mpris.MediaPlayer2.Player"_s << cambiate << QStringList();
    _bus.send(segnale);
}

void Mpris::azzeraPosizione()
{
    _branoPosizione = idBrano();
    _ultimaPosizione = _lettore.tempoFine();
    _daUltimaPosizione.start();
}

// A jump back, or ahead of what playing could cover, is a seek, whoever made
// it; a position lagging behind (a stream that stalls) is not.
void Mpris::controllaSalto()
{
    const double ora = _lettore.tempoFine();
    const double suonato = _lettore.staSuonando() ? _daUltimaPosizione.elapsed() / 1000.0 : 0;
    // With 10 s as the last position and 0.25 s played since, 9.4 and 11.3 are jumps, while 9.6
    // and 11.2 are not. In pause nothing counts as played, so the upper limit is 11. A different
    // queue entry starts its own count and is no seek.
    const bool salto = _branoPosizione == idBrano()
                       && (ora < _ultimaPosizione - 0.5 || ora > _ultimaPosizione + suonato + 1.0);
    // Done on every time change, so the next test covers only the interval since this one.
    azzeraPosizione();
    if (salto)
        emit seeked(posizione());
}

void Mpris::seekRelativo(qlonglong offset)
{
    const BranoRef b = _lettore.corrente();
    if (!b || b->durataSecondi <= 0)
        return;
    // At 5 s, an offset of -8000000 gives -3 and is held at 0; at 175 s of 180, +10000000 gives
    // 185 and moves on to the next track.
    const double nuova = std::max(0.0, _lettore.tempoFine() + offset / microsecondi);
    if (nuova >= b->durataSecondi)
        _lettore.avanti();
    else
        _lettore.vaiASecondi(nuova);
}

void Mpris::impostaPosizione(const QDBusObjectPath &brano, qlonglong us)
{
    const BranoRef b = _lettore.corrente();
    // The id must be that of the current entry, so a request meant for an earlier track does not
    // move this one. Positions out of range are ignored, not clamped; the exact duration is still
    // accepted.
    if (!b || brano.path() != idBrano() || us < 0 || us > qlonglong(b->durataSecondi) * 1000000)
        return;
    _lettore.vaiASecondi(us / microsecondi);
}

// The player has no stopped state of its own: it stands paused at the start.
void Mpris::ferma()
{
    _lettore.pausa();
    if (_lettore.corrente())
        _lettore.vaiA(0);
}

RadiceMpris::RadiceMpris(Mpris &mpris, QObject *oggetto)
    : QDBusAbstractAdaptor(oggetto)
    , _mpris(mpris)
{
}

QStringList RadiceMpris::tipi()
{
    return {u"audio/mpeg"_s, u"audio/flac"_s,     u"audio/x-flac"_s,  u"audio/mp4"_s,  u"audio/aac"_s,
            u"audio/ogg"_s,  u"audio/x-vorbis+ogg"_s, u"audio/x-opus+ogg"_s, u"audio/x-wav"_s, u"audio/x-aiff"_s,
            u"audio/x-ms-wma"_s};
}

void RadiceMpris::Raise()
{
    if (_mpris.ganci().alza)
        _mpris.ganci().alza();
}

void RadiceMpris::Quit()
{
    if (_mpris.ganci().esci)
        _mpris.ganci().esci();
}

GiocatoreMpris::GiocatoreMpris(Mpris &mpris, QObject *oggetto)
    : QDBusAbstractAdaptor(oggetto)
    , _mpris(mpris)
{
}

void GiocatoreMpris::impostaVolume(double volume)
{
    if (!std::isfinite(volume)) // any process on the bus may send it; NaN is no volume
        return;
    // Finite values out of range are held to the ends: 1.5 becomes 1.0. Infinities were dropped
    // above along with NaN.
    _mpris.lettore().impostaVolume(std::clamp(volume, 0.0, 1.0));
}

void GiocatoreMpris::Next() { _mpris.lettore().avanti(); }
void GiocatoreMpris::Previous() { _mpris.lettore().indietro(); }
void GiocatoreMpris::Pause() { _mpris.lettore().pausa(); }
void GiocatoreMpris::PlayPause() { _mpris.lettore().playPausa(); }
void GiocatoreMpris::Stop() { _mpris.ferma(); }
void GiocatoreMpris::Play() { _mpris.lettore().riprendi(); }
void GiocatoreMpris::Seek(qlonglong Offset) { _mpris.seekRelativo(Offset); }
void GiocatoreMpris::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    _mpris.impostaPosizione(TrackId, Position);
}

void GiocatoreMpris::OpenUri(const QString &Uri)
{
    // The hook takes a list of arguments, so the single URI is wrapped in one.
    if (_mpris.ganci().apri)
        _mpris.ganci().apri({Uri});
}
