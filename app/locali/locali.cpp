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
    // One file at a time, only when nothing else wants the processor.
    _misuratore.setMaxThreadCount(1);
    _misuratore.setThreadPriority(QThread::IdlePriority);
}

Locali::~Locali()
{
    *_fermaMisure = true;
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
                                 daLeggere(), _indiceBrani, _misure};
    return QtConcurrent::run(&scansioneLocale, std::move(richiesta));
}

QCoro::Task<> Locali::scansiona(bool)
{
    if (_scansione || _applicando) {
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
    tieniMisureDaApplicare();
    _nonMisurabili.clear();
    emit cambiato();
    avviaMisure();
}

void Locali::avviaMisure()
{
    if (!_misurando && attivo() && !_scansione)
        misura();
}

QStringList Locali::prossimoLotto() const
{
    QStringList lotto;
    if (!_indiceBrani || !attivo())
        return lotto;
    const IndiceLocale &indice = *_indiceBrani->indice;
    // Batches grow with the index, so a large one goes into the file a few
    // times, not once per file.
    const qsizetype quanti = std::max<qsizetype>(32, indice.size() / 8);
    for (const VoceIndice &v : indice) {
        if (v.firma.isEmpty() || !v.misura.isEmpty() || _misure.contains(v.percorso)
            || _nonMisurabili.contains(v.percorso))
            continue;
        lotto.append(v.percorso);
        if (lotto.size() == quanti)
            break;
    }
    return lotto;
}

namespace {

QList<std::pair<QString, std::optional<MisuraLoudness>>> misuraLotto(const QStringList &lotto,
                                                                     std::shared_ptr<std::atomic_bool> ferma)
{
    QList<std::pair<QString, std::optional<MisuraLoudness>>> esiti;
    for (const QString &percorso : lotto) {
        if (*ferma)
            break;
        esiti.append({percorso, misuraLoudness(percorso, *ferma)});
    }
    return esiti;
}

} // namespace

QFuture<QList<std::pair<QString, std::optional<MisuraLoudness>>>> Locali::lavoroMisure(const QStringList &lotto)
{
    return QtConcurrent::run(&_misuratore, &misuraLotto, lotto, _fermaMisure);
}

void Locali::raccogli(const QList<std::pair<QString, std::optional<MisuraLoudness>>> &esiti)
{
    for (const auto &[percorso, misura] : esiti) {
        if (misura) {
            _misure.insert(percorso, *misura);
            ++_misurati;
        } else {
            _nonMisurabili.insert(percorso); // until the next scan, which may find it readable
        }
    }
}

QCoro::Task<> Locali::misura()
{
    _misurando = true;
    QPointer<Locali> vivo(this);
    while (vivo) {
        const QStringList lotto = vivo->prossimoLotto();
        if (lotto.isEmpty())
            break;
        const auto esiti = co_await vivo->lavoroMisure(lotto);
        if (!vivo)
            co_return;
        vivo->raccogli(esiti);
        co_await vivo->applicaMisure();
        // Stopped or switched off meanwhile: what was measured waits for the next scan.
        if (!vivo || !vivo->attivo() || vivo->_scansione)
            break;
    }
    if (!vivo)
        co_return;
    vivo->_misurando = false;
    emit vivo->misureFinite();
}

bool Locali::iniziaApplicazione()
{
    if (_scansione || _applicando || _misure.isEmpty() || !_indiceBrani || !attivo())
        return false;
    _applicando = true;
    return true;
}

QFuture<EsitoScansione> Locali::lavoroApplicazione()
{
    // On the measuring worker, which its owner waits for: no write outlives it.
    RichiestaScansione richiesta{fileIndice(), QString(), {}, _indiceBrani, _misure, false};
    return QtConcurrent::run(&_misuratore, &scansioneLocale, std::move(richiesta));
}

QCoro::Task<> Locali::applicaMisure()
{
    if (!iniziaApplicazione())
        co_return;
    QPointer<Locali> vivo(this);
    const EsitoScansione esito = co_await vivo->lavoroApplicazione();
    if (!vivo)
        co_return;
    vivo->concludiApplicazione(esito);
    if (std::exchange(vivo->_daRileggere, false))
        vivo->scansiona();
}

void Locali::concludiApplicazione(const EsitoScansione &esito)
{
    _applicando = false;
    // Best effort: a failure leaves the index as it was, and the files are
    // measured again after a later scan.
    if (!esito.errore && attivo() && esito.indice) {
        if (esito.brani)
            impostaBrani(*esito.brani, esito.indice);
        else
            _indiceBrani = esito.indice;
    }
    tieniMisureDaApplicare();
}

void Locali::tieniMisureDaApplicare()
{
    // Only those whose file is still in the index, unchanged and not yet measured there.
    if (_misure.isEmpty())
        return;
    QHash<QString, MisuraLoudness> ancora;
    if (_indiceBrani)
        for (const VoceIndice &v : *_indiceBrani->indice) {
            const auto m = _misure.constFind(v.percorso);
            if (m != _misure.cend() && m->firma == v.firma && v.misura.isEmpty())
                ancora.insert(v.percorso, *m);
        }
    _misure = std::move(ancora);
}

void Locali::svuota()
{
    ++_generazioneBrani; // an index load running now brings nothing back
    *_fermaMisure = true; // and the batch being measured stops
    _fermaMisure = std::make_shared<std::atomic_bool>(false);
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
