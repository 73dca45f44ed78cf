#pragma once

#include "locali/impostazioni_locali.h"
#include "locali/scansione_locale.h"
#include "sample/brano.h"

#include <QFuture>
#include <QObject>
#include <QProcessEnvironment>
#include <QStringList>

#include <QCoro/QCoroTask>

// Music files in folders on this computer, as tracks of the library. An
// index of their tags ("locali.json" in the app data folder) spares reading
// unchanged files again; embedded pictures are saved once each in
// "copertine-locali". Scans run on a background worker and hand over their
// result once, at the end.
class Locali : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool attivo READ attivo NOTIFY cambiato)
    Q_PROPERTY(bool scansione READ scansione NOTIFY cambiato)
    Q_PROPERTY(QString errore READ errore NOTIFY cambiato)
    Q_PROPERTY(int numeroBrani READ numeroBrani NOTIFY cambiato)
    Q_PROPERTY(QStringList daLeggere READ daLeggere NOTIFY cambiato)

public:
    static constexpr auto nomeIndice = "locali.json";
    static constexpr auto nomeCopertine = "copertine-locali";

    // `ambiente` gives the default folder ("USERPROFILE").
    Locali(QString cartellaApp, QProcessEnvironment ambiente, QObject *parent = nullptr);

    const QList<BranoRef> &brani() const { return _brani; }
    int numeroBrani() const { return int(_brani.size()); }
    bool scansione() const { return _scansione; }
    QString errore() const { return _errore; } // empty: none
    bool attivo() const { return _impostazioni.attivo; }
    const QStringList &cartelle() const { return _impostazioni.cartelle; }

    // "USERPROFILE" followed by "Music" when it is set, else the user's
    // music folder.
    QStringList cartelleDiSerie() const;
    // The chosen folders, or the default one when none is chosen.
    QStringList daLeggere() const;
    // Files whose tags the last scan read.
    int lettureUltimaScansione() const { return _lettureTag; }

    void imposta(const ImpostazioniLocali &impostazioni);
    // The tracks of the index, without touching the music files; a missing
    // or broken index leaves them as they are.
    QCoro::Task<> caricaIndice();
    // One scan at a time: a request during a scan reads again once it ends
    // (the folders may have changed meanwhile); one while off is ignored.
    // The desktop needs no permission to read folders, so `chiediPermesso`
    // changes nothing here.
    QCoro::Task<> scansiona(bool chiediPermesso = false);
    // Empties the tracks; the index stays on disk. A scan that ends while
    // the feature is off does not bring them back.
    void svuota();

signals:
    void cambiato();
    // Only when the tracks change: an unchanged scan does not rebuild the library.
    void braniCambiati();

private:
    bool iniziaScansione();
    QString fileIndice() const;
    QFuture<EsitoScansione> lavoroScansione() const;
    QFuture<std::optional<IndiceCaricato>> lavoroCaricamento() const;
    void concludiScansione(const EsitoScansione &esito);
    void applicaCaricamento(const IndiceCaricato &caricato, quint64 generazione);
    void impostaBrani(QList<BranoRef> brani, std::optional<IndiceNoto> indice);

    const QString _cartellaApp;
    const QProcessEnvironment _ambiente;
    ImpostazioniLocali _impostazioni;
    QList<BranoRef> _brani;
    std::optional<IndiceNoto> _indiceBrani; // the index the tracks were read from
    bool _scansione = false;
    bool _daRileggere = false; // asked for while a scan ran: its folders may have changed
    QString _errore;
    int _lettureTag = 0;
    quint64 _generazioneBrani = 0; // every change of the tracks
};
