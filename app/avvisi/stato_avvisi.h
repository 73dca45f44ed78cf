#pragma once

#include "archivio/in_linea.h"
#include "avvisi/fonte_aggiornamenti.h"
#include "player/lettore.h"
#include "stato/stato.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// What the notices layer shows: the latest transient notice of the state
// store or the player (for a while after the last one arrived), the offline
// banner (in full at first, then compact), and the update offer. The layer
// makes one when it appears; sources are listened to from the moment they
// are given, and nothing is left running once it goes.
class StatoAvvisi : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY fontiCambiate)
    Q_PROPERTY(Lettore *lettore READ lettore WRITE impostaLettore NOTIFY fontiCambiate)
    Q_PROPERTY(InLinea *inLinea READ inLinea WRITE impostaInLinea NOTIFY fontiCambiate)
    Q_PROPERTY(FonteAggiornamenti *aggiornamenti READ aggiornamenti WRITE impostaAggiornamenti NOTIFY fontiCambiate)
    Q_PROPERTY(int msAvviso MEMBER _msAvviso NOTIFY tempiCambiati)
    Q_PROPERTY(int msBannerPieno MEMBER _msBannerPieno NOTIFY tempiCambiati)

    Q_PROPERTY(QString avviso READ avviso NOTIFY avvisoCambiato)
    Q_PROPERTY(bool fuoriLinea READ fuoriLinea NOTIFY bannerCambiato)
    Q_PROPERTY(bool bannerCompatto READ bannerCompatto NOTIFY bannerCambiato)
    Q_PROPERTY(bool offerta READ offerta NOTIFY offertaCambiata)
    Q_PROPERTY(QString testoOfferta READ testoOfferta NOTIFY offertaCambiata)

public:
    explicit StatoAvvisi(QObject *parent = nullptr);

    Stato *stato() const { return _stato; }
    void impostaStato(Stato *stato);
    Lettore *lettore() const { return _lettore; }
    void impostaLettore(Lettore *lettore);
    InLinea *inLinea() const { return _inLinea; }
    void impostaInLinea(InLinea *inLinea);
    FonteAggiornamenti *aggiornamenti() const { return _aggiornamenti; }
    void impostaAggiornamenti(FonteAggiornamenti *aggiornamenti);

    QString avviso() const { return _avviso; } // "" when none is shown
    bool fuoriLinea() const { return _fuoriLinea; }
    bool bannerCompatto() const { return _compatto; }
    bool offerta() const { return !_testoOfferta.isEmpty(); }
    QString testoOfferta() const { return _testoOfferta; }

    Q_INVOKABLE void installa();
    // The offer's cross: this version is not offered again (a later one is).
    Q_INVOKABLE void ignoraOfferta();

    // "Ondalia 2.1 è disponibile · Installa", or while downloading
    // "Scarico Ondalia 2.1… 42%".
    static QString testoPerOfferta(const QString &versione, std::optional<double> progresso);

signals:
    void fontiCambiate();
    void tempiCambiati();
    void avvisoCambiato();
    void bannerCambiato();
    void offertaCambiata();

private:
    void _mostra(const QString &testo);
    void _daStato();
    void _daLettore();
    void _rete();
    void fineAvviso();
    void aggiornaOfferta();
    void mettiBanner(bool fuoriLinea, bool compatto);

    QPointer<Stato> _stato;
    QPointer<Lettore> _lettore;
    QPointer<InLinea> _inLinea;
    QPointer<FonteAggiornamenti> _aggiornamenti;
    int _msAvviso = 3200;
    int _msBannerPieno = 5000;

    QString _avviso;
    QTimer _timerAvviso;
    bool _fuoriLinea = false;
    bool _compatto = false;
    QTimer _timerBanner;
    QString _testoOfferta;
};
