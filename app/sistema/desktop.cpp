/*
 * Joins the player to the desktop: its changes set the sleep inhibition, MPRIS requests come back
 * through hooks, and opened files become a new queue. apri() sorts the arguments, reads the files
 * on a worker thread, readies the engine and then plays, while a generation counter lets a newer
 * request replace one that is suspended. Covers are answered at once from a local file or the
 * cache, or else fetched and announced later.
 */
#include "sistema/desktop.h"

#include "figure/cache_figure.h"
#include "locali/brani_da_file.h"
#include "player/lettore.h"
#include "sistema/argomenti_file.h"
#include "viste/brano_qml.h"

#include <QCoro/QCoroFuture>

#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace {

QFuture<braniDaFile::Esito> leggiSulLavoratore(const QStringList &percorsi, const QString &copertine)
{
    // QtConcurrent copies the arguments, so the caller's strings need not outlive the read.
    return QtConcurrent::run(&braniDaFile::leggi, percorsi, copertine);
}

QString avvisoDi(const argomentiFile::Esito &chiesti, const braniDaFile::Esito &letti)
{
    return braniDaFile::avviso(chiesti.problemi + letti.problemi);
}

FormaFigura formaPiccola()
{
    return FormaFigura{64, 64, 0, false};
}

} // namespace

IntegrazioneDesktop::IntegrazioneDesktop(Servizi servizi, QDBusConnection sessione, QDBusConnection sistema,
                                         QObject *parent)
    : QObject(parent)
    , _s(std::move(servizi))
    , _mpris(_s.lettore, ganciMpris(), sessione)
    , _inibizione(sessione, std::move(sistema))
{
    // Audio coming out of another device keeps that one awake, not this one.
    connect(&_s.lettore, &Lettore::cambiato, this,
            [this] { _inibizione.imposta(_s.lettore.staSuonando() && !_s.lettore.inSpecchio()); });
}

// Runs from the initialiser list while _mpris is still being built, so it may use only members
// declared above that one.
Mpris::Ganci IntegrazioneDesktop::ganciMpris()
{
    return Mpris::Ganci{_s.alza, _s.esci, [this](const Brano &b) { return fileCopertina(b); },
                        [this](const QStringList &percorsi) { apri(percorsi); }};
}

QCoro::Task<> IntegrazioneDesktop::apri(QStringList argomenti)
{
    const QPointer<IntegrazioneDesktop> vivo(this);
    const quint64 mia = ++_generazione;
    const argomentiFile::Esito chiesti = argomentiFile::percorsi(argomenti);
    braniDaFile::Esito letti;
    if (!chiesti.percorsi.isEmpty()) {
        QFuture<braniDaFile::Esito> lettura = leggiSulLavoratore(chiesti.percorsi, _s.cartellaCopertine);
        letti = co_await lettura;
        // Checked after every wait, with vivo first because _generazione cannot be read once the
        // object is gone. If request 2 starts while 1 is reading, 1 finds the counter at 2 and
        // leaves without playing, warning or emitting aperti().
        if (!vivo || mia != _generazione)
            co_return;
    }
    const QString avviso = avvisoDi(chiesti, letti);
    if (!letti.brani.isEmpty()) {
        co_await _s.lettore.preparaMotore();
        if (!vivo || mia != _generazione)
            co_return;
        suonaAperti(letti.brani);
    }
    if (!avviso.isEmpty() && _s.avviso)
        _s.avviso(avviso);
    emit aperti();
}

void IntegrazioneDesktop::suonaAperti(const QList<std::shared_ptr<Brano>> &brani)
{
    if (_s.lettore.inSpecchio() && _s.avviso) {
        _s.avviso(u"L'audio esce da %1: da lì non posso suonare i file di questo computer."_s.arg(
            _s.lettore.nomeUscita()));
        return;
    }
    _s.lettore.riproduci(brani);
}

// A cover from the server becomes a file once the picture cache has it;
// the metadata follow when it arrives.
QString IntegrazioneDesktop::fileCopertina(const Brano &brano)
{
    const QString sorgente = BranoQml::copertinaDi(brano);
    if (sorgente.isEmpty() || sorgente.startsWith(u"assets/"))
        return {};
    if (!sorgente.startsWith(u"http"))
        return QFileInfo(sorgente).isFile() ? sorgente : QString();
    const QString file = _s.figure.fileInCache(sorgente);
    if (QFileInfo(file).isFile())
        return file;
    // MPRIS asks for the cover each time it builds its properties; without this set, one missing
    // picture would start a download at every ask.
    if (!_copertineChieste.contains(sorgente)) {
        _copertineChieste.insert(sorgente);
        scaricaCopertina(sorgente);
    }
    return {};
}

QCoro::Task<> IntegrazioneDesktop::scaricaCopertina(QString sorgente)
{
    const QPointer<IntegrazioneDesktop> vivo(this);
    const FormaFigura forma = formaPiccola();
    co_await _s.figure.figura(sorgente, forma);
    // aggiorna() asks fileCopertina() again, and a file now in the cache changes the metadata.
    if (vivo)
        _mpris.aggiorna();
}
