#pragma once

#include <QObject>

// What the shell offers the self-test run: it says when it is there and
// answers its requests (a section by index, now playing and its mode,
// settings).
class GanciGuscio : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool sezioneAttiva READ sezioneAttiva WRITE impostaSezioneAttiva NOTIFY sezioneAttivaCambiata)

public:
    static constexpr int gruppiImpostazioni = 8; // the settings panel's groups

    using QObject::QObject;

    bool sezioneAttiva() const { return _sezioneAttiva; }
    void impostaSezioneAttiva(bool attiva);

signals:
    void sezioneAttivaCambiata();
    void sezioneRichiesta(int indice);
    void inAscoltoRichiesto();
    void vistaInAscoltoRichiesta(const QString &vista);
    void impostazioniRichieste();
    void gruppoImpostazioniRichiesto(int indice); // scrolled to the top of the open panel
    void chiusuraDialogoRichiesta(); // the dialog or panel on top closes
    void dispositiviRichiesti();
    // The first page of that kind ("album", "artista", "playlist", "genere").
    void paginaRichiesta(const QString &tipo);
    // The text typed into the search field shown now.
    void ricercaRichiesta(const QString &testo);
    // The online song search dialog, searching for `testo`.
    void cercaCanzoneRichiesta(const QString &testo);
    // The open page's main list scrolled to `px` from the top (as far as it goes).
    void scorrimentoRichiesto(int px);
    // The open page's "svuota()" (the history page), and then the yes of its dialog.
    void svuotaRichiesto();
    void confermaRichiesta();
    void notteRichiesta(); // the television's night screen

private:
    bool _sezioneAttiva = false;
};
