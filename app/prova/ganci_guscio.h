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
    static constexpr int gruppiImpostazioni = 7; // the settings panel's groups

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
    void dispositiviRichiesti();
    // The first page of that kind ("album", "artista", "playlist", "genere").
    void paginaRichiesta(const QString &tipo);
    // The text typed into the search field shown now.
    void ricercaRichiesta(const QString &testo);
    void notteRichiesta(); // the television's night screen

private:
    bool _sezioneAttiva = false;
};
