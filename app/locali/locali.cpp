#include "locali/locali.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

using namespace Qt::StringLiterals;

Locali::Locali(QString cartellaApp, QProcessEnvironment ambiente, QObject *parent)
    : QObject(parent)
    , _cartellaApp(std::move(cartellaApp))
    , _ambiente(std::move(ambiente))
{
}

QStringList Locali::cartelleDiSerie() const
{
    // Where the profile folder is named (as on Windows) its Music folder;
    // otherwise the one the desktop names (XDG, $HOME/Music by default).
    if (_ambiente.contains(u"USERPROFILE"_s))
        return {_ambiente.value(u"USERPROFILE"_s) + QDir::separator() + u"Music"_s};
    // A desktop that switched its music folder off names the home folder:
    // the whole home is no music folder.
    const QString musica = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (musica.isEmpty() || QDir(musica) == QDir(QDir::homePath()))
        return {QDir::homePath() + QDir::separator() + u"Music"_s};
    return {musica};
}

QStringList Locali::daLeggere() const
{
    return _impostazioni.cartelle.isEmpty() ? cartelleDiSerie() : _impostazioni.cartelle;
}

void Locali::imposta(const ImpostazioniLocali &impostazioni)
{
    if (impostazioni == _impostazioni)
        return;
    _impostazioni = impostazioni;
    emit cambiato();
}

QString Locali::fileIndice() const
{
    return QDir(_cartellaApp).filePath(QString::fromLatin1(nomeIndice));
}

QFuture<std::optional<IndiceCaricato>> Locali::lavoroCaricamento() const
{
    return QtConcurrent::run(&caricaIndiceLocale, fileIndice());
}

QCoro::Task<> Locali::caricaIndice()
{
    if (!attivo())
        co_return;
    const quint64 generazione = _generazioneBrani;
    QPointer<Locali> vivo(this);
    const std::optional<IndiceCaricato> indice = co_await lavoroCaricamento();
    if (vivo && indice)
        vivo->applicaCaricamento(*indice, generazione);
}

void Locali::applicaCaricamento(const IndiceCaricato &caricato, quint64 generazione)
{
    // Tracks set meanwhile (a scan, svuota) are newer than this file's.
    if (generazione != _generazioneBrani || !attivo())
        return;
    if (_indiceBrani && *_indiceBrani->indice == *caricato.noto.indice) {
        _indiceBrani = caricato.noto;
        return;
    }
    impostaBrani(caricato.brani, caricato.noto);
    emit cambiato();
}

bool Locali::iniziaScansione()
{
    if (!attivo() || _scansione)
        return false;
    _scansione = true;
    _errore.clear();
    emit cambiato();
    return true;
}

QFuture<EsitoScansione> Locali::lavoroScansione() const
{
    RichiestaScansione richiesta{fileIndice(), QDir(_cartellaApp).filePath(QString::fromLatin1(nomeCopertine)),
                                 daLeggere(), _indiceBrani};
    return QtConcurrent::run(&scansioneLocale, std::move(richiesta));
}

QCoro::Task<> Locali::scansiona(bool)
{
    if (_scansione) {
        _daRileggere = true;
        co_return;
    }
    QPointer<Locali> vivo(this);
    while (vivo && vivo->iniziaScansione()) {
        const EsitoScansione esito = co_await vivo->lavoroScansione();
        if (!vivo)
            co_return;
        vivo->concludiScansione(esito);
        if (!std::exchange(vivo->_daRileggere, false))
            co_return;
    }
}

void Locali::concludiScansione(const EsitoScansione &esito)
{
    _scansione = false;
    _lettureTag = esito.lettureTag;
    if (esito.errore)
        _errore = u"Lettura dei file non riuscita: "_s + *esito.errore;
    else if (attivo() && esito.brani) // switched off meanwhile: the tracks stay away
        impostaBrani(*esito.brani, esito.indice);
    else if (attivo())
        _indiceBrani = esito.indice; // the same tracks, maybe from a file read again
    emit cambiato();
}

void Locali::svuota()
{
    ++_generazioneBrani; // an index load running now brings nothing back
    if (_brani.isEmpty() && !_indiceBrani)
        return;
    impostaBrani({}, std::nullopt);
    emit cambiato();
}

void Locali::impostaBrani(QList<BranoRef> brani, std::optional<IndiceNoto> indice)
{
    const bool cambiano = !(brani.isEmpty() && _brani.isEmpty());
    _brani = std::move(brani);
    _indiceBrani = std::move(indice);
    ++_generazioneBrani;
    if (cambiano)
        emit braniCambiati();
}
